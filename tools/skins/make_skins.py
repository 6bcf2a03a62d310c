#!/usr/bin/env python3
"""Writes the racer skin templates (assets/templates/Skins/Skin_NN.json) and the skin
table (assets/data/SkinAssetData.json) from the table below, so that every skin's id
is its position and every model shares one part hierarchy.

Each model is a tree of named parts (Body, Head, Hat, Scarf, arms, legs) whose poses
tell the skins apart: the hat and scarf shapes differ per skin. The colours in the
table are the skins' look for when the models get their meshes.

Usage: tools/skins/make_skins.py [ASSET_DIR]   (default: the repository's assets/)
"""
import json
import os
import sys

# Parts every racer shares: name -> (position, scale). The root stands on the ground.
BASE_PARTS = [
    ("Body", [0, 0.85, 0], [0.75, 0.85, 0.55]),
    ("Head", [0, 1.55, 0], [0.55, 0.55, 0.55]),
    ("ArmL", [-0.5, 0.95, 0], [0.2, 0.55, 0.2]),
    ("ArmR", [0.5, 0.95, 0], [0.2, 0.55, 0.2]),
    ("LegL", [-0.2, 0.25, 0], [0.25, 0.5, 0.25]),
    ("LegR", [0.2, 0.25, 0], [0.25, 0.5, 0.25]),
]

# Hat shapes: the children of "Hat", each (name, position, scale, rotation in degrees),
# relative to the top of the head.
HATS = {
    "none": [],
    "beanie": [("Dome", [0, 0.05, 0], [0.58, 0.3, 0.58], [0, 0, 0]),
               ("Cuff", [0, -0.05, 0], [0.6, 0.1, 0.6], [0, 0, 0])],
    "bobble": [("Dome", [0, 0.05, 0], [0.58, 0.3, 0.58], [0, 0, 0]),
               ("Bobble", [0, 0.3, 0], [0.18, 0.18, 0.18], [0, 0, 0])],
    "tophat": [("Brim", [0, 0, 0], [0.8, 0.04, 0.8], [0, 0, 0]),
               ("Crown", [0, 0.3, 0], [0.5, 0.55, 0.5], [0, 0, 0])],
    "cap": [("Crown", [0, 0.05, 0], [0.56, 0.22, 0.56], [0, 0, 0]),
            ("Visor", [0, 0, 0.35], [0.45, 0.04, 0.3], [0, 0, 0])],
    "earmuffs": [("Band", [0, 0.1, 0], [0.62, 0.05, 0.08], [0, 0, 0]),
                 ("MuffL", [-0.3, -0.15, 0], [0.12, 0.22, 0.22], [0, 0, 0]),
                 ("MuffR", [0.3, -0.15, 0], [0.12, 0.22, 0.22], [0, 0, 0])],
    "party": [("Cone", [0, 0.3, 0], [0.35, 0.6, 0.35], [0, 0, 0]),
              ("Tip", [0, 0.62, 0], [0.1, 0.1, 0.1], [0, 0, 0])],
    "crown": [("Ring", [0, 0.08, 0], [0.5, 0.15, 0.5], [0, 0, 0]),
              ("SpikeF", [0, 0.22, 0.2], [0.08, 0.16, 0.08], [0, 0, 0]),
              ("SpikeB", [0, 0.22, -0.2], [0.08, 0.16, 0.08], [0, 0, 0]),
              ("SpikeL", [-0.2, 0.22, 0], [0.08, 0.16, 0.08], [0, 0, 0]),
              ("SpikeR", [0.2, 0.22, 0], [0.08, 0.16, 0.08], [0, 0, 0])],
    "horns": [("HornL", [-0.22, 0.15, 0], [0.1, 0.3, 0.1], [0, 0, 25]),
              ("HornR", [0.22, 0.15, 0], [0.1, 0.3, 0.1], [0, 0, -25])],
    "antlers": [("AntlerL", [-0.2, 0.25, 0], [0.06, 0.4, 0.06], [0, 0, 20]),
                ("BranchL", [-0.32, 0.35, 0], [0.05, 0.2, 0.05], [0, 0, 60]),
                ("AntlerR", [0.2, 0.25, 0], [0.06, 0.4, 0.06], [0, 0, -20]),
                ("BranchR", [0.32, 0.35, 0], [0.05, 0.2, 0.05], [0, 0, -60])],
    "helmet": [("Shell", [0, 0.02, 0], [0.62, 0.36, 0.66], [0, 0, 0]),
               ("Goggles", [0, -0.02, 0.3], [0.5, 0.1, 0.06], [0, 0, 0])],
    "chef": [("Band", [0, 0, 0], [0.55, 0.15, 0.55], [0, 0, 0]),
             ("Puff", [0, 0.3, 0], [0.7, 0.4, 0.7], [0, 0, 0])],
}

