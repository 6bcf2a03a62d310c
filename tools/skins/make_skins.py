#!/usr/bin/env python3
"""Writes the racer skins from the table below: the skin templates
(assets/templates/Skins/Skin_NN.json), one material per colour they use
(assets/materials/Skins/RRGGBB.json), a shop portrait per skin
(assets/sprites/Skins/Skin_NN.png) and the skin table (assets/data/SkinAssetData.json),
whose ids are the skins' positions. Two runs write the same bytes.

Every model shares one tree of parts that the procedural clips move (see
engine/anim/AnimationPose.h): "Body" at the hips is the parent of the rest, "Head" at
the neck, "ArmL"/"ArmR" at the shoulders and "LegL"/"LegR" at the hips, each pivoted at
its joint. Parts carry no mesh themselves: their meshes are children placed away from
the joint, so a turn of the part swings its limb and a part's scale never squashes
what hangs on it. The racer faces +Z, its left is -X, its feet stand at y = 0.

Usage: tools/skins/make_skins.py [ASSET_DIR]   (default: the repository's assets/)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import portrait  # noqa: E402

CONTROLLER = "data/anim/RacerAnimator"

# Colours shared by every skin; a skin may replace any of them.
COMMON = {"face": "#F6DCC6", "dark": "#2B2B33", "white": "#F7F9FC", "nose": "#F28C28", "eye": "#1B1B1E"}

# A mesh part: (name, primitive, position, scale, rotation in degrees, colour role).
# Roles are the keys of a skin's colours: body, legs, accent, face, dark, white, nose,
# eye, or a colour of its own ("#RRGGBB").
HEAD = [
    ("Face", "Sphere", [0, 0.3, 0], [0.62, 0.6, 0.6], None, "face"),
    ("EyeL", "Sphere", [-0.12, 0.36, 0.27], [0.09, 0.11, 0.06], None, "eye"),
    ("EyeR", "Sphere", [0.12, 0.36, 0.27], [0.09, 0.11, 0.06], None, "eye"),
    ("Nose", "Capsule", [0, 0.27, 0.31], [0.07, 0.07, 0.07], [90, 0, 0], "nose"),
]
TORSO = [
    ("Torso", "Capsule", [0, 0.34, 0], [0.78, 0.42, 0.6], None, "body"),
    ("ButtonTop", "Sphere", [0, 0.5, 0.29], [0.07, 0.07, 0.05], None, "dark"),
    ("ButtonLow", "Sphere", [0, 0.3, 0.31], [0.07, 0.07, 0.05], None, "dark"),
]
# Limbs hang from their joint along -Y.
ARM = [
    ("Sleeve", "Capsule", [0, -0.24, 0], [0.19, 0.26, 0.19], None, "body"),
    ("Mitten", "Sphere", [0, -0.5, 0], [0.2, 0.2, 0.2], None, "accent"),
]
LEG = [
    ("Trouser", "Capsule", [0, -0.3, 0], [0.25, 0.3, 0.25], None, "legs"),
    ("Boot", "Box", [0, -0.55, 0.06], [0.27, 0.14, 0.38], None, "dark"),
]

# Hats sit on top of the head (the face's top is 0.04 above the hat's origin).
HATS = {
    "none": [],
    "beanie": [("Dome", "Sphere", [0, 0.02, 0], [0.66, 0.5, 0.66], None, "accent"),
               ("Cuff", "Cylinder", [0, -0.04, 0], [0.67, 0.05, 0.67], None, "white")],
    "bobble": [("Dome", "Sphere", [0, 0.02, 0], [0.66, 0.5, 0.66], None, "accent"),
               ("Cuff", "Cylinder", [0, -0.04, 0], [0.67, 0.05, 0.67], None, "accent2"),
               ("Bobble", "Sphere", [0, 0.3, 0], [0.22, 0.22, 0.22], None, "white")],
    "tophat": [("Brim", "Cylinder", [0, 0.0, 0], [0.82, 0.025, 0.82], None, "dark"),
               ("Crown", "Cylinder", [0, 0.27, 0], [0.5, 0.26, 0.5], None, "dark"),
               ("Ribbon", "Cylinder", [0, 0.07, 0], [0.52, 0.05, 0.52], None, "accent")],
    "cap": [("Crown", "Sphere", [0, 0.0, 0], [0.66, 0.42, 0.66], None, "accent"),
            ("Visor", "Box", [0, -0.04, 0.32], [0.44, 0.04, 0.32], None, "accent"),
            ("Button", "Sphere", [0, 0.2, 0], [0.08, 0.06, 0.08], None, "white")],
    "earmuffs": [("Band", "Box", [0, 0.06, 0], [0.7, 0.06, 0.09], None, "dark"),
                 ("MuffL", "Sphere", [-0.32, -0.24, 0], [0.15, 0.26, 0.26], None, "accent"),
                 ("MuffR", "Sphere", [0.32, -0.24, 0], [0.15, 0.26, 0.26], None, "accent")],
    "party": [("Ring1", "Cylinder", [0, 0.05, 0], [0.44, 0.06, 0.44], None, "accent"),
              ("Ring2", "Cylinder", [0, 0.17, 0], [0.32, 0.06, 0.32], None, "white"),
              ("Ring3", "Cylinder", [0, 0.29, 0], [0.2, 0.06, 0.2], None, "accent"),
              ("Tip", "Sphere", [0, 0.4, 0], [0.13, 0.13, 0.13], None, "white")],
    "crown": [("Ring", "Cylinder", [0, 0.05, 0], [0.52, 0.08, 0.52], None, "accent"),
              ("SpikeF", "Box", [0, 0.19, 0.2], [0.1, 0.16, 0.1], [0, 45, 0], "accent"),
              ("SpikeB", "Box", [0, 0.19, -0.2], [0.1, 0.16, 0.1], [0, 45, 0], "accent"),
              ("SpikeL", "Box", [-0.2, 0.19, 0], [0.1, 0.16, 0.1], [0, 45, 0], "accent"),
              ("SpikeR", "Box", [0.2, 0.19, 0], [0.1, 0.16, 0.1], [0, 45, 0], "accent"),
              ("Jewel", "Sphere", [0, 0.06, 0.26], [0.09, 0.09, 0.05], None, "#D62839")],
    "horns": [("HornL", "Capsule", [-0.2, 0.06, 0], [0.1, 0.17, 0.1], [0, 0, 28], "#D9C49A"),
              ("HornR", "Capsule", [0.2, 0.06, 0], [0.1, 0.17, 0.1], [0, 0, -28], "#D9C49A")],
    "antlers": [("AntlerL", "Capsule", [-0.18, 0.13, 0], [0.06, 0.2, 0.06], [0, 0, 25], "#6B4423"),
                ("BranchL", "Capsule", [-0.3, 0.27, 0], [0.05, 0.11, 0.05], [0, 0, 65], "#6B4423"),
                ("AntlerR", "Capsule", [0.18, 0.13, 0], [0.06, 0.2, 0.06], [0, 0, -25], "#6B4423"),
                ("BranchR", "Capsule", [0.3, 0.27, 0], [0.05, 0.11, 0.05], [0, 0, -65], "#6B4423")],
    "helmet": [("Shell", "Sphere", [0, -0.06, 0], [0.72, 0.62, 0.74], None, "accent"),
               ("Stripe", "Box", [0, 0.2, 0], [0.14, 0.1, 0.7], None, "body"),
               ("Goggles", "Box", [0, -0.14, 0.3], [0.52, 0.12, 0.1], None, "#7FD1FF")],
    "chef": [("Band", "Cylinder", [0, 0.03, 0], [0.58, 0.08, 0.58], None, "white"),
             ("Puff", "Sphere", [0, 0.3, 0], [0.74, 0.46, 0.74], None, "white")],
}

# Scarves sit at the neck, on the body; their ends hang down the back.
SCARVES = {
    "none": [],
    "short": [("Wrap", "Cylinder", [0, 0, 0], [0.62, 0.07, 0.52], None, "accent")],
    "long": [("Wrap", "Cylinder", [0, 0, 0], [0.62, 0.07, 0.52], None, "accent"),
             ("End", "Box", [0.14, -0.26, -0.27], [0.14, 0.44, 0.05], [-10, 0, 0], "accent")],
    "double": [("Wrap", "Cylinder", [0, 0, 0], [0.62, 0.07, 0.52], None, "accent"),
               ("EndL", "Box", [-0.14, -0.24, -0.27], [0.13, 0.4, 0.05], [-10, 0, 0], "accent"),
               ("EndR", "Box", [0.14, -0.24, -0.27], [0.13, 0.4, 0.05], [-10, 0, 0], "accent2")],
    "cape": [("Collar", "Cylinder", [0, 0, 0], [0.62, 0.06, 0.52], None, "accent"),
             ("Cape", "Box", [0, -0.42, -0.32], [0.74, 0.86, 0.04], [-8, 0, 0], "accent")],
}

# id = position. price in gold; ads = unlocked by a rewarded ad instead. "accent2" is a
# second trim colour (the accent unless given); any common colour may be replaced.
SKINS = [
    dict(name="Snowy", hat="beanie", scarf="short", body="#F2F4F8", accent="#D93A3A", face="#FBFCFF", price=0),
    dict(name="Frosty", hat="bobble", scarf="long", body="#8FC8F0", accent="#2F6DB5", accent2="#FFFFFF", price=0),
    dict(name="Gentleman", hat="tophat", scarf="short", body="#3A3A44", accent="#C9A227", dark="#17171C", price=300),
    dict(name="Sporty", hat="cap", scarf="none", body="#2E8B57", accent="#F5F5F5", price=500),
    dict(name="Cosy", hat="earmuffs", scarf="double", body="#E89AC7", accent="#7A3E9D", accent2="#F5D0E6", ads=True),
    dict(name="Party", hat="party", scarf="short", body="#FFD23F", accent="#3BCEAC", price=800),
    dict(name="King", hat="crown", scarf="cape", body="#7B2CBF", accent="#FFC300", price=1500),
    dict(name="Imp", hat="horns", scarf="none", body="#C1121F", accent="#2B2D42", face="#F08A7E", ads=True),
    dict(name="Reindeer", hat="antlers", scarf="long", body="#8B5A2B", accent="#E63946", nose="#E63946",
         price=1000),
    dict(name="Racer", hat="helmet", scarf="none", body="#FF7F11", accent="#1B1B1E", price=1200),
    dict(name="Chef", hat="chef", scarf="short", body="#FAFAFA", accent="#264653", legs="#264653", ads=True),
    dict(name="Yeti", hat="none", scarf="cape", body="#CFE8FF", accent="#5AA9E6", face="#E6F3FF", price=2000),
]


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c * factor))) for c in (r, g, b))


def colours(skin):
    c = dict(COMMON)
    c["body"] = skin["body"]
    c["accent"] = skin["accent"]
    c["accent2"] = skin.get("accent2", skin["accent"])
    c["legs"] = shade(skin["body"], 0.72)
    for key in ("face", "dark", "white", "nose", "eye", "legs"):
        if key in skin:
            c[key] = skin[key]
    return c


def material_path(hex_colour):
    return "materials/Skins/" + hex_colour.lstrip("#").upper()


def node(name, position, children=None, components=None, rotation=None, scale=None):
    n = {"name": name, "position": position}
    if rotation and any(rotation):
        n["rotation"] = rotation
    if scale:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def meshes(parts, palette, used):
    out = []
    for name, mesh, position, scale, rotation, role in parts:
        colour = role if role.startswith("#") else palette[role]
        used.add(colour.upper())
        out.append(node(name, position, rotation=rotation, scale=scale,
                        components=[{"type": "MeshRenderer", "mesh": mesh, "material": material_path(colour)}]))
    return out


def model(index, skin, used):
    c = colours(skin)
    head = node("Head", [0, 0.78, 0], meshes(HEAD, c, used) + [node("Hat", [0, 0.56, 0], meshes(HATS[skin["hat"]], c, used))])
    body = node("Body", [0, 0.62, 0], meshes(TORSO, c, used) + [
        head,
        node("Scarf", [0, 0.74, 0], meshes(SCARVES[skin["scarf"]], c, used)),
        # Arms hang a little away from the body at rest.
        node("ArmL", [-0.42, 0.64, 0], meshes(ARM, c, used), rotation=[0, 0, -8]),
        node("ArmR", [0.42, 0.64, 0], meshes(ARM, c, used), rotation=[0, 0, 8]),
        node("LegL", [-0.18, 0.02, 0], meshes(LEG, c, used)),
        node("LegR", [0.18, 0.02, 0], meshes(LEG, c, used)),
    ])
    return {
        "name": "Skin_%02d_%s" % (index, skin["name"]),
        "components": [{"type": "Animator", "controller": CONTROLLER}],
        "children": [body],
    }


def to_text(value, indent=""):
    # Anything that fits on a line stays on one; larger objects and lists are indented.
    compact = json.dumps(value)
    if len(indent) + len(compact) <= 100 or not isinstance(value, (dict, list)):
        return compact
    inner = indent + "  "
    if isinstance(value, dict):
        items = ["%s%s: %s" % (inner, json.dumps(k), to_text(v, inner)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    items = [inner + to_text(v, inner) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"


def dump(value, path):
    with open(path, "w") as f:
        f.write(to_text(value) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    dirs = {k: os.path.join(assets, *p) for k, p in
            {"templates": ("templates", "Skins"), "materials": ("materials", "Skins"),
             "sprites": ("sprites", "Skins"), "data": ("data",)}.items()}
    for d in dirs.values():
        os.makedirs(d, exist_ok=True)
    table, used = [], set()
    for i, skin in enumerate(SKINS):
        dump(model(i, skin, used), os.path.join(dirs["templates"], "Skin_%02d.json" % i))
        c = colours(skin)
        portrait.write_png(os.path.join(dirs["sprites"], "Skin_%02d.png" % i),
                           portrait.draw(skin["hat"], skin["scarf"], c))
        table.append({"idSkin": i, "skinModel": {"template": "templates/Skins/Skin_%02d" % i},
                      "spriteSkin": "sprites/Skins/Skin_%02d.png" % i,
                      "price": skin.get("price", 0), "isWatchAdsToUnlockSkin": bool(skin.get("ads"))})
    # One material per colour; those no skin uses any more go.
    wanted = {h.lstrip("#") + ".json" for h in used}
    for old in os.listdir(dirs["materials"]):
        if old.endswith(".json") and old not in wanted:
            os.remove(os.path.join(dirs["materials"], old))
    for h in sorted(used):
        # A soft rim of sky light keeps the racers apart from the snow behind them.
        dump({"shader": "Lit", "color": h, "properties": {"_Rim": 0.35}}, os.path.join(dirs["materials"], h.lstrip("#") + ".json"))
    dump({"type": "SkinAssetData", "skinDataModels": {"listSkinData": table}},
         os.path.join(dirs["data"], "SkinAssetData.json"))
    print("wrote %d skins, %d materials and %d portraits under %s" % (len(SKINS), len(used), len(SKINS), assets))


if __name__ == "__main__":
    main()
