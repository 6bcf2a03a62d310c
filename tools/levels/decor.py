"""The winter world around a race track: the sky, fog and light of the scene, blob
shadows under what moves, and scenery that has no physics: snowy terraces beside every
ground with pines, rocks, fences and snow banks, snow banks along the side walls, a
valley floor far below the gaps and hills in the distance. Each ground's scenery sits
under one StaticBatch, so it is drawn (and kept by the renderer) as a few meshes.

Placement is seeded by the scene's name: the same description gives the same world.
make_level.py calls dress() on the finished object list.
"""
import random

DECOR = "templates/Decor/"
SKY_HORIZON = "#eaf6ff"
SKY_TOP = "#7fc4f5"
TERRACE_WIDTH = 36.0
TERRACE_TOP = 1.0
TERRACE_DEPTH = 14.0
WALL_TOP = 2.0


def r4(v):
    return [round(x, 3) for x in v]


def instance(name, template, position, scale=None, yaw=0.0):
    o = {"name": name, "instance": DECOR + template, "position": r4(position)}
    if yaw:
        o["rotation"] = [0, round(yaw, 1), 0]
    if scale is not None:
        o["scale"] = r4(scale)
    return o


def box(name, position, scale, material):
    return {"name": name, "position": r4(position), "scale": r4(scale),
            "components": [{"type": "MeshRenderer", "mesh": "Box", "material": material}]}


def environment():
    return {"name": "Environment", "components": [{
        "type": "RenderEnvironment",
        "ambientSkyColor": "#8fb0dc", "ambientGroundColor": "#c9d6e8",
        "fog": True, "fogColor": SKY_HORIZON, "fogStartDistance": 45, "fogEndDistance": 190, "fogDensity": 0.85,
        "skyHorizonColor": SKY_HORIZON, "skyTopColor": SKY_TOP, "skyGradientAngle": 38}]}


def shadow(radius, alpha=0.72, fade=6.0):
    # A deep blue, dark enough to read on bright snow from the race camera; the disc's
    # edge is soft, so its radius runs a little wider than what stands on it.
    return {"type": "BlobShadow", "radius": radius, "color": [0.06, 0.12, 0.30, alpha], "fadeHeight": fade,
            "groundLayers": ["Ground", "RoadBridge"]}


def add_shadows(objects):
    """Racers ("Player", "Bot") get a shadow at their feet, snowballs ("SnowBall") one as
    a little wider than the ball (it grows with the ball's scale), dogs ("Dog") a smaller one."""
    sizes = {"Player": 0.85, "Bot": 0.85, "Dog": 0.75}

    def walk(o):
        tag = o.get("tag")
        comps = o.setdefault("components", [])
        if not any(c.get("type") == "BlobShadow" for c in comps):
            if tag in sizes:
                comps.append(shadow(sizes[tag]))
            elif tag == "SnowBall":
                comps.append(shadow(0.42, alpha=0.62, fade=3.0))
        if not comps:
            del o["components"]
        for c in o.get("children", []):
            walk(c)
    for o in objects:
        walk(o)


def set_the_scene(objects):
    # The camera clears to the sky; the sun is warm, from above and behind the camera.
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "Camera":
                c["clearFlags"] = "Skybox"
                c["backgroundColor"] = SKY_HORIZON
            if c.get("type") == "Light":
                c["color"] = "#fff1dc"
                c["intensity"] = 1.2
                o["rotation"] = [52, 24, 0]


