#!/usr/bin/env python3
"""Writes content/Backgrounds/001.json ... 003.json: the scenery of the three areas.

The scenery runs the whole length of the longest course (about 1,800 metres and the view past its
goal). The stages' roads wander up to 20 metres from x = 0 in the later areas and carry their own
roadside (fence, hedges, pavements and lamps), so anything that stands up keeps clear of |x| < 22;
flat things (grass patches, fields, flowers) may lie anywhere, under the road's surface where it
passes over them. Run it after changing a look:
    scripts/make-backgrounds.py       # writes content/Backgrounds/
It is deterministic: the same script always gives the same files.
"""
import os
import random

from content_json import dumps

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Backgrounds")

Z0, Z1 = -80.0, 1960.0   # the span of the scenery along the course
CLEAR = 22.0             # nothing that stands up is nearer the course line than this
GROUND_TOP = -0.55       # the ground's top, below the road


def r3(v):
    return [round(c, 3) for c in v] if isinstance(v, (list, tuple)) else round(v, 3)


def part(name, shape, color, position, size, rotation=None, material=None):
    p = {"name": name, "shape": shape, "color": color, "position": r3(position), "size": r3(size)}
    if rotation:
        p["rotation"] = r3(rotation)
    if material:
        p["material"] = material
    return p


def node(name, position, parts, rotation=None):
    n = {"name": name, "position": r3(position)}
    if rotation:
        n["rotation"] = r3(rotation)
    n["parts"] = parts
    return n


def ground(color, name="Grass"):
    return {"name": "Ground", "parts": [
        part(name, "box", color, [0, GROUND_TOP - 0.5, (Z0 + Z1) / 2], [800, 1, Z1 - Z0 + 300], material="Ground")]}


def side_x(rng, near, far):
    return rng.choice([-1, 1]) * rng.uniform(near, far)


def patches(rng, count, colors, near=8, far=90, rmin=4, rmax=14):
    out = []
    for i in range(count):
        r = rng.uniform(rmin, rmax)
        out.append(part(f"Patch{i:03d}", "cylinder", rng.choice(colors),
                        [side_x(rng, near, far), GROUND_TOP + 0.01, rng.uniform(Z0, Z1)], [r * 1.6, 0.02, r]))
    return {"name": "Patches", "parts": out}


def meadow():
    rng = random.Random(1)
    children = [ground("#66994a"), patches(rng, 140, ["#5a8c42", "#78a957", "#6b9f4c"])]

    flowers = []
    for c in range(60):
        cx, cz = side_x(rng, 9, 60), rng.uniform(Z0, Z1)
        color = rng.choice(["#f07aa0", "#ffe066", "#ffffff", "#c58af0"])
        for j in range(4):
            flowers.append(part(f"Flower{c:02d}_{j}", "sphere", color,
                                [cx + rng.uniform(-1.5, 1.5), GROUND_TOP + 0.1, cz + rng.uniform(-1.5, 1.5)],
                                [0.45, 0.3, 0.45]))
    children.append({"name": "Flowers", "parts": flowers})

    trees = []
    z, i = Z0, 0
    while z < Z1:
        for sign in (-1, 1):
            if rng.random() < 0.25:
                continue
            x = sign * rng.uniform(CLEAR + 2, 60)
            h = rng.uniform(6, 10)
            crown = rng.choice(["#3f8a3a", "#4f9e3f", "#5aa845", "#468f35"])
            trees.append(node(f"Tree{i:03d}", [x, GROUND_TOP, z + rng.uniform(-4, 4)], [
                part("Trunk", "cylinder", "#7a5230", [0, h * 0.22, 0], [0.55, h * 0.44, 0.55]),
                part("Crown", "sphere", crown, [0, h * 0.62, 0], [h * 0.55, h * 0.55, h * 0.55]),
                part("CrownTop", "sphere", crown, [h * 0.08, h * 0.85, h * 0.05], [h * 0.36, h * 0.34, h * 0.36]),
            ]))
            i += 1
        z += 11
    children.append({"name": "Trees", "children": trees})

    bushes = [part(f"Bush{i:03d}", "sphere", rng.choice(["#4e9a3c", "#5fae48"]),
                   [side_x(rng, CLEAR, CLEAR + 10), GROUND_TOP + 0.4, rng.uniform(Z0, Z1)],
                   [rng.uniform(2, 3.5), rng.uniform(1.4, 2.2), rng.uniform(2, 3.5)]) for i in range(120)]
    children.append({"name": "Bushes", "parts": bushes})

    hills = []
    for i, z in enumerate(range(int(Z0), int(Z1) + 200, 55)):
        for sign in (-1, 1):
            hills.append(part(f"Hill{i:02d}{'LR'[sign > 0]}", "sphere", rng.choice(["#6aa04e", "#78ad58", "#5f9446"]),
                              [sign * rng.uniform(85, 170), GROUND_TOP, z + rng.uniform(-20, 20)],
                              [rng.uniform(70, 120), rng.uniform(28, 50), rng.uniform(60, 100)]))
    children.append({"name": "Hills", "parts": hills})

    clouds = []
    for i, z in enumerate(range(int(Z0) + 60, int(Z1) + 400, 48)):
        x, y = rng.uniform(-130, 130), rng.uniform(48, 72)
        s = rng.uniform(0.8, 1.5)
        clouds.append(node(f"Cloud{i:02d}", [x, y, z], [
            part("Puff", "sphere", "#ffffff", [0, 0, 0], [14 * s, 6 * s, 8 * s]),
            part("PuffLeft", "sphere", "#f4f8ff", [-6 * s, -1 * s, 1], [9 * s, 5 * s, 6 * s]),
            part("PuffRight", "sphere", "#f4f8ff", [6 * s, -1 * s, 0], [10 * s, 5 * s, 7 * s]),
        ]))
    children.append({"name": "Clouds", "children": clouds})
    return {"_note": "A green meadow by day: grass patches and flowers, round trees and bushes beyond the "
                     "roadside fence, rolling hills and clouds. Written by scripts/make-backgrounds.py.",
            "name": "Background", "children": children}


