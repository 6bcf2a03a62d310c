#!/usr/bin/env python3
"""Builds a race scene (assets/scenes/<scene>.json) from a short track description
(tools/levels/<scene>.json) and lists it in the level table and the project's scenes.

A description names the grounds in track order, each with its length and width, and
for every ground but the last the kind of lane each racer takes to the next one:

    {"scene": "Level_1", "level": 1, "timeReviewMap": 3, "gap": 14,
     "grounds": [
       {"type": "Start", "length": 34, "width": 16,
        "lanes": {"Player": "Base", "BlueBot": "Spring", "GreenBot": "Slide", "YellowBot": "Base"}},
       ...
       {"type": "End", "length": 36, "width": 16}],
     "dogs": [{"ground": 1, "at": [3, 4], "radius": 6}],
     "arrows": [{"ground": 0, "at": [-3, 6]}],
     "obstacles": [{"ground": 2, "at": [8, -4]}],
     "labels": [{"ground": 3, "at": [0, 12], "height": 6.5, "text": "FINISH"}]}

The track runs along +z with every ground's snow at y = 0. Between two grounds lies a
gap of `gap` units with no ground below it, which every racer crosses in its own lane:
a plain lane ("Base") is a road to build all the way; a spring lane ("Spring") is a
shorter road ending in a pad that throws its racer to the next ground; a slide lane
("Slide") is a shorter road ending in a slide down to the next ground. Lanes sit side
by side within x in [-7, 7], in roster order (Player, BlueBot, GreenBot, YellowBot),
and the racers start behind their lanes. The three racers other than the player are
bots: each walks a navigation agent over the grounds and over its own lanes only (every
racer's lanes are baked into a navigation area of its own), and finishes at its own mark
beyond the finish line.

Dogs, guide arrows, obstacles and labels are optional lists. A dog names its ground (an id), the
spot it starts from ("at": x and z from the ground's centre) and the radius of its
detection area; it patrols its whole ground (between the ground's corners 0 and 2).
An arrow names its ground and spot and points at the player's lane on that ground (on
the end ground straight on). An obstacle is an ice boulder at a spot that knocks down
a racer (or a snowball) that runs into it; it is not cut out of the navmesh, so keep it
off the racers' ways between the lanes (beside them, along the side walls). A label is a camera-facing text sign at a spot, "height"
above the snow. Every racer also gets a camera-facing name label, and the scene a
snowfall canvas in front of the race camera.

Usage: tools/levels/make_level.py [DESCRIPTION ...]

With no argument it regenerates every track from every description here (Level_1.json to
Level_10.json), which is the one command to run after changing the tool or a description.
"""
import json
import math
import os
import sys

import decor

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")

RACERS = ["Player", "BlueBot", "GreenBot", "YellowBot"]
LANE_WIDTH = 3.5
LANE_X = [-5.25, -1.75, 1.75, 5.25]
LANE_TAG = {"Base": "BridgeBase", "Spring": "BridgeSpring", "Slide": "BridgeSlide"}
LANE_TYPE = {"Base": "BridgeBase", "Spring": "BridgeSpring", "Slide": "BridgeSlide"}
# Road length a spring or slide lane builds before its ride starts.
RIDE_ROAD = 6.0
# How far past the road a slide lane's navmesh reaches, so that the bot's body meets the
# slide's start trigger (the agent stops half its radius short of the mesh's end).
SLIDE_NAV_EXTRA = 1.5
ROAD_START = 1.0
WALL_HEIGHT = 2.0
# Each racer's lanes are walkable for its own bot only: a layer per racer bakes them into
# an area of its own, and a bot's agent walks the grounds (area 0) and its own lane area.
# Anything else on a navigation agent (dogs) keeps to the grounds with mask 1.
NAV_LAYER = {r: f"NavLane{r}" for r in RACERS}
NAV_AREA = {r: f"Lane{r}" for r in RACERS}
# Areas after the engine's Walkable 0, Not Walkable 1 and Jump 2.
NAV_AREA_INDEX = {r: 3 + k for k, r in enumerate(RACERS)}
BOT = {
    # The agent's top speed (the catch-up buff sets 6 or 12 and 6 again after it) and a
    # brisk start, so that a bot that just got a new target is not taken for stuck.
    "moveSpeed": 6, "acceleration": 24, "rotateSpeed": 8,
    "agent": {"radius": 0.45, "height": 1.8, "stoppingDistance": 0, "angularSpeed": 720},
}
MATERIALS = {
    "Player": "materials/Track/RacerRed", "BlueBot": "materials/Track/RacerBlue",
    "GreenBot": "materials/Track/RacerGreen", "YellowBot": "materials/Track/RacerYellow",
}
# Each racer's colour: the outline of its name label, and the marks of its lanes (the
# stripe at the lane's mouth, the cap and flag of its barrier, the door of its slide), so
# that from anywhere on a ground a player tells their own lane from the others.
RACER_COLOUR = {"Player": "#c0392b", "BlueBot": "#1f5fbf", "GreenBot": "#1e8449", "YellowBot": "#c77c00"}
LANE_MATERIAL = {"Player": "materials/Track/LaneRed", "BlueBot": "materials/Track/LaneBlue",
                 "GreenBot": "materials/Track/LaneGreen", "YellowBot": "materials/Track/LaneYellow"}
# The name label's centre above the racer's feet. The tallest skins (the top hat and the
# chef's hat) reach 2.5, 2.75 at the top of the win jump; the race camera looks down at
# about 60 degrees, which shortens heights on screen to less than half and lifts a hat's
# far rim in the picture, so the label's lower edge needs more than a unit of air above
# the hat to stand clear of it there.
NAME_LABEL_HEIGHT = 4.0
NAME_LABEL_SIZE = (360, 64)