def side(rnd, i, sign, ground, z0):
    """The terrace on one side of ground i (sign -1 left, +1 right) and what stands on it."""
    length, width = float(ground["length"]), float(ground["width"])
    inner = width / 2 + 1.0
    x_mid = sign * (inner + TERRACE_WIDTH / 2)
    tag = "L" if sign < 0 else "R"
    items = [box(f"Terrace{tag}", [x_mid, TERRACE_TOP - TERRACE_DEPTH / 2, z0 + length / 2],
                 [TERRACE_WIDTH, TERRACE_DEPTH, length], "materials/Decor/SnowField")]
    # Snow heaped along the top of the side wall hides its edges.
    n = max(2, int(length / 7.5))
    for k in range(n):
        z = z0 + (k + 0.5) * length / n + rnd.uniform(-0.6, 0.6)
        items.append(instance(f"WallBank{tag}{k}", "SnowBank", [sign * (width / 2 + 0.7), WALL_TOP - 0.2, z],
                              [rnd.uniform(1.3, 1.6), rnd.uniform(0.45, 0.6), length / n * rnd.uniform(1.2, 1.4)]))
    # A fence on the terrace edge, then pines in loose rows, rocks and banks among them.
    fence_x = sign * (inner + 1.6)
    for k in range(int(length / 2.1)):
        z = z0 + 1.2 + k * 2.05
        if z > z0 + length - 1.0:
            break
        items.append(instance(f"Fence{tag}{k}", "Fence", [fence_x, TERRACE_TOP, z], [1, 1, 1], yaw=90))
    rows = [(2.8, 4.5, 0.85), (6.0, 6.0, 1.1), (11.0, 8.0, 1.35), (20.0, 12.0, 1.6)]
    for row, (dist, spacing, size) in enumerate(rows):
        z = z0 + rnd.uniform(0.5, spacing)
        k = 0
        while z < z0 + length - 0.5:
            x = sign * (inner + dist + rnd.uniform(-1.5, 1.5))
            s = size * rnd.uniform(0.8, 1.25)
            items.append(instance(f"Pine{tag}{row}_{k}", "PineTree", [x, TERRACE_TOP, z], [s, s, s],
                                  yaw=rnd.uniform(0, 360)))
            z += spacing * rnd.uniform(0.75, 1.3)
            k += 1
    for k in range(max(1, int(length / 14))):
        x = sign * (inner + rnd.uniform(3.0, 14.0))
        z = z0 + rnd.uniform(1.0, length - 1.0)
        s = rnd.uniform(0.7, 1.5)
        items.append(instance(f"Rock{tag}{k}", "Rock", [x, TERRACE_TOP - 0.1, z], [s, s * rnd.uniform(0.7, 1.0), s],
                              yaw=rnd.uniform(0, 360)))
        items.append(instance(f"Bank{tag}{k}", "SnowBank", [x + sign * rnd.uniform(1.5, 3.0), TERRACE_TOP, z + 1.5],
                              [rnd.uniform(2.5, 4.0), rnd.uniform(0.7, 1.1), rnd.uniform(2.0, 3.5)]))
    return items


def dress(track, objects):
    rnd = random.Random("decor:" + track.name)
    set_the_scene(objects)
    add_shadows(objects)
    objects.append(environment())
    end = len(track.grounds) - 1
    total = track.z0[end] + track.grounds[end]["length"]
    for i, ground in enumerate(track.grounds):
        items = side(rnd, i, -1, ground, track.z0[i]) + side(rnd, i, 1, ground, track.z0[i])
        objects.append({"name": f"Decor_{i}", "components": [{"type": "StaticBatch"}], "children": items})
    # Far below the gaps a valley of snow; beyond the track's ends and sides, hills.
    far = []
    far.append(box("Valley", [0, -TERRACE_DEPTH + TERRACE_TOP, total / 2], [120, 1, total + 40],
                   "materials/Decor/Valley"))
    for k in range(14):
        t = k / 13.0
        x = (-1 if k % 2 else 1) * rnd.uniform(60, 110)
        z = -40 + t * (total + 120) + rnd.uniform(-10, 10)
        w = rnd.uniform(50, 90)
        far.append(instance(f"Hill{k}", "Hill", [x, TERRACE_TOP - 3, z], [w, rnd.uniform(14, 26), w * rnd.uniform(0.8, 1.2)]))
    for end_z, tag in ((total + 90, "Far"), (-120, "Back")):
        for k in range(5):
            x = -90 + k * 45 + rnd.uniform(-10, 10)
            w = rnd.uniform(70, 110)
            far.append(instance(f"{tag}Hill{k}", "Hill", [x, TERRACE_TOP - 6, end_z + rnd.uniform(-15, 15)],
                                [w, rnd.uniform(16, 26), w]))
    objects.append({"name": "Distance", "components": [{"type": "StaticBatch"}], "children": far})