def farm():
    rng = random.Random(2)
    children = [ground("#8a9a4a", "Soil")]
    crops = ["#d9b25a", "#86a34a", "#8c6b4a", "#c8c27a", "#d9b25a"]
    fields, hay = [], []
    for sign in (-1, 1):
        for col, (cx, w) in enumerate(((26, 34), (61, 34), (96, 34))):
            z = Z0
            while z < Z1 + 150:
                length = rng.uniform(45, 75)
                color = rng.choice(crops)
                name = f"Field{'LR'[sign > 0]}{col}_{len(fields):03d}"
                fields.append(part(name, "box", color, [sign * cx, GROUND_TOP + 0.15, z + length / 2],
                                   [w - 1.5, 0.3, length - 1.5]))
                if color == "#d9b25a" and col < 2:
                    for _ in range(rng.randint(2, 4)):
                        x = sign * rng.uniform(max(cx - w / 2 + 2, CLEAR), cx + w / 2 - 2)
                        hay.append(part(f"Hay{len(hay):03d}", "cylinder", "#e3c26b",
                                        [x, GROUND_TOP + 1.0, z + rng.uniform(4, length - 4)], [1.9, 1.6, 1.9],
                                        rotation=[0, rng.uniform(0, 180), 90]))
                z += length
    children.append({"name": "Fields", "parts": fields})
    children.append({"name": "Hay", "parts": hay})

    poplars = []
    for sign in (-1, 1):
        for x in (CLEAR + 1.5, 43.5):
            z = Z0
            while z < Z1:
                if rng.random() < 0.7:
                    h = rng.uniform(9, 13)
                    poplars.append(node(f"Poplar{len(poplars):03d}", [sign * x, GROUND_TOP, z], [
                        part("Trunk", "cylinder", "#5b4030", [0, 1.0, 0], [0.45, 2.0, 0.45]),
                        part("Crown", "capsule", rng.choice(["#556b2f", "#61783a", "#4b6229"]), [0, h * 0.55, 0],
                             [h * 0.2, h * 0.85, h * 0.2]),
                    ]))
                z += rng.uniform(10, 16)
    children.append({"name": "Poplars", "children": poplars})

    barns = []
    for i, z in enumerate(range(40, int(Z1), 170)):
        sign = 1 if i % 2 else -1
        barns.append(node(f"Barn{i:02d}", [sign * rng.uniform(32, 40), GROUND_TOP, z], [
            part("Walls", "box", "#a8322b", [0, 3, 0], [8, 6, 12]),
            part("RoofLeft", "box", "#4a3b35", [-2.2, 7.2, 0], [5.2, 0.3, 12.6], rotation=[0, 0, 35]),
            part("RoofRight", "box", "#4a3b35", [2.2, 7.2, 0], [5.2, 0.3, 12.6], rotation=[0, 0, -35]),
            part("Door", "box", "#f0e6d2", [-sign * 4.02, 2, 0], [0.1, 4, 3]),
            part("Silo", "cylinder", "#b9b9b4", [0, 5, 9], [4, 10, 4]),
            part("SiloTop", "sphere", "#8e8e8a", [0, 10, 9], [4, 3, 4]),
        ], rotation=[0, rng.uniform(-15, 15), 0]))
    children.append({"name": "Barns", "children": barns})

    mills = []
    for i, z in enumerate(range(150, int(Z1) + 200, 380)):
        sign = -1 if i % 2 else 1
        blades = [part(f"Blade{b}", "box", "#f3ead8", [0, 16, -3.3], [0.9, 13, 0.2], rotation=[0, 0, 45 + 90 * b])
                  for b in range(2)]
        mills.append(node(f"Windmill{i}", [sign * rng.uniform(75, 110), GROUND_TOP, z], [
            part("Tower", "cone", "#efe3cf", [0, 8, 0], [6, 16, 6]),
            part("Cap", "sphere", "#6b4d3a", [0, 16, 0], [3.2, 2.6, 3.2]),
            part("Hub", "sphere", "#6b4d3a", [0, 16, -2.9], [1.2, 1.2, 1.2]),
        ] + blades))
    children.append({"name": "Windmills", "children": mills})
    return {"_note": "Farmland at dusk: fields of wheat, greens and ploughed earth, hay bales, rows of poplars, "
                     "red barns with silos and windmills far off. Written by scripts/make-backgrounds.py.",
            "name": "Background", "children": children}


