#!/usr/bin/env python3
"""Rigs the people at the goal (content/Characters/*.json) for the finale.

The looks of the characters are drawn by hand in their files (the bones Body > Hips, Spine > Head,
ArmL, ArmR, and LegL, LegR, with their parts). This script adds what the finale drives, from those
looks, and can be run again after a look changes (it replaces what it wrote before):
  - the faces: the eyes and mouth move into Head/Face (shape 0: thin and slapping), and a boss face
    Head/BossFace, hidden, with glowing eyes and heavy brows (shape 0: thin, shape 1: the boss look);
  - two drawn bodies at the root: SkinMesh (the parts in the colour of the head) and BodyMesh (the
    rest); shape 0 of each makes it thin;
  - the rag doll: a kinematic Rigidbody and a solid box on every bone, CharacterJoints (waist, neck,
    shoulders, hips), and a floor under the feet to fall on;
  - the bite targets: a trigger box on layer 8 tagged BiteTarget on every bone, so that the units
    that land on it follow the bone when the body falls;
  - the CharacterAnimation on the root, naming all of these.
    scripts/rig-characters.py          # rewrites content/Characters/
It is deterministic: the same looks always give the same files.
"""
import json
import os

from content_json import dumps

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Characters")

BITE_LAYER = 8
FACE_PARTS = ("EyeL", "EyeR", "Mouth")
GENERATED_ROOT_CHILDREN = ("BodyMesh", "SkinMesh", "BiteTarget", "Floor")
RIG_TYPES = ("Rigidbody", "BoxCollider", "CharacterJoint")

# Thin shapes: the factor on a part's size at weight 100, by part name.
# Strong enough to read at a glance from the result shot: a drained body is about half as thick.
THIN = {
    "Torso": [0.5, 1, 0.45], "Belly": [0.25, 0.8, 0.25], "Belt": [0.5, 1, 0.45], "Pelvis": [0.7, 1, 0.65],
    "Skirt": [0.7, 1, 0.7], "UpperArm": [0.45, 1, 0.45], "LowerArm": [0.45, 1, 0.45], "Hand": [0.7, 0.95, 0.7],
    "Thigh": [0.45, 1, 0.45], "Shin": [0.5, 1, 0.5], "Neck": [0.5, 1, 0.5], "Head": [0.8, 0.95, 0.82],
    "Nose": [0.75, 1, 0.75],
}
# Bones: mass (kg: heavy, so that the push of 1000 N s per bone topples the body at a walking pace),
# the bone it hangs from, the twist axis along it, and its limits in degrees (swing, twist).
BONES = {
    "Hips": (450, None, None, None),
    "Spine": (550, "../Hips", [0, 1, 0], (30, 20)),
    "Head": (300, "..", [0, 1, 0], (35, 40)),
    "ArmL": (250, "..", [0, -1, 0], (80, 40)),
    "ArmR": (250, "..", [0, -1, 0], (80, 40)),
    "LegL": (400, "../Hips", [0, -1, 0], (60, 15)),
    "LegR": (400, "../Hips", [0, -1, 0], (60, 15)),
}


def r3(v):
    return [round(x, 4) for x in v]


def child(node, name):
    return next((c for c in node.get("children", []) if c.get("name") == name), None)


def part(node, name):
    return next((p for p in node.get("parts", []) if p["name"] == name), None)


def bones_of(root):
    body = child(root, "Body")
    spine = child(body, "Spine")
    return {
        "Hips": (child(body, "Hips"), "Body/Hips"),
        "Spine": (spine, "Body/Spine"),
        "Head": (child(spine, "Head"), "Body/Spine/Head"),
        "ArmL": (child(spine, "ArmL"), "Body/Spine/ArmL"),
        "ArmR": (child(spine, "ArmR"), "Body/Spine/ArmR"),
        "LegL": (child(body, "LegL"), "Body/LegL"),
        "LegR": (child(body, "LegR"), "Body/LegR"),
    }


