#!/usr/bin/env python3
"""Writes the skin models content/Skins/<Name>.json (and the clips of the skins that do not fly on
wings, content/Animations/<Name>/) from the short descriptions below.

Default, Gold and Bat are drawn by hand; every other skin is built here, so that they share one rig:
a "Body" node with "Head", "Head/Proboscis", "WingL" and "WingR" below it, which is what the
mosquito's Fly and Bite clips move. Two kinds:
    dressed   the default mosquito (read from content/Skins/Default.json) wearing something, recoloured
    creature  its own body on the same rig; the machines (Ufo, Airplane, Syringe) get their own clips
Every model has the states Fly (looping, the one it starts in) and Bite.
    scripts/make-skins.py        # writes content/Skins/ and content/Animations/<Name>/
"""
import copy
import json
import os

from content_json import dumps

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MOSQUITO = ("Animations/Mosquito/Fly", "Animations/Mosquito/Bite")
# The bottom-bite skins on the mosquito's rig: the finale turns them nose up, so their bite keeps the
# body level (the mosquito's own bite pitches it nose down) and reaches out with the underside.
BELLY = ("Animations/Mosquito/Fly", "Animations/Mosquito/BellyBite")


def part(shape, name, color, pos=(0, 0, 0), size=0.1, rot=None, material=None):
    p = {"shape": shape, "name": name, "color": color}
    if material:
        p["material"] = material
    if any(pos):
        p["position"] = list(pos)
    if rot:
        p["rotation"] = list(rot)
    p["size"] = list(size) if isinstance(size, (list, tuple)) else size
    return p


def mirrored(shape, name, color, pos, size, rot=None, material=None):
    """A left and right pair: the right one is the left mirrored across x."""
    x, y, z = pos
    rr = None if rot is None else [rot[0], -rot[1], -rot[2]]
    return [part(shape, name + "L", color, (x, y, z), size, rot, material),
            part(shape, name + "R", color, (-x, y, z), size, rr, material)]


def node(name, parts=(), children=(), pos=None, rot=None, scale=None):
    n = {"name": name}
    if pos:
        n["position"] = list(pos)
    if rot:
        n["rotation"] = list(rot)
    if scale:
        n["scale"] = scale
    if parts:
        n["parts"] = list(parts)
    if children:
        n["children"] = list(children)
    return n


def wings(blade_l, blade_r, hinge=(0.04, 0.07, 0.03)):
    """WingL and WingR at their hinges, each with its own parts (left reaches out along -x)."""
    x, y, z = hinge
    return [node("WingL", blade_l, pos=(-x, y, z)), node("WingR", blade_r, pos=(x, y, z))]


def wing_pair(shape, color, size, offset, material=None, rot=None, name="Blade"):
    ox, oy, oz = offset
    rr = None if rot is None else [rot[0], -rot[1], -rot[2]]
    return ([part(shape, name, color, (-ox, oy, oz), size, rot, material)],
            [part(shape, name, color, (ox, oy, oz), size, rr, material)])


def model(name, note, children, clips=MOSQUITO):
    return {"_note": note, "name": name,
            "components": [{"type": "Animator", "states": [{"name": "Fly", "clip": clips[0]},
                                                            {"name": "Bite", "clip": clips[1]}]}],
            "children": children}


# --- dressed mosquitoes -------------------------------------------------------------------------

def find(n, path):
    for step in path.split("/"):
        n = next(c for c in n["children"] if c["name"] == step)
    return n


def dressed(name, note, colors, extra):
    """The default mosquito with its parts recoloured by name (colors: part name -> colour) and extra
    parts added to nodes (extra: node path -> parts)."""
    m = copy.deepcopy(DEFAULT)
    m["_note"], m["name"] = note, name

    def recolor(n):
        for p in n.get("parts", []):
            if p["name"] in colors:
                p["color"] = colors[p["name"]]
        for c in n.get("children", []):
            recolor(c)
    recolor(m)
    for path, parts in extra.items():
        find(m, path).setdefault("parts", []).extend(parts)
    return m