def suburb():
    rng = random.Random(3)
    children = [ground("#3c5a40", "Lawn"), patches(rng, 90, ["#34503a", "#466a48"], near=8, far=70)]

    houses = []
    for sign in (-1, 1):
        z = Z0 + rng.uniform(0, 10)
        while z < Z1:
            w, h, d = rng.uniform(8, 11), rng.uniform(4.5, 6), rng.uniform(7, 9)
            walls = rng.choice(["#d8c7a1", "#a9b4c2", "#b7a3a0", "#c9b08f", "#9fb3a3"])
            roof = rng.choice(["#3e4a5c", "#4b4b4b", "#5a3b3b"])
            parts = [
                part("Walls", "box", walls, [0, h / 2, 0], [w, h, d]),
                part("Roof", "cone", roof, [0, h + 1.4, 0], [w * 1.3, 2.8, d * 1.3]),
                part("Door", "box", "#4a3426", [0, 1.1, d / 2 + 0.02], [1.1, 2.2, 0.1]),
                part("Chimney", "box", "#6a4a3a", [w * 0.3, h + 2.0, -d * 0.15], [0.7, 2.0, 0.7]),
            ]
            for k, wx in enumerate((-w * 0.3, w * 0.3)):
                for row, wy in enumerate((1.5, h - 1.2) if h > 5.2 else (h * 0.55,)):
                    lit = rng.random() < 0.65
                    parts.append(part(f"Window{k}{row}", "box", "#ffd27a" if lit else "#2b3350",
                                      [wx, wy, d / 2 + 0.02], [1.2, 1.1, 0.1], material="Emissive" if lit else None))
            houses.append(node(f"House{len(houses):03d}", [sign * (CLEAR + 3 + d / 2 + rng.uniform(0, 3)), GROUND_TOP, z],
                               parts, rotation=[0, -90 * sign, 0]))
            z += w + rng.uniform(5, 10)
    children.append({"name": "Houses", "children": houses})

    pines = []
    for i in range(170):
        x, z, h = side_x(rng, CLEAR + 14, 75), rng.uniform(Z0, Z1), rng.uniform(6, 11)
        pines.append(node(f"Pine{i:03d}", [x, GROUND_TOP, z], [
            part("Trunk", "cylinder", "#3d2b1f", [0, h * 0.1, 0], [0.5, h * 0.2, 0.5]),
            part("Lower", "cone", "#24523c", [0, h * 0.38, 0], [h * 0.42, h * 0.5, h * 0.42]),
            part("Upper", "cone", "#2c6047", [0, h * 0.7, 0], [h * 0.3, h * 0.42, h * 0.3]),
        ]))
    children.append({"name": "Pines", "children": pines})

    return {"_note": "A quiet suburb at night: houses with lit windows along the street and pines behind them "
                     "(the night haze would hide a moon or stars, so the sky is the lighting's). Written by scripts/make-backgrounds.py.",
            "name": "Background", "children": children}



def main():
    os.makedirs(ROOT, exist_ok=True)
    for n, build in enumerate((meadow, farm, suburb), start=1):
        with open(os.path.join(ROOT, f"{n:03d}.json"), "w") as f:
            f.write(dumps(build()) + "\n")


if __name__ == "__main__":
    main()