def strip(root, bones):
    """Takes out what an earlier run wrote; the face parts go back onto the head."""
    root["children"] = [c for c in root["children"] if c.get("name") not in GENERATED_ROOT_CHILDREN]
    root["components"] = [c for c in root.get("components", []) if c["type"] != "CharacterAnimation"]
    for node, _ in bones.values():
        node["components"] = [c for c in node.get("components", []) if c["type"] not in RIG_TYPES]
        if not node["components"]:
            del node["components"]
        kept = []
        for c in node.get("children", []):
            if c.get("name") == "Face":
                node["parts"].extend(c.get("parts", []))
            elif c.get("name") not in ("BossFace", "BiteTarget"):
                kept.append(c)
        if kept:
            node["children"] = kept
        elif "children" in node:
            del node["children"]


def extent(p):
    """(bottom, top) of a part along its bone's y."""
    return p["position"][1] - p["size"][1] / 2, p["position"][1] + p["size"][1] / 2


def collider(name, node):
    """The bone's solid box (centre, size), a little inside its look so that bones that are not
    jointed do not touch at rest."""
    if name == "Hips":
        return [0, 0, 0], [0.34, 0.2, 0.22]
    if name == "Spine":
        t = part(node, "Torso")
        bottom, top = extent(t)
        bottom = max(bottom + 0.03, 0.03)
        return [0, (bottom + top) / 2, 0], [t["size"][0] * 0.95, top - bottom, t["size"][2] * 0.95]
    if name == "Head":
        h = part(node, "Head")
        return h["position"], [s * 0.95 for s in h["size"]]
    if name.startswith("Arm"):
        bottom, _ = extent(part(node, "Hand"))
        top = -0.03
        return [0, (bottom + top) / 2, 0], [0.09, top - bottom, 0.09]
    bottom, _ = extent(part(node, "Shoe"))
    top = -0.06
    return [0, (bottom + top) / 2, 0.02], [0.15, top - bottom, 0.17]


def bite_box(name, node):
    """The bite target around the bone's look: units land on its surface."""
    centre, size = collider(name, node)
    if name == "Spine":
        bottom, top = extent(part(node, "Torso"))
        centre, size = [0, (bottom + top) / 2, 0], [s * 1.08 for s in part(node, "Torso")["size"]]
        if part(node, "Belly"):
            size[2] = max(size[2], part(node, "Belly")["size"][2] + 0.16)
    else:
        size = [s * 1.15 for s in size]
    return r3(centre), r3(size)


def faces(head, face_parts, hair):
    """The ordinary face and the boss face, both riding on the head."""
    thin_z = -0.014  # the face sinks with the thinning head
    face_shape = []
    for p in face_parts:
        x = p["position"][0]
        if p["name"] == "Mouth":  # opens: the slapping shout and the drained gasp
            face_shape.append({"path": "Mouth", "offset": [0, -0.01, thin_z], "scale": [0.8, 4, 1]})
        else:  # squeezed shut
            face_shape.append({"path": p["name"], "offset": r3([-0.14 * x, 0.005, thin_z]), "scale": [1.15, 0.35, 1]})
    face = {
        "name": "Face",
        "components": [{"type": "BlendShapeMesh", "shapes": [{"name": "ThinSlap", "parts": face_shape}]}],
        "parts": face_parts,
    }
    boss_parts = [
        {"name": "EyeL", "shape": "sphere", "color": "#ff3b2f", "material": "Emissive", "position": [0.05, 0.15, 0.112], "size": [0.04, 0.03, 0.02]},
        {"name": "EyeR", "shape": "sphere", "color": "#ff3b2f", "material": "Emissive", "position": [-0.05, 0.15, 0.112], "size": [0.04, 0.03, 0.02]},
        {"name": "BrowL", "shape": "box", "color": hair, "position": [0.052, 0.182, 0.114], "size": [0.065, 0.018, 0.02]},
        {"name": "BrowR", "shape": "box", "color": hair, "position": [-0.052, 0.182, 0.114], "size": [0.065, 0.018, 0.02]},
        {"name": "Mouth", "shape": "box", "color": "#5a1d18", "position": [0, 0.055, 0.113], "size": [0.07, 0.014, 0.01]},
    ]
    boss_thin = [{"path": p["name"], "offset": r3([-0.14 * p["position"][0], 0, thin_z]), "scale": 1} for p in boss_parts]
    boss_thin[-1]["scale"] = [0.8, 3, 1]
    boss_look = [
        {"path": "BrowL", "offset": [-0.008, -0.018, 0.004], "scale": [1.2, 1.6, 1]},
        {"path": "BrowR", "offset": [0.008, -0.018, 0.004], "scale": [1.2, 1.6, 1]},
        {"path": "EyeL", "scale": [1, 0.6, 1]},
        {"path": "EyeR", "scale": [1, 0.6, 1]},
        {"path": "Mouth", "offset": [0, -0.006, 0], "scale": [1.5, 1.4, 1]},
    ]
    boss = {
        "name": "BossFace",
        "active": False,
        "components": [{"type": "BlendShapeMesh", "shapes": [{"name": "Thin", "parts": boss_thin},
                                                            {"name": "Boss", "parts": boss_look}]}],
        "parts": boss_parts,
    }
    return face, boss