def skins_dressed():
    out = []
    out.append(dressed("Glass", "A studious blue mosquito in big round glasses: thick white frames and pale blue "
                       "lenses over its eyes, the arms back over its head.",
                       {"Thorax": "#2f5da8", "Segments": "#27497f", "Skull": "#2f5da8", "Scutum": "#5b86c9"},
                       {"Body/Head": [*mirrored("cylinder", "Frame", "#ffffff", (-0.045, 0.02, 0.05), (0.085, 0.014, 0.085), (90, 0, 0)),
                                      *mirrored("cylinder", "Lens", "#bfe8ff", (-0.045, 0.02, 0.057), (0.065, 0.006, 0.065), (90, 0, 0), "Emissive"),
                                      part("box", "Bridge", "#ffffff", (0, 0.025, 0.057), (0.03, 0.014, 0.012)),
                                      *mirrored("box", "Arm", "#ffffff", (-0.085, 0.02, 0.0), (0.014, 0.014, 0.11))]}))
    out.append(dressed("Hat", "The mosquito in a tall black top hat with a red band, tipped a little back.", {},
                       {"Body/Head": [part("cylinder", "Brim", "#1b1b22", (0, 0.05, -0.005), (0.16, 0.012, 0.16), (-10, 0, 0)),
                                      part("cylinder", "Crown", "#1b1b22", (0, 0.105, -0.015), (0.1, 0.11, 0.1), (-10, 0, 0)),
                                      part("cylinder", "Band", "#d0302a", (0, 0.07, -0.008), (0.104, 0.025, 0.104), (-10, 0, 0))]}))
    out.append(dressed("Swim", "The mosquito in a striped swim ring round its waist, red and white, with green flippers.",
                       {"FrontL": "#3a8f4a", "FrontR": "#3a8f4a"},
                       {"Body": [part("capsule", f"Ring{i}", "#f03a3a" if i % 2 == 0 else "#ffffff",
                                      (0.1 * [1, 0.7, 0, -0.7, -1, -0.7, 0, 0.7][i], -0.01, 0.0 + 0.1 * [0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7][i]),
                                      (0.06, 0.1, 0.06), (90, [90, 45, 0, -45, 90, 45, 0, -45][i], 0)) for i in range(8)],
                        "Body/Legs": [*mirrored("box", "Flipper", "#3fcf5a", (-0.1, -0.2, -0.15), (0.05, 0.012, 0.08))]}))
    out.append(dressed("Rabbit", "A brown mosquito with long white rabbit ears, pink inside, a round white tail and a pink nose.",
                       {"Thorax": "#8f7466", "Segments": "#806658", "Skull": "#9c8274", "Scutum": "#b09484"},
                       {"Body/Head": [*mirrored("capsule", "Ear", "#f7f4f2", (-0.03, 0.12, -0.02), (0.04, 0.16, 0.02), (-15, 0, 12)),
                                      *mirrored("capsule", "EarInside", "#ff9fc2", (-0.03, 0.12, -0.01), (0.022, 0.12, 0.01), (-15, 0, 12)),
                                      part("sphere", "Nose", "#ff7aa8", (0, -0.005, 0.05), 0.025)],
                        "Body/Abdomen": [part("sphere", "Tail", "#ffffff", (0, 0.02, -0.3), 0.08)]}))
    out.append(dressed("Ribbon", "The mosquito in pink with a big pink bow on its head and a pink sash.",
                       {"Thorax": "#c2487c", "Segments": "#9e3a66", "Skull": "#c2487c"},
                       {"Body/Head": [*mirrored("cone", "Loop", "#ff4f9a", (-0.045, 0.07, -0.01), (0.07, 0.07, 0.035), (0, 0, 90)),
                                      part("sphere", "Knot", "#ff86ba", (0, 0.07, -0.01), 0.035)],
                        "Body": [part("cylinder", "Sash", "#ff86ba", (0, 0, 0.04), (0.155, 0.03, 0.185))]}))
    out.append(dressed("Football", "The mosquito in a football kit: a white body with black patches, "
                       "and a black-and-white ball held in its legs.",
                       {"Thorax": "#f4f4f4", "Segments": "#f4f4f4", "Stripe1": "#151515", "Stripe2": "#151515",
                        "Stripe3": "#151515", "Scutum": "#151515"},
                       {"Body/Legs": [part("sphere", "Ball", "#fafafa", (0, -0.14, -0.02), 0.13),
                                      part("sphere", "PatchTop", "#111111", (0, -0.078, -0.02), (0.045, 0.012, 0.045)),
                                      part("sphere", "PatchFront", "#111111", (0, -0.14, 0.043), (0.045, 0.045, 0.012)),
                                      part("sphere", "PatchBack", "#111111", (0, -0.14, -0.083), (0.045, 0.045, 0.012)),
                                      *mirrored("sphere", "Patch", "#111111", (-0.063, -0.14, -0.02), (0.012, 0.045, 0.045))]}))
    out.append(dressed("Funny", "The mosquito with a funny face: huge googly eyes, a red clown nose, "
                       "a wide grin and a lime-green body striped orange.",
                       {"Thorax": "#6cc832", "Segments": "#6cc832", "Skull": "#6cc832", "Stripe1": "#ff5a1f",
                        "Stripe2": "#ff5a1f", "Stripe3": "#ff5a1f"},
                       {"Body/Head": [*mirrored("sphere", "Googly", "#ffffff", (-0.035, 0.045, 0.03), 0.065),
                                      *mirrored("sphere", "Pupil", "#101010", (-0.03, 0.04, 0.062), 0.028),
                                      part("sphere", "ClownNose", "#ff2020", (0, 0.0, 0.06), 0.04),
                                      part("capsule", "Grin", "#8a0f1a", (0, -0.03, 0.045), (0.02, 0.08, 0.015), (0, 0, 90))]}))
    return out