def obj(name, position=None, components=None, children=None, **extra):
    o = {"name": name}
    for key in ("id", "tag", "layer", "active"):
        if key in extra:
            o[key] = extra.pop(key)
    if "id" in o:
        o["id"] = o["id"].replace("/", ".")
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    for key in ("rotation", "scale"):
        if key in extra:
            v = extra.pop(key)
            o[key] = [round(x, 4) for x in v] if isinstance(v, list) else v
    if extra:
        raise ValueError(f"unknown keys {sorted(extra)} on {name}")
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(ident):
    """A reference to the object of that id (the tool writes ids as "owner/part")."""
    return {"ref": ident.replace("/", ".")}


def path_ref(path):
    """A reference by path from an object of that id: "id/Child/Grandchild"."""
    return {"ref": path}


def box_mesh(name, position, scale, material, collider=False, **extra):
    comps = [{"type": "MeshRenderer", "mesh": "Box", "material": material}]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, position, comps, scale=scale, **extra)


def mark(name, position, **extra):
    return obj(name, position, **extra)


class Track:
    def __init__(self, desc):
        self.desc = desc
        self.name = desc["scene"]
        self.gap = float(desc.get("gap", 14))
        self.grounds = desc["grounds"]
        types = [g["type"] for g in self.grounds]
        if len(types) < 2 or types[0] != "Start" or types[-1] != "End" or any(
                t != "Middle" for t in types[1:-1]):
            raise ValueError("grounds must be one Start, Middle ones, then one End")
        for g in self.grounds:
            if g["width"] < 2 * 7 + 1:
                raise ValueError("a ground must be at least 15 wide for its four lanes")
        for g in self.grounds[:-1]:
            lanes = g.get("lanes", {})
            if sorted(lanes) != sorted(RACERS) or any(k not in LANE_TAG for k in lanes.values()):
                raise ValueError(f"ground {g} needs a lane kind (Base, Spring, Slide) for each of {RACERS}")
        # Near edge z of each ground.
        self.z0 = []
        z = 0.0
        for g in self.grounds:
            self.z0.append(z)
            z += g["length"] + self.gap
        self.check_placed()

    def centre(self, i):
        return self.z0[i] + self.grounds[i]["length"] / 2

    # --- grounds --------------------------------------------------------------------

    def ground(self, i):
        g = self.grounds[i]
        L, W = float(g["length"]), float(g["width"])
        kind = g["type"]
        gid = f"ground{i}"
        half_l, half_w = L / 2, W / 2
        children = [
            obj("Snow", [0, 0, 0], [
                {"type": "MeshRenderer", "mesh": "Plane", "material": "materials/Track/SnowGround"},
                {"type": "SnowGround", "snowShape": "sprites/Track/SnowStamp.png"},
            ], id=f"{gid}/snow", scale=[W / 10, 1, L / 10]),
            # The walkable slab: its top is the snow.
            obj("Floor", [0, -0.5, 0], [{"type": "BoxCollider", "size": [W, 1, L]}], id=f"{gid}/floor",
                layer="Ground"),
            box_mesh("Slab", [0, -1.51, 0], [W, 3, L], "materials/Track/Ice"),
            box_mesh("WallL", [-half_w - 0.5, WALL_HEIGHT / 2 - 0.5, 0], [1, WALL_HEIGHT + 1, L],
                     "materials/Track/Bank", collider=True),
            box_mesh("WallR", [half_w + 0.5, WALL_HEIGHT / 2 - 0.5, 0], [1, WALL_HEIGHT + 1, L],
                     "materials/Track/Bank", collider=True),
            mark("Center", [0, 0, 0], id=f"{gid}/center"),
            mark("ResetPoint", [0, 0.2, -half_l + 3], id=f"{gid}/reset"),
            mark("Corner0", [half_w - 1, 0, half_l - 1], id=f"{gid}/c0"),
            mark("Corner1", [-half_w + 1, 0, half_l - 1], id=f"{gid}/c1"),
            mark("Corner2", [-half_w + 1, 0, -half_l + 1], id=f"{gid}/c2"),
            mark("Corner3", [half_w - 1, 0, -half_l + 1], id=f"{gid}/c3"),
        ]
        fields = {
            "type": "SnowGroundElement",
            "groundType": kind,
            "centerGroundPosition": ref(f"{gid}/center"),
            "resetPoint": ref(f"{gid}/reset"),
            "snowGroundEffect": ref(f"{gid}/snow"),
            "boxColliderGround": ref(f"{gid}/floor"),
            "listCornerOfGround": [ref(f"{gid}/c{k}") for k in range(4)],
        }
        if kind == "Start":
            # The back wall behind the starting racers.
            children.append(box_mesh("WallBack", [0, WALL_HEIGHT / 2 - 0.5, -half_l - 0.5], [W + 2, WALL_HEIGHT + 1, 1],
                                     "materials/Track/Bank", collider=True))
            children.append(mark("StartCamera", [0, 9, half_l - 2], id=f"{gid}/camStart", rotation=[30, 180, 0]))
            children.append(mark("EndCamera", [0, 9, -half_l + 4], id=f"{gid}/camEnd", rotation=[30, 180, 0]))
            fields["startCameraTransform"] = ref(f"{gid}/camStart")
            fields["endCameraPosition"] = ref(f"{gid}/camEnd")
        if kind != "End":
            # Between the lanes' outer edge and the side walls the far edge is closed.
            side = half_w - 7
            for sx, nm in ((-(7 + side / 2), "EdgeL"), (7 + side / 2, "EdgeR")):
                children.append(box_mesh(nm, [sx, WALL_HEIGHT / 2 - 0.5, half_l + 0.5], [side, WALL_HEIGHT + 1, 1],
                                         "materials/Track/Bank", collider=True))
            children.append(self.lane_holder(i))
        else:
            children += self.finish(i, L, W)
            fields.update({
                "gateWinGameTransform": ref(f"{gid}/gate"),
                "transformFinishBotBlue": ref(f"{gid}/finishBlue"),
                "transformFinishBotGreen": ref(f"{gid}/finishGreen"),
                "transformFinishBotYellow": ref(f"{gid}/finishYellow"),
                "meshFinishLine": ref(f"{gid}/lineMesh"),
                "effectWinGameParticleSystems": [ref(f"{gid}/fireworkL"), ref(f"{gid}/fireworkR")],
                "startCameraReviewTransform": ref(f"{gid}/reviewStart"),
                "endCameraReviewTransform": ref(f"{gid}/reviewEnd"),
            })
        return obj(f"Ground_{i}_{kind}", [0, 0, self.centre(i)], [fields], children, id=gid, layer="Ground")

    def finish(self, i, L, W):
        gid = f"ground{i}"
        half_l, half_w = L / 2, W / 2
        line_z = half_l - 12
        firework = {
            "type": "ParticleSystem", "duration": 2, "looping": False, "playOnAwake": False,
            "startLifetime": 1.5, "startSpeed": 8, "startSize": 0.35, "gravityModifier": 0.6,
            "maxParticles": 200, "rateOverTime": 0, "shape": "Sphere", "shapeRadius": 0.5,
            "bursts": [{"time": 0, "minCount": 60, "maxCount": 80, "cycles": 3, "interval": 0.5}],
            "colorOverLifetime": [{"time": 0, "color": "#ffd24a"}, {"time": 1, "color": "#ff4a6a00"}],
            "sprite": "sprites/UI/SoftDot.png",
        }
        return [
            box_mesh("WallFar", [0, WALL_HEIGHT / 2 - 0.5, half_l + 0.5], [W + 2, WALL_HEIGHT + 1, 1],
                     "materials/Track/Bank", collider=True),
            obj("FinishLine", [0, 1.5, line_z], [{"type": "BoxCollider", "size": [W, 3, 1], "isTrigger": True}],
                [box_mesh("LineMesh", [0, -1.49, 0], [W, 0.02, 1], "materials/Track/FinishLine", id=f"{gid}/lineMesh")],
                tag="FinishLine", layer="Trigger"),
            obj("Gate", [0, 0, line_z + 4], children=[
                box_mesh("PostL", [-half_w + 1, 2.5, 0], [0.6, 5, 0.6], "materials/Track/Gate"),
                box_mesh("PostR", [half_w - 1, 2.5, 0], [0.6, 5, 0.6], "materials/Track/Gate"),
                box_mesh("Beam", [0, 5, 0], [W - 1.4, 0.8, 0.6], "materials/Track/Gate"),
            ], id=f"{gid}/gate"),
            mark("FinishBlue", [LANE_X[1], 0, line_z + 6], id=f"{gid}/finishBlue"),
            mark("FinishGreen", [LANE_X[2], 0, line_z + 6], id=f"{gid}/finishGreen"),
            mark("FinishYellow", [LANE_X[3], 0, line_z + 6], id=f"{gid}/finishYellow"),
            obj("FireworkL", [-half_w + 1, 6, line_z + 4], [firework], id=f"{gid}/fireworkL"),
            obj("FireworkR", [half_w - 1, 6, line_z + 4], [dict(firework)], id=f"{gid}/fireworkR"),
            # The review looks down the track (pitch 15) from before the end ground's near
            # edge and drifts in, so the gate and the finish line stay in view.
            mark("ReviewStart", [0, 9, -half_l - 8], id=f"{gid}/reviewStart"),
            mark("ReviewEnd", [0, 9, -half_l + 8], id=f"{gid}/reviewEnd"),
        ]

    # --- lanes ----------------------------------------------------------------------

    def lane_holder(self, i):
        g = self.grounds[i]
        lanes = [self.lane(i, k, racer, g["lanes"][racer]) for k, racer in enumerate(RACERS)]
        return obj("Lanes", [0, 0, g["length"] / 2], children=lanes, id=f"ground{i}/lanes")

    def lane(self, i, k, racer, kind):
        lid = f"lane{i}_{racer}"
        gap = self.gap
        full = gap if kind == "Base" else RIDE_ROAD
        # A bot must reach the slide's start trigger past the road's end.
        nav_len = full + SLIDE_NAV_EXTRA if kind == "Slide" else full
        width = LANE_WIDTH - 0.2
        # The trigger starts on the ground so the racer is in its lane before the road.
        trig_len = (gap if kind == "Base" else RIDE_ROAD + 2.5) + 2
        fields = {
            "type": LANE_TYPE[kind],
            "holdRoadBridge": ref(f"{lid}/road"),
            "blockRoadBridge": ref(f"{lid}/block"),
            "blockRoadTransform": ref(f"{lid}/block"),
            "agentType": racer,
            "bridgeType": kind,
            "lastPositionBridge": ref(f"{lid}/last"),
            "targetZScaleValue": full,
            "numberSnowBallToFillUpBridge": 1,
        }
        children = [
            # The owner's colour across the lane's mouth, on the snow just before the road.
            # Like every mark of a lane's colour it is drawn only: no collider, nothing baked.
            box_mesh("Mouth", [0, 0.01, -0.75], [width, 0.04, 1.3], LANE_MATERIAL[racer]),
            # Unit length along z, pivot at its near end: its z-scale is the built length.
            obj("Road", [0, 0, 0], children=[
                obj("RoadMesh", [0, -0.25, 0.5], [
                    {"type": "MeshRenderer", "mesh": "Box", "material": "materials/Track/Road"},
                    {"type": "BoxCollider"},
                ], scale=[width, 0.5, 1], layer="RoadBridge"),
            ], id=f"{lid}/road", scale=[1, 1, ROAD_START]),
            # Solid, and not cut out of the navmesh: a bot walks on into it, held back by
            # its body, and keeps its speed while its ball pays for the road. Its collider
            # reaches 2 units ahead of its face, so a bot pressing on at 12 units a second
            # is pushed back out of it, never through it.
            # A bot pressing on stands a little way into it; the road under it goes along
            # with the barrier, so that the bot still stands on its lane's road there.
            obj("Block", [0, 1, ROAD_START + 0.2], [
                {"type": "MeshRenderer", "mesh": "Box", "material": "materials/Track/Block"},
                {"type": "BoxCollider", "size": [1, 1, 5], "center": [0, 0, 2]},
            ], [obj("BlockRoad", [0, -0.5625, 2], [{"type": "BoxCollider", "size": [1, 0.125, 5]}],
                    layer="RoadBridge")] + self.barrier_marks(racer, width),
                id=f"{lid}/block", tag="BlockRoad", scale=[width, 2, 0.4]),
            # What the owner's bot walks: the full road (up to the slide's start), for the
            # navmesh only, in an area of the owner's alone.
            obj("NavRoad", [0, -0.25, nav_len / 2], [{"type": "BoxCollider", "size": [width, 0.5, nav_len]}],
                layer=NAV_LAYER[racer]),
        ]
        if kind == "Base":
            children.append(mark("LastPosition", [0, 0, gap + 1.5], id=f"{lid}/last"))
        elif kind == "Spring":
            pad_z = RIDE_ROAD + 1.25
            children += [
                # The floor under the pad is road, so the racer keeps to its lane there.
                obj("PadBase", [0, -0.25, pad_z], [
                    {"type": "MeshRenderer", "mesh": "Box", "material": "materials/Track/Road"},
                    {"type": "BoxCollider"},
                ], scale=[width, 0.5, 2.5], layer="RoadBridge"),
                obj("Pad", [0, 0, pad_z], [
                    {"type": "MeshRenderer", "mesh": "Cylinder", "material": "materials/Track/Spring"},
                    {"type": "BoxCollider", "size": [1, 10, 1], "isTrigger": True},
                ], id=f"{lid}/pad", tag="Spring", layer="Trigger", scale=[2.2, 0.2, 2.2]),
                mark("PadCenter", [0, 0.1, pad_z], id=f"{lid}/last"),
                obj("NavPad", [0, -0.25, pad_z], [{"type": "BoxCollider", "size": [width, 0.5, 2.5]}],
                    layer=NAV_LAYER[racer]),
            ]
            fields.update({"springTransform": ref(f"{lid}/pad"), "springCenterTransform": ref(f"{lid}/last"),
                           "speedFly": 20})
        else:
            slide_len = gap - RIDE_ROAD - 1
            children += [
                obj("SlideStart", [0, 1, RIDE_ROAD + 0.45], [{"type": "BoxCollider", "size": [width, 2, 0.9],
                                                              "isTrigger": True}],
                    tag="StartBridgeSlide", layer="Trigger"),
                mark("SlideStartMark", [0, 0.2, RIDE_ROAD + 0.5], id=f"{lid}/last"),
                # The racer lands 1 unit past this mark, on the next ground.
            mark("SlideEndMark", [0, 0, gap + 1], id=f"{lid}/slideEnd"),
                obj("SlideMesh", [0, -0.4, RIDE_ROAD + 0.5 + slide_len / 2], [
                    {"type": "MeshRenderer", "mesh": "Box", "material": "materials/Track/Slide"}],
                    scale=[width - 0.6, 0.2, slide_len + 1], rotation=[2, 0, 0]),
                obj("Door", [0, 0, gap + 1], children=[
                    box_mesh("DoorL", [-width / 2 + 0.15, 1.25, 0], [0.3, 2.5, 0.3], LANE_MATERIAL[racer]),
                    box_mesh("DoorR", [width / 2 - 0.15, 1.25, 0], [0.3, 2.5, 0.3], LANE_MATERIAL[racer]),
                    box_mesh("DoorTop", [0, 2.5, 0], [width, 0.3, 0.3], LANE_MATERIAL[racer]),
                ], id=f"{lid}/door"),
            ]
            fields.update({"startSlideTransform": ref(f"{lid}/last"), "endSlideTransform": ref(f"{lid}/slideEnd"),
                           "doorEndSlideBridge": ref(f"{lid}/door"), "timeSkiing": 2})
        trigger = {"type": "BoxCollider", "size": [LANE_WIDTH - 0.1, 2, trig_len], "isTrigger": True,
                   "center": [0, 1, trig_len / 2 - 2]}
        return obj(f"Lane_{racer}_{kind}", [LANE_X[k], 0, 0], [fields, trigger], children, id=lid,
                   tag=LANE_TAG[kind], layer="Trigger")

    def barrier_marks(self, racer, width):
        """A cap in the owner's colour along the barrier's top and a flag on a pole at its
        left end, children of the barrier so they move on with it as the road grows. The
        barrier is scaled (width, 2, 0.4): sizes and places here are divided by that."""
        sx, sy, sz = width, 2.0, 0.4

        def part(name, mesh, centre, size):
            return obj(name, [centre[0] / sx, centre[1] / sy, centre[2] / sz], [
                {"type": "MeshRenderer", "mesh": mesh, "material": LANE_MATERIAL[racer]}],
                scale=[size[0] / sx, size[1] / sy, size[2] / sz])

        # Heights from the barrier's centre, 1 above the snow; its top is at +1.
        pole_x = -width / 2 + 0.2
        return [
            part("Cap", "Box", [0, 1.12, 0], [width + 0.1, 0.24, 0.6]),
            # A cylinder's scale y is its half height.
            part("Pole", "Cylinder", [pole_x, 2.04, 0], [0.12, 0.8, 0.12]),
            part("Flag", "Box", [pole_x + 0.55, 2.5, 0], [1.0, 0.62, 0.06]),
        ]

    # --- racers ---------------------------------------------------------------------

    def racer(self, k, racer):
        rid = racer.lower()
        z = 3.0
        material = MATERIALS[racer]
        model = obj("Model", [0, 0, 0], children=[
            box_mesh("Body", [0, 0.85, 0], [0.75, 0.85, 0.55], material),
            obj("Head", [0, 1.55, 0], [{"type": "MeshRenderer", "mesh": "Sphere",
                                        "material": "materials/Track/Skin"}], scale=[0.55, 0.55, 0.55]),
            box_mesh("Hat", [0, 1.85, 0], [0.58, 0.25, 0.58], material),
            box_mesh("Scarf", [0, 1.25, 0], [0.62, 0.12, 0.5], "materials/Track/Scarf"),
            box_mesh("ArmL", [-0.5, 0.95, 0], [0.2, 0.55, 0.2], material),
            box_mesh("ArmR", [0.5, 0.95, 0], [0.2, 0.55, 0.2], material),
            box_mesh("LegL", [-0.2, 0.25, 0], [0.25, 0.5, 0.25], "materials/Track/Boots"),
            box_mesh("LegR", [0.2, 0.25, 0], [0.25, 0.5, 0.25], "materials/Track/Boots"),
        ], components=[{"type": "Animator", "controller": "data/anim/RacerAnimator"}])
        ball = obj("SnowBallHold", [0, 0, 1.0], children=[
            obj("SnowBall", [0, 0.25, 0.25], [
                {"type": "SnowBallRoll", "ownerSnowBall": ref(rid), "holdSnowBall": ref(f"{rid}/hold"),
                 "rollSpeed": 40, "rollScale": 0.2, "rollDescale": 0.2,
                 "snowBallExplosionParticles": [ref(f"{rid}/burst")],
                 "meshRendererSnowBall": ref(f"{rid}/ballMesh"), "colliderSnowBall": ref(f"{rid}/ballTrigger"),
                 "scaleMaxValue": 6, "initScaleValue": 0.5},
                # Its own kinematic body, so that what the ball touches is the ball's contact
                # and not one more contact of the racer's body.
                {"type": "SphereCollider", "radius": 0.25, "isTrigger": True},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            ], [
                obj("Mesh", [0, 0, 0], [{"type": "MeshRenderer", "mesh": "Sphere",
                                          "material": "materials/Track/SnowBall"}], id=f"{rid}/ballMesh",
                    scale=[0.5, 0.5, 0.5]),
                obj("Burst", [0, 0, 0], [{
                    "type": "ParticleSystem", "duration": 0.5, "looping": False, "playOnAwake": False,
                    "startLifetime": 0.6, "startSpeed": 4, "startSize": 0.25, "gravityModifier": 1,
                    "maxParticles": 60, "rateOverTime": 0, "shape": "Sphere", "shapeRadius": 0.3,
                    "bursts": [{"time": 0, "minCount": 25, "maxCount": 35}],
                    "startColor": "#ffffff", "sprite": "sprites/UI/SoftDot.png"}], id=f"{rid}/burst"),
            ], id=f"{rid}/ballTrigger", tag="SnowBall", layer="SnowBall"),
        ], id=f"{rid}/hold", scale=[0.5, 0.5, 0.5])
        shield = obj("Shield", [0, 1, 0], [{"type": "MeshRenderer", "mesh": "Sphere",
                                            "material": "materials/Track/Shield"}],
                     id=f"{rid}/shield", active=False, scale=[0, 0, 0])
        emoji = obj("Emoji", [0, 3.0, 0], [
            {"type": "RectTransform", "sizeDelta": [100, 100]},
            {"type": "Canvas", "renderMode": "WorldSpace"},
        ], [
            obj("Bubble", None, [
                {"type": "RectTransform", "sizeDelta": [100, 100]},
                {"type": "Image", "sprite": "sprites/Track/EmojiFunny_1.png"},
                {"type": "MotusController", "owner": ref(f"{rid}/emoji"), "targetScale": [[1, 1, 1], [0, 0, 0]],
                 "duration": 0.3},
            ], id=f"{rid}/emoji", scale=[0, 0, 0]),
        ], scale=[0.012, 0.012, 0.012])
        is_player = racer == "Player"
        fields = {
            "type": "PlayerMovement" if is_player else "BotNavigation",
            "agentType": racer,
            "moveSpeed": 10 if is_player else BOT["moveSpeed"],
            "rotateSpeed": 8 if is_player else BOT["rotateSpeed"],
            "imageEmojiIcon": ref(f"{rid}/emoji"),
            "emojiKnockList": ["sprites/Track/EmojiFunny_1.png", "sprites/Track/EmojiFunny_2.png"],
            "emojiKnockedList": ["sprites/Track/EmojiAngry_1.png", "sprites/Track/EmojiAngry_2.png"],
            "emojiMotusController": ref(f"{rid}/emoji"),
            "skinCharacter": ref(f"{rid}/skin"),
            "runtimeAnimatorController": "data/anim/RacerAnimator",
            "snowBall": ref(f"{rid}/ballTrigger"),
            "effectImmortalMeshRenderer": ref(f"{rid}/shield"),
            "boxCollider": ref(rid),
            "rigibody": ref(rid),
        }
        # A bot's agent keeps it on the navmesh; its body only meets walls, barriers and
        # racers across, never pushed up or down (after a snap into a lane that lands on
        # another racer it would be thrown through the floor).
        body = {"type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotation"]}
        if not is_player:
            body.update({"useGravity": False, "constraints": ["FreezeRotation", "FreezePositionY"]})
        components = [
            fields,
            body,
            # Its bottom a little below the racer's origin, so the origin rests just above
            # the floor and the downward rays start outside what they look for.
            {"type": "BoxCollider", "size": [0.8, 1.8, 0.8], "center": [0, 0.8, 0]},
        ]
        if is_player:
            fields["joystick"] = ref("stick")
        else:
            fields.update({"acceleration": BOT["acceleration"], "navMeshAgent": ref(rid)})
            # The grounds and the bot's own lanes.
            components.append({"type": "NavMeshAgent", **BOT["agent"], "speed": BOT["moveSpeed"],
                               "acceleration": BOT["acceleration"],
                               "areaMask": 1 | (1 << NAV_AREA_INDEX[racer])})
        return obj(racer, [LANE_X[k], 0.1, z], components, [obj("Skin", [0, 0, 0], children=[model], id=f"{rid}/skin"), ball, shield, emoji], id=rid,
            tag="Player" if racer == "Player" else "Bot", layer="Character")

    # --- dogs, arrows, labels, snowfall -----------------------------------------------

    def check_placed(self):
        for key in ("dogs", "arrows", "obstacles", "labels"):
            for item in self.desc.get(key, []):
                g = item.get("ground")
                if not isinstance(g, int) or not 0 <= g < len(self.grounds):
                    raise ValueError(f"{key}: {item} needs a ground id from 0 to {len(self.grounds) - 1}")
                x, dz = item.get("at", [0, 0])
                half_w, half_l = self.grounds[g]["width"] / 2 - 1, self.grounds[g]["length"] / 2 - 1
                if abs(x) > half_w or abs(dz) > half_l:
                    raise ValueError(f"{key}: {item} stands outside its ground's walkable area")
        for d in self.desc.get("dogs", []):
            if not d.get("radius", 0) > 0:
                raise ValueError(f"dogs: {d} needs a detection radius above 0")
        for lb in self.desc.get("labels", []):
            if not lb.get("text"):
                raise ValueError(f"labels: {lb} needs a text")

    def spot(self, item):
        x, dz = item.get("at", [0, 0])
        return [float(x), self.centre(item["ground"]) + float(dz)]

    def dog(self, k, d):
        did = f"dog{k}"
        x, z = self.spot(d)
        # Brown and grey dogs by turns.
        coat, dark = (("DogBrown", "DogBrownDark"), ("DogGrey", "DogGreyDark"))[k % 2]
        coat, dark = f"materials/Track/{coat}", f"materials/Track/{dark}"
        tan, black = "materials/Track/DogTan", "materials/Track/DogDark"

        def part(name, position, children):
            return obj(name, position, children=children)

        def mesh(name, position, shape, scale, material, **extra):
            return obj(name, position, [{"type": "MeshRenderer", "mesh": shape, "material": material}], scale=scale,
                       **extra)

        def leg(name, lx, lz):
            # Pivoted at the shoulder or hip; the animator swings it about x.
            return part(name, [lx, -0.08, lz], [
                mesh("Leg", [0, -0.22, 0], "Capsule", [0.15, 0.22, 0.15], coat),
                mesh("Paw", [0, -0.44, 0.04], "Sphere", [0.17, 0.09, 0.22], tan),
            ])

        # A medium dog facing +z, parts named for the animator (front legs as arms).
        body = part("Body", [0, 0.62, 0], [
            mesh("Torso", [0, 0, 0], "Capsule", [0.5, 0.58, 0.52], coat, rotation=[90, 0, 0]),
            mesh("Belly", [0, -0.1, 0], "Capsule", [0.36, 0.44, 0.4], tan, rotation=[90, 0, 0]),
            mesh("Collar", [0, 0.14, 0.42], "Cylinder", [0.34, 0.04, 0.34], "materials/Track/DogCollar",
                 rotation=[60, 0, 0]),
            part("Head", [0, 0.22, 0.5], [
                mesh("Skull", [0, 0.16, 0.08], "Sphere", [0.44, 0.42, 0.46], coat),
                mesh("Snout", [0, 0.08, 0.34], "Capsule", [0.22, 0.14, 0.2], tan, rotation=[90, 0, 0]),
                mesh("Nose", [0, 0.12, 0.5], "Sphere", [0.1, 0.08, 0.08], black),
                mesh("EyeL", [-0.11, 0.25, 0.28], "Sphere", [0.08, 0.08, 0.06], black),
                mesh("EyeR", [0.11, 0.25, 0.28], "Sphere", [0.08, 0.08, 0.06], black),
                mesh("EarL", [-0.2, 0.3, 0.02], "Capsule", [0.1, 0.16, 0.18], dark, rotation=[0, 0, 30]),
                mesh("EarR", [0.2, 0.3, 0.02], "Capsule", [0.1, 0.16, 0.18], dark, rotation=[0, 0, -30]),
            ]),
            leg("ArmL", -0.15, 0.36), leg("ArmR", 0.15, 0.36),
            leg("LegL", -0.15, -0.36), leg("LegR", 0.15, -0.36),
            part("Tail", [0, 0.1, -0.52], [
                mesh("TailMesh", [0, 0.14, -0.08], "Capsule", [0.09, 0.2, 0.09], dark, rotation=[-35, 0, 0]),
            ]),
        ])
        model = obj("Model", [0, 0, 0], [{"type": "Animator", "controller": "data/anim/DogAnimator"}], [body],
                    id=f"{did}/model", scale=[1.3, 1.3, 1.3])
        area = obj("DetectArea", [0, 0.5, 0], [
            {"type": "AreaDetectCharacter", "dogNavigation": ref(did)},
            {"type": "SphereCollider", "radius": float(d["radius"]), "isTrigger": True},
        ], id=f"{did}/area", layer="Trigger")
        return obj(f"Dog_{k}", [x, 0, z], [
            {"type": "DogNavigation", "agentType": "Dog", "navMeshAgent": ref(did),
             "animatorController": ref(f"{did}/model"), "areaDetectCharacter": ref(f"{did}/area"),
             "timeChaseCharacter": 5, "speedPatrol": 2, "speedRun": 5, "raycastDistance": 1},
            # Dogs keep to the snow: the walkable area only, never a bridge.
            {"type": "NavMeshAgent", "speed": 2, "angularSpeed": 360, "acceleration": 8, "radius": 0.45,
             "height": 1.2, "areaMask": 1},
            # What a racer runs into to be knocked.
            {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.2, 1.6], "center": [0, 0.6, 0]},
        ], [model, area], id=did, tag="Dog", layer="Trigger")

    def arrow(self, k, a):
        x, z = self.spot(a)
        g = a["ground"]
        if g < len(self.grounds) - 1:
            # Toward the mouth of the player's lane at the ground's far edge.
            tx, tz = LANE_X[0], self.z0[g] + self.grounds[g]["length"]
        else:
            tx, tz = x, z + 1
        yaw = math.degrees(math.atan2(tx - x, tz - z))
        arms = []
        for n, dz in enumerate((0.0, -1.3)):
            for side in (-1, 1):
                # Two arms meeting at the tip make a chevron pointing along +z.
                arms.append(obj(f"Chevron{n}{'LR'[side > 0]}", [side * 0.55, 0, dz + 0.3], [
                    {"type": "MeshRenderer", "mesh": "Box", "material": "materials/Track/Arrow"}],
                    rotation=[0, -side * 45, 0], scale=[0.42, 0.08, 1.7]))
        visual = obj("Arrow", [0, 0.06, 0], children=arms, id=f"arrow{k}/visual")
        return obj(f"GuideArrow_{k}", [x, 0, z], [{"type": "ArrowInGame", "arrowObject": ref(f"arrow{k}/visual")}],
                   [visual], rotation=[0, yaw, 0])

    def obstacle(self, k, o):
        x, z = self.spot(o)
        # An ice boulder under a cap of snow; its trigger knocks down whoever runs into it.
        return obj(f"Obstacle_{k}", [x, 0, z], [
            {"type": "BoxCollider", "isTrigger": True, "size": [1.3, 1.4, 1.3], "center": [0, 0.7, 0]},
        ], [
            obj("Boulder", [0, 0.5, 0], [{"type": "MeshRenderer", "mesh": "Sphere",
                                           "material": "materials/Track/Block"}], scale=[1.5, 1.1, 1.4]),
            obj("Cap", [0.05, 0.95, 0], [{"type": "MeshRenderer", "mesh": "Sphere",
                                           "material": "materials/Track/SnowBall"}], scale=[1.1, 0.45, 1.0]),
        ], tag="Obstacle", layer="Trigger")

    def label(self, name, position, text, colour, font_size, lid, size=(360, 80), plate=None):
        # A world-space canvas turned to the camera; 1 canvas unit is 0.012 world units.
        # A sign may stand on a plate (a sliced UI sprite) so it reads over bright snow.
        back = [obj("Plate", None, [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "sprite": plate, "imageType": "Sliced", "raycastTarget": False},
        ])] if plate else []
        return obj(name, position, [
            {"type": "RectTransform", "sizeDelta": list(size)},
            {"type": "Canvas", "renderMode": "WorldSpace"},
            {"type": "UIRotator"},
        ], back + [obj("Text", None, [
            {"type": "RectTransform", "sizeDelta": list(size)},
            # White and bold in a coloured outline, so it reads over the snow.
            {"type": "Text", "text": text, "fontSize": font_size, "alignment": "MiddleCenter", "color": "#ffffff",
             "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "effectColor": colour,
             "effectDistance": [0, -3], "outlineWidth": 4},
        ], id=lid)], scale=[0.012, 0.012, 0.012])

    def sign(self, k, lb):
        x, z = self.spot(lb)
        # Wide and tall enough for a word in big letters with its outline: a sign's text
        # is never cut at the canvas's edges.
        width = max(360, 80 * len(lb["text"]) + 80)
        return self.label(f"Label_{k}", [x, float(lb.get("height", 3)), z], lb["text"], "#1d3557", 96, f"label{k}",
                          size=(width, 140), plate="sprites/UI/LevelBadge.png")

    def name_label(self, racer_obj):
        fields = racer_obj["components"][0]
        if "textNameCharacter" in fields:
            return
        rid = racer_obj["id"]
        racer_obj.setdefault("children", []).append(
            self.label("NameLabel", [0, NAME_LABEL_HEIGHT, 0], "", RACER_COLOUR[fields["agentType"]], 44, f"{rid}/name",
                       size=NAME_LABEL_SIZE))
        fields["textNameCharacter"] = ref(f"{rid}/name")

    def snowfall(self):
        # Snow drifting down the screen over the track and under the in-race screen; the
        # flakes' pitch of 90 turns the box's +Z emission down the screen. The box is as
        # wide as a landscape window, so snow falls across the whole of it too.
        flakes = obj("Flakes", [0, 30, 0], [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
            {"type": "ParticleSystem", "duration": 5, "looping": True, "startLifetime": 13,
             "startSpeed": [60, 110], "startSize": [7, 18], "startRotation": [0, 360], "startColor": [1, 1, 1, 0.95],
             "maxParticles": 400, "rateOverTime": 24, "shape": "Box", "shapeBoxSize": [1000, 0, 0],
             "sprite": "sprites/UI/SoftDot.png",
             "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.06, "color": [1, 1, 1, 1]},
                                   {"time": 0.85, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
            {"type": "UIParticle"},
        ], rotation=[90, 0, 0])
        return obj("SnowFall", None, [
            {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": -1},
            {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
            {"type": "UISnowFall", "canvasSnowFall": ref("snowfall")},
        ], [flakes], id="snowfall", layer="UI")

    def dress(self, objects):
        for o in objects:
            if o.get("tag") in ("Player", "Bot"):
                self.name_label(o)
        objects += [self.dog(k, d) for k, d in enumerate(self.desc.get("dogs", []))]
        objects += [self.arrow(k, a) for k, a in enumerate(self.desc.get("arrows", []))]
        objects += [self.obstacle(k, o) for k, o in enumerate(self.desc.get("obstacles", []))]
        objects += [self.sign(k, lb) for k, lb in enumerate(self.desc.get("labels", []))]
        if not any(o["name"] == "SnowFall" for o in objects):
            objects.append(self.snowfall())

    # --- scene ----------------------------------------------------------------------

    def scene(self):
        end = len(self.grounds) - 1
        total = self.z0[end] + self.grounds[end]["length"]
        # In the race the camera looks down (45 degrees) from 20 up and 9 behind: steep
        # enough that the racer stands clear below its ball at the ball's largest, high
        # enough to show some 30 units of track ahead under the top bar, the next lane
        # with it. While the racer flies, waits on a spring or skis it rises further,
        # so the ground it comes down on shows. After the race it frames the finisher
        # from 46 behind and 13 up: at 540x960 the view is only some 36 degrees wide, and
        # from there the whole finish gate with its sign stays in the frame wherever
        # the finisher stands between the lanes' edges; that high, the barriers and
        # racers still on the lanes below the camera stay out of the picture.
        objects = [
            obj("Main Camera", [0, 9, -8], [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400,
                                              "backgroundColor": "#9cc7ef"},
                                             {"type": "CameraFollow", "offsetFollowPlayer": [0, 20, -9],
                                              "offsetFlyPlayer": [0, 25, -11], "offsetFinishLevel": [0, 13, -46],
                                              "smoothTime": 0.1}],
                tag="MainCamera", rotation=[30, 0, 0]),
            obj("Sun", None, [{"type": "Light", "intensity": 1.0}], rotation=[50, -30, 0]),
            obj("GamePlayManager", None, [{"type": "GamePlayManager",
                                           "timeReviewMap": self.desc.get("timeReviewMap", 3)}]),
            obj("SnowGroundController", None, [{
                "type": "SnowGroundController",
                "dataGroundLevelModel": {"listDataGroundLevel": [
                    {"snowGround": ref(f"ground{i}"),
                     **({"groundObtainBridgeObject": ref(f"ground{i}/lanes")} if i < end else {})}
                    for i in range(len(self.grounds))]},
            }]),
            obj("CharacterGamePlayController", None, [{
                "type": "CharacterGamePlayController", "listCharacter": [ref(r.lower()) for r in RACERS]}]),
        ]
        objects += [self.ground(i) for i in range(len(self.grounds))]
        objects += [self.racer(k, r) for k, r in enumerate(RACERS)]
        objects.append(self.canvas())
        self.dress(objects)
        decor.dress(self, objects)
        settings = {"navigation": {
            "agentRadius": 0.5, "agentHeight": 2.0, "agentMaxClimb": 0.4, "cellSize": 0.25,
            # The lanes' real roads grow during the race; their full length is baked from
            # the navigation-only roads of each racer's layer.
            "walkableLayers": ["Ground"] + [NAV_LAYER[r] for r in RACERS],
            "areas": [{"name": NAV_AREA[r], "cost": 1} for r in RACERS],
            "layerAreas": {NAV_LAYER[r]: NAV_AREA[r] for r in RACERS},
        }}
        return {"settings": settings, "objects": objects, "_length": total}

    def canvas(self):
        # The in-race screen comes from its template (tools/ui/make_ui.py); the scene adds
        # the joystick the player's racer steers by and draws the screen with the camera.
        joystick = obj("Joystick", None, [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.45], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [1, 1, 1, 0]},
            {"type": "FloatingJoystick", "background": path_ref("stick/Background"),
             "handle": path_ref("stick/Background/Handle")},
        ], [obj("Background", None, [{"type": "RectTransform", "sizeDelta": [200, 200]},
                                     {"type": "Image", "raycastTarget": False,
                                      "sprite": "sprites/UI/JoystickRing.png"}],
                [obj("Handle", None, [{"type": "RectTransform", "sizeDelta": [90, 90]},
                                      {"type": "Image", "raycastTarget": False,
                                       "sprite": "sprites/UI/JoystickKnob.png"}])])],
            id="stick")
        return {"name": "UICanvasGamePlay", "instance": "templates/UI/UICanvasGamePlay", "modify": [
            {"type": "Canvas", "fields": {"worldCamera": path_ref("Main Camera")}},
            {"type": "UICanvasGamePlay", "fields": {"joystickObject": ref("stick")}},
        ], "children": [joystick]}


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def register(scene, level):
    # The project file keeps one line per key; only its scene list is rewritten.
    project_file = os.path.join(ASSETS, "project.json")
    with open(project_file) as f:
        text = f.read()
    scenes = json.loads(text)["scenes"]
    if scene not in scenes:
        start = text.index('"scenes"')
        end = text.index("]", start) + 1
        text = text[:start] + '"scenes": ' + json.dumps(scenes + [scene]) + text[end:]
        with open(project_file, "w") as f:
            f.write(text)
    table_file = os.path.join(ASSETS, "data", "LevelAssetData.json")
    with open(table_file) as f:
        table = json.load(f)
    rows = [r for r in table["levelDataModel"]["listDataLevel"] if r["level"] != level]
    rows.append({"level": level, "nameSceneGamePlay": scene})
    rows.sort(key=lambda r: r["level"])
    lines = ",\n".join("  " + json.dumps(r) for r in rows)
    with open(table_file, "w") as f:
        f.write('{"type": "LevelAssetData", "levelDataModel": {"listDataLevel": [\n' + lines + "\n]}}\n")


def main(argv):
    def number(name):
        digits = "".join(c for c in name if c.isdigit())
        return (int(digits) if digits else 0, name)

    # In level order, so that the project lists Level_2 before Level_10.
    files = argv[1:] or [os.path.join(HERE, f) for f in sorted(
        (f for f in os.listdir(HERE) if f.endswith(".json")), key=number)]
    for path in files:
        with open(path) as f:
            desc = json.load(f)
        scene = Track(desc).scene()
        length = scene.pop("_length")
        out = os.path.join(ASSETS, "scenes", desc["scene"] + ".json")
        write_json(out, scene)
        register(desc["scene"], desc["level"])
        print(f"{out}: {len(desc['grounds'])} grounds, {length:.0f} units long")


if __name__ == "__main__":
    main(sys.argv)