def rig(root):
    bones = bones_of(root)
    strip(root, bones)
    head = bones["Head"][0]
    skin = part(head, "Head")["color"]
    hair = next((p["color"] for p in head["parts"] if p["name"] == "Hair"), "#2a211c")

    face_parts = [p for p in head["parts"] if p["name"] in FACE_PARTS]
    head["parts"] = [p for p in head["parts"] if p["name"] not in FACE_PARTS]
    face, boss = faces(head, face_parts, hair)

    skin_draws, body_draws, skin_thin, body_thin = [], [], [], []
    for node, path in bones.values():
        for p in node.get("parts", []):
            is_skin = p["color"].lower() == skin.lower()
            (skin_draws if is_skin else body_draws).append(f"../{path}/{p['name']}")
            if p["name"] in THIN:
                delta = {"path": f"../{path}/{p['name']}", "scale": THIN[p["name"]]}
                if p["name"] == "Belly":
                    delta["offset"] = [0, 0, -0.06]
                (skin_thin if is_skin else body_thin).append(delta)

    for name, (node, _) in bones.items():
        mass, connected, axis, limits = BONES[name]
        centre, size = collider(name, node)
        components = [{"type": "Rigidbody", "isKinematic": True, "mass": mass},
                      {"type": "BoxCollider", "center": r3(centre), "size": r3(size)}]
        if connected:
            components.append({"type": "CharacterJoint", "connectedBody": connected, "anchor": [0, 0, 0],
                               "axis": axis, "swingLimit": limits[0], "twistLimit": limits[1]})
        node["components"] = components
        bite_centre, bite_size = bite_box(name, node)
        children = node.get("children", [])
        if name == "Head":
            children = [face, boss] + children
        children.append({"name": "BiteTarget", "tag": "BiteTarget", "layer": BITE_LAYER,
                         "components": [{"type": "BoxCollider", "center": bite_centre, "size": bite_size,
                                         "isTrigger": True}]})
        node["children"] = children

    root["children"] += [
        {"name": "BodyMesh", "components": [{"type": "BlendShapeMesh", "draws": body_draws,
                                             "shapes": [{"name": "Thin", "parts": body_thin}]}]},
        {"name": "SkinMesh", "components": [{"type": "BlendShapeMesh", "color": skin, "draws": skin_draws,
                                             "shapes": [{"name": "Thin", "parts": skin_thin}]}]},
        {"name": "Floor", "_note": "what the rag doll falls on: the road at the character's feet",
         "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10]}]},
    ]
    root["components"].append({"type": "CharacterAnimation", "animator": "", "bodyRenderer": "BodyMesh",
                               "bodySkinRenderer": "SkinMesh", "faceRenderer": "Body/Spine/Head/Face",
                               "bossFaceRenderer": "Body/Spine/Head/BossFace"})
    return root


def main():
    for name in sorted(os.listdir(ROOT)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(ROOT, name)
        with open(path) as f:
            root = json.load(f)
        with open(path, "w") as f:
            f.write(dumps(rig(root)) + "\n")


if __name__ == "__main__":
    main()