# --- creatures on the mosquito's rig ------------------------------------------------------------

def creature(name, note, body_parts, head_parts, needle, blades, legs=(), extra_children=(), scale=1.2, clips=MOSQUITO,
             hinge=(0.04, 0.07, 0.03)):
    head = node("Head", head_parts, [node("Proboscis", needle, pos=(0, -0.015, 0.05), rot=(75, 0, 0))], pos=(0, 0.015, 0.16))
    children = [head, *wings(*blades, hinge=hinge), *extra_children]
    if legs:
        children.append(node("Legs", legs, pos=(0, -0.04, 0.04)))
    return model(name, note, [node("Body", body_parts, children, scale=scale)], clips)


def skins_creatures():
    out = []
    glass = [0.85, 0.92, 1.0, 0.45]
    out.append(creature("Bee", "A round bumblebee: a yellow body with wide black bands, a stinger at the tail, "
                        "black eyes and antennae, small glassy wings. A bottom-bite skin: its stinger goes first.",
                        [part("sphere", "Thorax", "#2a2218", (0, 0, 0.03), (0.16, 0.15, 0.16)),
                         part("sphere", "Abdomen", "#ffc61a", (0, 0, -0.12), (0.2, 0.19, 0.26)),
                         part("cylinder", "Band1", "#1a1510", (0, 0, -0.08), (0.195, 0.04, 0.185), (90, 0, 0)),
                         part("cylinder", "Band2", "#1a1510", (0, 0, -0.16), (0.18, 0.04, 0.17), (90, 0, 0)),
                         part("cone", "Stinger", "#1a1510", (0, 0, -0.27), (0.04, 0.07, 0.04), (-90, 0, 0))],
                        [part("sphere", "Skull", "#1f1a14", (0, 0, 0), (0.11, 0.1, 0.09)),
                         *mirrored("sphere", "Eye", "#050505", (-0.04, 0.01, 0.02), 0.045),
                         *mirrored("cylinder", "Antenna", "#1a1510", (-0.025, 0.06, 0.04), (0.01, 0.08, 0.01), (40, 0, 20))],
                        [part("cylinder", "Tongue", "#3a2a10", (0, 0.04, 0), (0.014, 0.08, 0.014))],
                        wing_pair("sphere", glass, (0.2, 0.008, 0.1), (0.1, 0.0, -0.03), "Glass"),
                        [*mirrored("cylinder", "Leg", "#1a1510", (-0.06, -0.06, 0.0), (0.012, 0.12, 0.012), (0, 0, -25))], clips=BELLY))
    out.append(creature("Butterfly", "A butterfly: a slim dark body with huge orange-and-black wings dotted white, "
                        "and curled antennae.",
                        [part("capsule", "Thorax", "#2b1d14", (0, 0, -0.02), (0.06, 0.28, 0.06), (90, 0, 0))],
                        [part("sphere", "Skull", "#2b1d14", (0, 0, 0), 0.07),
                         *mirrored("cylinder", "Antenna", "#2b1d14", (-0.02, 0.07, 0.05), (0.008, 0.12, 0.008), (40, 0, 20)),
                         *mirrored("sphere", "Knob", "#2b1d14", (-0.04, 0.12, 0.1), 0.02)],
                        [part("cylinder", "Tongue", "#2b1d14", (0, 0.05, 0), (0.01, 0.1, 0.01))],
                        ([part("box", "Fore", "#ff8a00", (-0.15, 0, 0.04), (0.26, 0.008, 0.2), (0, 20, 0)),
                          part("box", "Hind", "#ff6a00", (-0.11, 0, -0.12), (0.18, 0.008, 0.16), (0, -25, 0)),
                          part("box", "Edge", "#1a1a1a", (-0.27, 0.002, 0.06), (0.05, 0.008, 0.2), (0, 20, 0)),
                          part("sphere", "Spot", "#ffffff", (-0.2, 0.006, 0.06), (0.04, 0.006, 0.04))],
                         [part("box", "Fore", "#ff8a00", (0.15, 0, 0.04), (0.26, 0.008, 0.2), (0, -20, 0)),
                          part("box", "Hind", "#ff6a00", (0.11, 0, -0.12), (0.18, 0.008, 0.16), (0, 25, 0)),
                          part("box", "Edge", "#1a1a1a", (0.27, 0.002, 0.06), (0.05, 0.008, 0.2), (0, -20, 0)),
                          part("sphere", "Spot", "#ffffff", (0.2, 0.006, 0.06), (0.04, 0.006, 0.04))]),
                        hinge=(0.02, 0.03, 0.0)))
    out.append(creature("Monster", "A little monster: a round furry purple ball with one big eye, two horns, "
                        "a toothy mouth and small bat-like green wings.",
                        [part("sphere", "Fur", "#7b3fc4", (0, 0, 0), (0.26, 0.24, 0.26)),
                         part("sphere", "Belly", "#b07ae8", (0, -0.05, 0.06), (0.17, 0.14, 0.16))],
                        [part("sphere", "Eye", "#ffffff", (0, 0.04, -0.04), 0.1),
                         part("sphere", "Iris", "#2fd13a", (0, 0.045, 0.005), (0.05, 0.05, 0.02)),
                         *mirrored("cone", "Horn", "#f2e6c8", (-0.06, 0.1, -0.08), (0.04, 0.1, 0.04), (0, 0, 25)),
                         part("box", "Mouth", "#3a0f2a", (0, -0.05, -0.03), (0.1, 0.025, 0.02)),
                         *mirrored("cone", "Tooth", "#ffffff", (-0.025, -0.045, -0.018), (0.02, 0.03, 0.01), (180, 0, 0))],
                        [part("cylinder", "Tongue", "#ff5a8a", (0, 0.03, 0), (0.03, 0.06, 0.015))],
                        wing_pair("box", "#3aa04a", (0.16, 0.01, 0.1), (0.08, 0, -0.02), rot=(0, 0, 0)),
                        [*mirrored("cylinder", "Leg", "#5a2a94", (-0.06, -0.09, -0.04), (0.03, 0.08, 0.03))],
                        hinge=(0.11, 0.04, -0.02)))
    out.append(creature("Woodpecker", "A woodpecker: a black-and-white bird with a bright red crest, a long "
                        "grey beak and black wings barred white. A bottom-bite skin: it grips with its claws.",
                        [part("sphere", "Breast", "#f2f0ea", (0, 0, 0.0), (0.16, 0.16, 0.24)),
                         part("sphere", "Back", "#1c1c1c", (0, 0.03, -0.02), (0.15, 0.12, 0.24)),
                         part("box", "Tail", "#1c1c1c", (0, 0.0, -0.18), (0.08, 0.015, 0.14), (-15, 0, 0))],
                        [part("sphere", "Skull", "#1c1c1c", (0, 0.0, 0.0), 0.11),
                         part("sphere", "Crest", "#e01818", (0, 0.05, -0.02), (0.07, 0.06, 0.1)),
                         part("sphere", "Cheek", "#f2f0ea", (0, -0.02, 0.02), (0.1, 0.05, 0.07)),
                         *mirrored("sphere", "Eye", "#ffffff", (-0.045, 0.01, 0.02), 0.025)],
                        [part("cone", "Beak", "#8a8a8a", (0, 0.06, 0), (0.035, 0.12, 0.035))],
                        wing_pair("box", "#1c1c1c", (0.2, 0.012, 0.12), (0.1, 0, -0.04)),
                        [*mirrored("cone", "Claw", "#c9a14a", (-0.04, -0.08, 0.02), (0.03, 0.05, 0.03), (160, 0, 0))], clips=BELLY))
    out.append(creature("Swordfish", "A flying swordfish: a sleek blue body, white belly, a long sword of a "
                        "nose, a tall dorsal fin, a forked tail and its side fins as wings. A bottom-bite skin.",
                        [part("capsule", "Hull", "#1f5fbf", (0, 0, -0.04), (0.12, 0.36, 0.12), (90, 0, 0)),
                         part("capsule", "Belly", "#dfeaf5", (0, -0.03, -0.03), (0.09, 0.3, 0.08), (90, 0, 0)),
                         part("cone", "Dorsal", "#14408a", (0, 0.09, -0.02), (0.02, 0.12, 0.1)),
                         part("box", "TailHigh", "#14408a", (0, 0.05, -0.25), (0.015, 0.12, 0.06), (40, 0, 0)),
                         part("box", "TailLow", "#14408a", (0, -0.05, -0.25), (0.015, 0.12, 0.06), (-40, 0, 0))],
                        [part("sphere", "Skull", "#1f5fbf", (0, 0, 0), (0.1, 0.1, 0.1)),
                         *mirrored("sphere", "Eye", "#0a0a0a", (-0.045, 0.015, 0.02), 0.03)],
                        [part("cone", "Sword", "#a9b8c9", (0, 0.16, 0), (0.03, 0.32, 0.03))],
                        wing_pair("box", "#3a86e0", (0.14, 0.01, 0.08), (0.07, 0, -0.02), rot=(0, 15, 0)),
                        hinge=(0.05, -0.02, 0.05), clips=BELLY))
    out.append(creature("Reaper", "The grim reaper: a black hooded robe, a white skull with glowing red eyes, "
                        "tattered dark wings and a big scythe over its shoulder.",
                        [part("cone", "Robe", "#141018", (0, -0.04, -0.02), (0.22, 0.3, 0.22)),
                         part("cylinder", "Snath", "#6b4a2a", (0.1, 0.06, 0.0), (0.02, 0.5, 0.02), (20, 0, -10)),
                         part("box", "Blade", "#d8dde3", (0.0, 0.29, 0.07), (0.24, 0.05, 0.012), (20, 0, -10))],
                        [part("sphere", "Hood", "#1f1a24", (0, 0.01, -0.02), (0.14, 0.14, 0.14)),
                         part("sphere", "Skull", "#f2efe6", (0, 0, 0.03), (0.09, 0.09, 0.08)),
                         *mirrored("sphere", "Eye", "#ff2a2a", (-0.02, 0.01, 0.068), 0.022, material="Emissive")],
                        [part("cylinder", "Needle", "#e8e4d8", (0, 0.05, 0), (0.01, 0.1, 0.01))],
                        wing_pair("box", "#2a2430", (0.24, 0.01, 0.14), (0.12, 0, -0.04), rot=(0, 10, 0)),
                        hinge=(0.06, 0.08, -0.02)))
    return out