# Scarf shapes: the children of "Scarf", around the neck.
SCARVES = {
    "none": [],
    "short": [("Wrap", [0, 0, 0], [0.62, 0.12, 0.5], [0, 0, 0])],
    "long": [("Wrap", [0, 0, 0], [0.62, 0.12, 0.5], [0, 0, 0]),
             ("Tail", [0.15, -0.3, -0.28], [0.14, 0.5, 0.05], [10, 0, 0])],
    "double": [("Wrap", [0, 0, 0], [0.62, 0.12, 0.5], [0, 0, 0]),
               ("TailL", [-0.15, -0.3, -0.28], [0.14, 0.45, 0.05], [10, 0, 0]),
               ("TailR", [0.15, -0.3, -0.28], [0.14, 0.45, 0.05], [10, 0, 0])],
    "cape": [("Collar", [0, 0, 0], [0.62, 0.1, 0.5], [0, 0, 0]),
             ("Cape", [0, -0.45, -0.3], [0.7, 0.9, 0.04], [8, 0, 0])],
}

# id = position. price in gold; ads = unlocked by a rewarded ad instead.
SKINS = [
    dict(name="Snowy", hat="beanie", scarf="short", body="#F2F4F8", accent="#D93A3A", price=0),
    dict(name="Frosty", hat="bobble", scarf="long", body="#8FC8F0", accent="#FFFFFF", price=0),
    dict(name="Gentleman", hat="tophat", scarf="short", body="#3A3A44", accent="#C9A227", price=300),
    dict(name="Sporty", hat="cap", scarf="none", body="#2E8B57", accent="#F5F5F5", price=500),
    dict(name="Cosy", hat="earmuffs", scarf="double", body="#E89AC7", accent="#7A3E9D", ads=True),
    dict(name="Party", hat="party", scarf="short", body="#FFD23F", accent="#3BCEAC", price=800),
    dict(name="King", hat="crown", scarf="cape", body="#7B2CBF", accent="#FFC300", price=1500),
    dict(name="Imp", hat="horns", scarf="none", body="#C1121F", accent="#2B2D42", ads=True),
    dict(name="Reindeer", hat="antlers", scarf="long", body="#8B5A2B", accent="#E63946", price=1000),
    dict(name="Racer", hat="helmet", scarf="none", body="#FF7F11", accent="#1B1B1E", price=1200),
    dict(name="Chef", hat="chef", scarf="short", body="#FAFAFA", accent="#264653", ads=True),
    dict(name="Yeti", hat="none", scarf="cape", body="#CFE8FF", accent="#5AA9E6", price=2000),
]


def part(name, position, scale, rotation=None, children=None):
    node = {"name": name, "position": position, "scale": scale}
    if rotation and any(rotation):
        node["rotation"] = rotation
    if children:
        node["children"] = children
    return node


def model(index, skin):
    parts = [part(n, p, s) for n, p, s in BASE_PARTS]
    hat = [part(n, p, s, r) for n, p, s, r in HATS[skin["hat"]]]
    scarf = [part(n, p, s, r) for n, p, s, r in SCARVES[skin["scarf"]]]
    # Hat and scarf sit at the top of the head and the neck, children of the root so
    # that scaling the head does not squash them.
    parts.insert(2, part("Hat", [0, 1.8, 0], [1, 1, 1], children=hat))
    parts.insert(3, part("Scarf", [0, 1.25, 0], [1, 1, 1], children=scarf))
    return {"name": "Skin_%02d_%s" % (index, skin["name"]), "children": parts}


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
    out_dir = os.path.join(assets, "templates", "Skins")
    os.makedirs(out_dir, exist_ok=True)
    table = []
    for i, skin in enumerate(SKINS):
        dump(model(i, skin), os.path.join(out_dir, "Skin_%02d.json" % i))
        table.append({"idSkin": i, "skinModel": {"template": "templates/Skins/Skin_%02d" % i},
                      "price": skin.get("price", 0), "isWatchAdsToUnlockSkin": bool(skin.get("ads"))})
    dump({"type": "SkinAssetData", "skinDataModels": {"listSkinData": table}},
         os.path.join(assets, "data", "SkinAssetData.json"))
    print("wrote %d skins to %s" % (len(SKINS), out_dir))


if __name__ == "__main__":
    main()