# --- machines, with their own clips -------------------------------------------------------------

def clip(note, length, loop, curves):
    return {"_note": note, "length": length, "loop": loop, "smooth": True, "relative": True, "curves": curves}


def spin(path, length, axis, turns=1):
    """Keys for a steady turn about one axis (in quarter turns, so that easing does not stall it)."""
    keys = []
    for i in range(4 * turns + 1):
        r = [0, 0, 0]
        r[axis] = 90 * i
        keys.append([round(length * i / (4 * turns), 4), r])
    return {"path": path, "rotation": keys}


def machines():
    models, clips = [], {}
    # A flying saucer.
    models.append(creature("Ufo", "A flying saucer: a silver disc with a ring of coloured lights and a glass "
                           "dome with a little green pilot; its rim spins as it hovers, and it bites with a beam.",
                           [part("sphere", "Disc", "#b9c2cc", (0, 0, 0), (0.36, 0.07, 0.36)),
                            part("cylinder", "Underside", "#6c7682", (0, -0.03, 0), (0.2, 0.03, 0.2))],
                           [part("sphere", "Dome", [0.6, 1.0, 0.8, 0.5], (0, 0.02, 0), (0.14, 0.12, 0.14), material="Glass"),
                            part("sphere", "Pilot", "#4fd34a", (0, 0.01, 0), 0.06)],
                           [part("cone", "Beam", [0.7, 1.0, 0.6, 0.5], (0, 0.05, 0), (0.06, 0.1, 0.06), material="Glass")],
                           ([part("sphere", "Light", "#ff3030", (-0.14, 0, 0), 0.035, material="Emissive"),
                             part("sphere", "Light2", "#30ff60", (-0.1, 0, -0.1), 0.035, material="Emissive")],
                            [part("sphere", "Light", "#ffd030", (0.14, 0, 0), 0.035, material="Emissive"),
                             part("sphere", "Light2", "#30a0ff", (0.1, 0, 0.1), 0.035, material="Emissive")]),
                           hinge=(0.03, 0.0, 0.0)))
    # The head sits on top of the disc and the beam points down under it.
    ufo_body = models[-1]["children"][0]
    ufo_body["children"][0]["position"] = [0, 0.04, 0]
    ufo_body["children"][0]["children"][0].update(position=[0, -0.08, 0], rotation=[180, 0, 0])
    clips["Ufo"] = (clip("A saucer hovering: its lights go round and it rocks a little as it bobs.", 1.0, True,
                         [spin("Body/WingL", 1.0, 1), spin("Body/WingR", 1.0, 1),
                          {"path": "Body", "position": [[0, [0, 0, 0]], [0.5, [0, 0.03, 0]], [1.0, [0, 0, 0]]],
                           "rotation": [[0, [0, 0, 4]], [0.5, [0, 0, -4]], [1.0, [0, 0, 4]]]}]),
                    clip("A saucer bites: it tilts toward what it holds and its beam grows long; it holds the last pose.",
                         0.6, False,
                         [{"path": "Body", "rotation": [[0, [0, 0, 0]], [0.35, [25, 0, 0]], [0.6, [20, 0, 0]]]},
                          {"path": "Body/Head/Proboscis", "scale": [[0, 1], [0.4, [1.4, 2.5, 1.4]], [0.6, [1.3, 2.3, 1.3]]]}]))
    # An airplane.
    models.append(creature("Airplane", "A little propeller airplane: a red fuselage, white wings with red tips, "
                           "a tail fin and a spinning propeller at its nose. A bottom-bite skin: it bites with its "
                           "landing wheels first.",
                           [part("capsule", "Fuselage", "#d42a2a", (0, 0, -0.04), (0.11, 0.36, 0.11), (90, 0, 0)),
                            part("box", "Fin", "#d42a2a", (0, 0.07, -0.2), (0.015, 0.1, 0.07)),
                            part("box", "Tailplane", "#f4f4f4", (0, 0.02, -0.2), (0.18, 0.012, 0.06)),
                            part("sphere", "Cockpit", [0.5, 0.8, 1.0, 0.6], (0, 0.05, 0.02), (0.06, 0.05, 0.09), material="Glass")],
                           [part("cone", "Spinner", "#f4f4f4", (0, 0, 0.03), (0.05, 0.05, 0.05), (90, 0, 0))],
                           [part("box", "Blade", "#333333", (0, 0.0, 0), (0.02, 0.2, 0.01), (-75, 0, 0))],
                           ([part("box", "Wing", "#f4f4f4", (-0.13, 0, 0), (0.26, 0.015, 0.08)),
                             part("box", "Tip", "#d42a2a", (-0.25, 0.001, 0), (0.04, 0.017, 0.08))],
                            [part("box", "Wing", "#f4f4f4", (0.13, 0, 0), (0.26, 0.015, 0.08)),
                             part("box", "Tip", "#d42a2a", (0.25, 0.001, 0), (0.04, 0.017, 0.08))]),
                           [*mirrored("cylinder", "Wheel", "#1a1a1a", (-0.05, -0.05, 0.0), (0.04, 0.015, 0.04), (0, 0, 90))],
                           hinge=(0.05, -0.01, 0.0)))
    plane = models[-1]["children"][0]
    plane["children"][0]["position"] = [0, 0, 0.16]
    plane["children"][0]["children"][0].update(position=[0, 0, 0.06], rotation=[0, 0, 0])
    plane["children"][0]["children"][0]["parts"][0]["rotation"] = [0, 0, 0]
    clips["Airplane"] = (clip("An airplane flying: the propeller spins, the plane banks gently from side to side.", 1.0, True,
                              [spin("Body/Head/Proboscis", 1.0, 2, turns=4),
                               {"path": "Body", "rotation": [[0, [0, 0, -8]], [0.5, [0, 0, 8]], [1.0, [0, 0, -8]]]}]),
                         clip("An airplane bites: it lets its wheels down to meet what it holds (the finale turns "
                              "it nose up), levels out and tips its wings forward; it holds the last pose.", 0.6, False,
                              [{"path": "Body", "rotation": [[0, [0, 0, 0]], [0.6, [0, 0, 0]]]},
                               {"path": "Body/Legs", "position": [[0, [0, 0, 0]], [0.35, [0, -0.04, 0]]]},
                               {"path": "Body/WingL", "rotation": [[0, [0, 0, 0]], [0.3, [0, 0, -12]]]},
                               {"path": "Body/WingR", "rotation": [[0, [0, 0, 0]], [0.3, [0, 0, 12]]]}]))
    # A syringe.
    models.append(creature("Syringe", "A flying syringe: a clear barrel of red, a white plunger behind, a long "
                           "silver needle in front and little white wings. A bottom-bite skin: it stabs as it lands.",
                           [part("cylinder", "Barrel", [0.9, 0.95, 1.0, 0.3], (0, 0, -0.02), (0.1, 0.3, 0.1), (90, 0, 0), "Glass"),
                            part("cylinder", "Dose", "#e0182a", (0, 0, 0.0), (0.09, 0.26, 0.09), (90, 0, 0), "Emissive"),
                            part("cylinder", "Flange", "#f4f4f4", (0, 0, -0.17), (0.18, 0.015, 0.06), (90, 0, 0))],
                           [part("cone", "Hub", "#e6e6e6", (0, 0, -0.02), (0.06, 0.06, 0.06), (90, 0, 0))],
                           [part("cylinder", "Needle", "#c8ccd2", (0, 0.12, 0), (0.012, 0.24, 0.012))],
                           wing_pair("sphere", "#ffffff", (0.18, 0.008, 0.08), (0.09, 0, -0.02)),
                           extra_children=[node("Plunger", [part("cylinder", "Rod", "#f4f4f4", (0, 0, -0.04), (0.03, 0.12, 0.03), (90, 0, 0)),
                                                            part("cylinder", "Thumb", "#f4f4f4", (0, 0, -0.1), (0.09, 0.015, 0.09), (90, 0, 0))],
                                                pos=(0, 0, -0.15))],
                           hinge=(0.04, 0.05, 0.0), scale=1.45))
    syr = models[-1]["children"][0]
    syr["children"][0]["position"] = [0, 0, 0.15]
    syr["children"][0]["children"][0].update(position=[0, 0, 0.02], rotation=[90, 0, 0])
    clips["Syringe"] = (clip("A syringe flying: quick wing beats and the plunger bobbing.", 0.5, True,
                             [{"path": "Body/WingL", "rotation": [[0, [0, 0, -35]], [0.125, [0, 0, 25]], [0.25, [0, 0, -35]], [0.375, [0, 0, 25]], [0.5, [0, 0, -35]]]},
                              {"path": "Body/WingR", "rotation": [[0, [0, 0, 35]], [0.125, [0, 0, -25]], [0.25, [0, 0, 35]], [0.375, [0, 0, -25]], [0.5, [0, 0, 35]]]},
                              {"path": "Body/Plunger", "position": [[0, [0, 0, 0]], [0.25, [0, 0, -0.02]], [0.5, [0, 0, 0]]]}]),
                        clip("A syringe bites: it pushes the plunger home and folds its wings (the finale turns it "
                             "nose up, underside first); it holds the last pose.", 0.6, False,
                             [{"path": "Body/Plunger", "position": [[0, [0, 0, 0]], [0.5, [0, 0, 0.1]]]},
                              {"path": "Body/WingL", "rotation": [[0, [0, 0, 0]], [0.3, [0, -35, -10]]]},
                              {"path": "Body/WingR", "rotation": [[0, [0, 0, 0]], [0.3, [0, 35, 10]]]}]))
    for m in models:
        n = m["name"]
        m["components"][0]["states"] = [{"name": "Fly", "clip": f"Animations/{n}/Fly"},
                                        {"name": "Bite", "clip": f"Animations/{n}/Bite"}]
    return models, clips


def belly_bite():
    return clip("A bottom-bite unit bites: its body stays level (the finale turns it nose up), its wings fold "
                "forward round what it holds and its head and mouthpart tuck down toward it; it holds the last pose.",
                0.6, False,
                [{"path": "Body/WingL", "rotation": [[0, [0, 0, 0]], [0.35, [0, 50, -15]], [0.6, [0, 45, -12]]]},
                 {"path": "Body/WingR", "rotation": [[0, [0, 0, 0]], [0.35, [0, -50, 15]], [0.6, [0, -45, 12]]]},
                 {"path": "Body/Head", "rotation": [[0, [0, 0, 0]], [0.35, [25, 0, 0]], [0.6, [20, 0, 0]]]},
                 {"path": "Body/Head/Proboscis", "scale": [[0, 1], [0.4, [1, 1.3, 1]]]}])


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")


with open(os.path.join(CONTENT, "Skins", "Default.json")) as f:
    DEFAULT = json.load(f)

if __name__ == "__main__":
    made, clips = machines()
    for m in skins_dressed() + skins_creatures() + made:
        write(os.path.join(CONTENT, "Skins", m["name"] + ".json"), m)
    write(os.path.join(CONTENT, BELLY[1] + ".json"), belly_bite())
    for name, (fly, bite) in clips.items():
        write(os.path.join(CONTENT, "Animations", name, "Fly.json"), fly)
        write(os.path.join(CONTENT, "Animations", name, "Bite.json"), bite)
