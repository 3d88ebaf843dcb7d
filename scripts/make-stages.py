#!/usr/bin/env python3
"""Writes content/Stages/001.json ... 050.json from the stage designs below.

The stages are data; this script is how the designers keep fifty of them consistent: one line of
design per stage (its length, curves and the run of events along it), turned into the course path,
gates, drops and hazards of the template format (content/README.md). Run it after changing a design:
    scripts/make-stages.py            # writes content/Stages/
    scripts/make-stages.py DIR        # writes them into DIR instead (to try a design)
It is deterministic: the same designs always give the same files.
"""
import math
import os
import random
import sys

from content_json import dumps

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Stages")

AREA = 5          # levels per area: index 2 is the bonus level, index 4 the boss level
LANE = 2.6        # x of the left and right lanes of a gate pair (the steering range is +-5)
GATE_W, GATE_H, GATE_D = 4.6, 4.0, 0.6
ROAD_W = 12.0
STAGES = 50       # AppConst's levelMax: the levels after it play these again
BACKGROUNDS = 3   # the areas' scenery repeats after three: meadow by day, farm at dusk, suburb at night


def path_points(length, curves, seed):
    """A Bezier course of cubic segments about 120 m long, gently curving by `curves` metres."""
    rng = random.Random(seed)
    n = max(3, round(length / 120))
    anchors = [(0.0, 0.0)]
    for i in range(1, n + 1):
        z = length * i / n
        x = 0.0 if i == n else rng.uniform(-curves, curves)
        anchors.append((x, z))
    pts = []
    for i in range(n):
        (x0, z0), (x1, z1) = anchors[i], anchors[i + 1]
        dz = (z1 - z0) / 3
        if not pts:
            pts.append([x0, 0.0, z0])
        pts.append([x0, 0.0, z0 + dz])
        pts.append([x1, 0.0, z1 - dz])
        pts.append([x1, 0.0, z1])
    return [[round(v, 3) for v in p] for p in pts]


def bezier_x(points, z):
    """The course's x at depth z (close enough for placing objects on it)."""
    for i in range(0, len(points) - 3, 3):
        p0, p1, p2, p3 = points[i:i + 4]
        if p0[2] <= z <= p3[2]:
            lo, hi = 0.0, 1.0
            for _ in range(40):
                u = (lo + hi) / 2
                zz = (1-u)**3*p0[2] + 3*(1-u)**2*u*p1[2] + 3*(1-u)*u*u*p2[2] + u**3*p3[2]
                lo, hi = (u, hi) if zz < z else (lo, u)
            u = (lo + hi) / 2
            return (1-u)**3*p0[0] + 3*(1-u)**2*u*p1[0] + 3*(1-u)*u*u*p2[0] + u**3*p3[0]
    return points[-1][0]


OPS = {"+": "Addition", "-": "Subtraction", "x": "Multiplication", "/": "Division"}
POSITIVE = {"+", "x"}


SIGNS = {"+": "+", "-": "-", "x": "\u00d7", "/": "\u00f7"}


def gate(name, op, value, x, z):
    color = [0.25, 0.55, 1.0, 0.55] if op in POSITIVE else [1.0, 0.3, 0.3, 0.55]
    return {
        "name": name, "tag": "Gimmick", "position": [round(x, 3), 0, round(z, 3)],
        "children": [{"name": "Label", "position": [0, GATE_H * 0.55, -0.1],
                      "components": [{"type": "WorldText", "text": f"{SIGNS[op]}{value}", "height": 1.4}]}],
        "parts": [
            {"shape": "box", "name": "Panel", "color": color, "material": "Glass",
             "position": [0, GATE_H / 2, 0], "size": [GATE_W, GATE_H, 0.15]},
            {"shape": "box", "name": "PostL", "color": "#e8e8e8", "position": [-GATE_W / 2, GATE_H / 2, 0],
             "size": [0.25, GATE_H + 0.3, 0.25]},
            {"shape": "box", "name": "PostR", "color": "#e8e8e8", "position": [GATE_W / 2, GATE_H / 2, 0],
             "size": [0.25, GATE_H + 0.3, 0.25]},
        ],
        "components": [
            {"type": "BoxCollider", "center": [0, GATE_H / 2, 0], "size": [GATE_W, GATE_H, GATE_D], "isTrigger": True},
            {"type": "GimmickCalculator", "calcType": OPS[op], "rhs": value},
            {"type": "GateLabel", "label": "Label"},
            {"type": "GateColor", "positiveMat": "GatePositive", "negativeMat": "GateNegative"},
        ],
    }


def drop(name, x, z):
    return {
        "name": name, "position": [round(x, 3), 0.8, round(z, 3)],
        "parts": [{"shape": "sphere", "name": "Blood", "color": "#c8102e", "size": [0.6, 0.75, 0.6]}],
        "components": [
            {"type": "BoxCollider", "size": [1.2, 1.6, 1.2], "isTrigger": True},
            {"type": "BloodDropCollider"},
        ],
    }


def zapper(name, hp, interval, x, z):
    """A full-width bug zapper: a frame and a glowing net that wear as it is hit (blend shapes), sparks
    along the net, a sign above it with a padlock and the hit points left, and a burst of sparks when it breaks."""
    w, h = ROAD_W - 1, 4.4
    bars = [{"shape": "cylinder", "name": f"Bar{i}", "color": [0.45, 0.85, 1.0], "material": "Emissive",
             "position": [round(-w / 2 + 0.6 + i * (w - 1.2) / 13, 3), h / 2, 0], "size": [0.07, h - 0.7, 0.07]}
            for i in range(14)]
    wires = [{"shape": "box", "name": f"Wire{j}", "color": [0.35, 0.75, 1.0], "material": "Emissive",
              "position": [0, round(0.9 + j * (h - 1.8) / 2, 3), 0], "size": [w - 1.0, 0.05, 0.05]} for j in range(3)]
    sparks = [{"name": f"Sparks{k}", "position": [round(-w / 3 + k * w / 3, 3), h / 2, 0],
               "components": [{"type": "ParticleSystem", "maxParticles": 40, "duration": 1, "loop": True, "rate": 30,
                               "lifetime": [0.15, 0.35], "speed": [1.5, 4], "size": [0.16, 0.34], "coneAngle": 180,
                               "radius": 1.4, "sizeOverLife": [[0, 1], [1, 0.2]],
                               "startColor": [0.7, 0.95, 1.0, 1.0], "endColor": [0.3, 0.6, 1.0, 0.0],
                               "space": "local", "blend": "additive"}]} for k in range(3)]
    return {
        "name": name, "tag": "BreakableObstacle", "position": [round(x, 3), 0, round(z, 3)],
        "children": [
            {"name": "Frame",
             "parts": [
                 {"shape": "box", "name": "PostL", "color": "#3b3f46", "position": [-w / 2, h / 2, 0], "size": [0.45, h, 0.5]},
                 {"shape": "box", "name": "PostR", "color": "#3b3f46", "position": [w / 2, h / 2, 0], "size": [0.45, h, 0.5]},
                 {"shape": "box", "name": "Top", "color": "#2f3238", "position": [0, h, 0], "size": [w + 0.45, 0.45, 0.55]},
                 {"shape": "box", "name": "Stripe", "color": "#f2c218", "position": [0, h, -0.29], "size": [w, 0.16, 0.02]},
                 {"shape": "sphere", "name": "LampL", "color": [1.0, 0.35, 0.2], "material": "Emissive",
                  "position": [-w / 2, h + 0.35, 0], "size": 0.35},
                 {"shape": "sphere", "name": "LampR", "color": [1.0, 0.35, 0.2], "material": "Emissive",
                  "position": [w / 2, h + 0.35, 0], "size": 0.35},
             ],
             "components": [{"type": "BlendShapeMesh", "shapes": [{"name": "Wear", "parts": [
                 {"path": "Top", "offset": [0, -0.35, 0]}, {"path": "Stripe", "offset": [0, -0.35, 0]},
                 {"path": "PostL", "scale": [1, 0.92, 1], "offset": [0, -0.17, 0]},
                 {"path": "PostR", "scale": [1, 0.92, 1], "offset": [0, -0.17, 0]},
                 {"path": "LampL", "scale": 0.4}, {"path": "LampR", "scale": 0.4}]}]}]},
            {"name": "Net", "parts": bars + wires,
             "components": [{"type": "BlendShapeMesh", "shapes": [{"name": "Wear", "parts":
                 [{"path": f"Bar{i}", "scale": [0.5, 0.8 if i % 3 else 0.55, 0.5], "offset": [0, -0.35 if i % 3 else -0.9, 0]}
                  for i in range(14)] + [{"path": f"Wire{j}", "scale": [0.9, 0.6, 0.6]} for j in range(3)]}]}]},
            {"name": "Electric", "children": sparks},
            {"name": "Clash", "active": False, "position": [0, h / 2, 0],
             "components": [{"type": "ParticleSystem", "maxParticles": 120, "duration": 0.2, "loop": False,
                             "bursts": [[0, 90]], "lifetime": [0.5, 1.1], "speed": [4, 10], "size": [0.1, 0.24],
                             "coneAngle": 180, "radius": 2.5, "gravity": [0, -9.81, 0], "drag": 1.0,
                             "startColor": [1.0, 0.55, 0.1, 0.9], "endColor": [0.9, 0.2, 0.05, 0.0],
                             "space": "world", "blend": "additive"}]},
            # The padlock on a sign above the frame, high enough to stay clear of the swarm's count
            # label while the swarm waits at the net; the whole sign goes at the break.
            {"name": "Lock", "position": [0, h + 3.6, -0.15],
             "parts": [{"shape": "box", "name": "Board", "color": "#24272d", "position": [0, 0, 0.2], "size": [3.6, 1.6, 0.12]},
                       {"shape": "box", "name": "Rim", "color": "#f2c218", "position": [0, 0, 0.22], "size": [3.8, 1.8, 0.1]},
                       {"shape": "box", "name": "Mast", "color": "#3b3f46", "position": [0, -1.85, 0.3], "size": [0.2, 2.3, 0.2]},
                       {"shape": "box", "name": "Case", "color": "#f2c218", "position": [-0.95, 0, 0], "size": [0.7, 0.55, 0.25]},
                       {"shape": "cylinder", "name": "Shackle", "color": "#c9ced6", "position": [-0.95, 0.42, 0],
                        "rotation": [90, 0, 0], "size": [0.5, 0.1, 0.55]},
                       {"shape": "sphere", "name": "Hole", "color": "#2a2a2a", "position": [-0.95, -0.02, -0.13],
                        "size": [0.14, 0.18, 0.04]}]},
            {"name": "HpLabel", "position": [0.55, h + 3.6, -0.2],
             "components": [{"type": "WorldText", "text": str(hp), "height": 1.2, "color": "#ffffff"}]},
        ],
        "components": [
            {"type": "BoxCollider", "center": [0, 2.2, 0], "size": [ROAD_W, 4.4, 1.0], "isTrigger": True},
            {"type": "BugZapper", "hp": hp, "hitInterval": interval, "frameRenderer": "Frame", "netRenderer": "Net",
             "electricEffect": "Electric", "clashEffect": "Clash", "electricShockEffect": "Effects/Shock",
             "lockIcon": "Lock", "hpLabel": "HpLabel"},
        ],
    }


def spike_parts():
    """A spiked iron ball: a core and fourteen spikes (the six axes and the eight diagonals)."""
    dirs = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    dirs += [(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    parts = [{"shape": "sphere", "name": "Core", "color": "#4a4e57", "size": 1.6}]
    for i, (dx, dy, dz) in enumerate(dirs):
        n = math.sqrt(dx * dx + dy * dy + dz * dz)
        dx, dy, dz = dx / n, dy / n, dz / n
        pitch = math.degrees(math.acos(max(-1.0, min(1.0, dy))))
        yaw = math.degrees(math.atan2(dx, dz))
        parts.append({"shape": "cone", "name": f"Spike{i}", "color": "#d6dae0",
                      "position": [round(dx * 0.95, 3), round(dy * 0.95, 3), round(dz * 0.95, 3)],
                      "rotation": [round(pitch, 2), round(yaw, 2), 0], "size": [0.32, 0.55, 0.32]})
    return parts


def spikes(name, x, z, cost, phase):
    return {
        "name": name, "tag": "Gimmick", "position": [round(x, 3), 0, round(z, 3)],
        "children": [{"name": "Ball", "position": [0, 1.2, 0], "parts": spike_parts()},
                     {"name": "Shadow", "parts": [{"shape": "cylinder", "name": "Disc", "color": [0, 0, 0, 0.3],
                                                   "position": [0, 0.02, 0], "size": [1.8, 0.02, 1.8]}]}],
        "components": [
            {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [2.4, 2.4, 2.4], "isTrigger": True},
            {"type": "GimmickCalculator", "calcType": "Subtraction", "rhs": cost},
            {"type": "Animator", "states": [{"name": "Roll", "clip": "Animations/Course/SpikeRoll"}]},
            {"type": "SpikeBallAnimation", "startTime": phase, "speed": 1.0},
        ],
    }


def frog(name, side, x, z, cost, phase):
    """A frog by the road (`side` -1 left, 1 right of the course at x) that shoots its tongue 4.2 metres across
    the lane on its side every three seconds (Animations/Course/FrogStrike)."""
    return {
        "name": name, "position": [round(x + side * 6.6, 3), 0, round(z, 3)], "rotation": [0, -90 * side, 0],
        "children": [
            {"name": "Body", "scale": 1.7,
             "parts": [
                 {"shape": "sphere", "name": "Back", "color": "#4caf3c", "position": [0, 0.6, -0.1], "size": [1.5, 1.05, 1.7]},
                 {"shape": "sphere", "name": "Belly", "color": "#d9e89a", "position": [0, 0.45, 0.35], "size": [1.2, 0.8, 1.0]},
                 {"shape": "sphere", "name": "EyeL", "color": "#4caf3c", "position": [-0.42, 1.12, 0.35], "size": 0.55},
                 {"shape": "sphere", "name": "EyeR", "color": "#4caf3c", "position": [0.42, 1.12, 0.35], "size": 0.55},
                 {"shape": "sphere", "name": "WhiteL", "color": "#ffffff", "position": [-0.44, 1.16, 0.52], "size": 0.36},
                 {"shape": "sphere", "name": "WhiteR", "color": "#ffffff", "position": [0.44, 1.16, 0.52], "size": 0.36},
                 {"shape": "sphere", "name": "PupilL", "color": "#111111", "position": [-0.44, 1.16, 0.68], "size": [0.18, 0.22, 0.08]},
                 {"shape": "sphere", "name": "PupilR", "color": "#111111", "position": [0.44, 1.16, 0.68], "size": [0.18, 0.22, 0.08]},
                 {"shape": "box", "name": "Lips", "color": "#2f6b27", "position": [0, 0.62, 0.78], "size": [0.8, 0.06, 0.08]},
                 {"shape": "sphere", "name": "LegL", "color": "#3f9732", "position": [-0.75, 0.25, -0.3], "size": [0.55, 0.4, 1.1]},
                 {"shape": "sphere", "name": "LegR", "color": "#3f9732", "position": [0.75, 0.25, -0.3], "size": [0.55, 0.4, 1.1]},
                 {"shape": "sphere", "name": "HandL", "color": "#3f9732", "position": [-0.45, 0.08, 0.7], "size": [0.35, 0.14, 0.45]},
                 {"shape": "sphere", "name": "HandR", "color": "#3f9732", "position": [0.45, 0.08, 0.7], "size": [0.35, 0.14, 0.45]},
             ],
             "children": [{"name": "Throat", "position": [0, 0.42, 0.62],
                           "parts": [{"shape": "sphere", "name": "Sac", "color": "#e6f0b0", "size": [0.6, 0.4, 0.35]}]}]},
            {"name": "Mouth", "position": [0, 1.05, 1.36]},
            {"name": "Tongue", "position": [0, 1.05, 1.36], "scale": [1.6, 1.6, 0.05],
             "parts": [{"shape": "capsule", "name": "Flesh", "color": "#ff6f91", "position": [0, 0, 0.5],
                        "rotation": [90, 0, 0], "size": [0.22, 1.0, 0.16]}]},
            {"name": "Tip", "position": [0, 1.05, 1.41],
             "parts": [{"shape": "sphere", "name": "Sticky", "color": "#ff4f7a", "size": 0.6}]},
            {"name": "Lick", "tag": "Gimmick",
             "components": [
                 {"type": "BoxCollider", "size": [0.8, 0.8, 0.1], "isTrigger": True},
                 {"type": "GimmickCalculator", "calcType": "Subtraction", "rhs": cost},
                 {"type": "FlogTongueCollider", "from": "../Mouth", "to": "../Tip"}]},
        ],
        "components": [
            {"type": "Animator", "states": [{"name": "Strike", "clip": "Animations/Course/FrogStrike"}]},
            {"type": "SpikeBallAnimation", "startTime": phase, "speed": 1.0},
        ],
    }


def goal(z, x):
    return {
        "name": "Goal", "tag": "Goal", "position": [round(x, 3), 0, round(z, 3)],
        "parts": [{"shape": "box", "name": "Line", "color": "#ffffff", "position": [0, 0.02, 0], "size": [ROAD_W, 0.04, 1.0]}],
        "components": [{"type": "BoxCollider", "center": [0, 2, 0], "size": [ROAD_W * 2, 4, 1.0], "isTrigger": True}],
    }


def goal_nets(goal_z, x_at):
    """The row of the goal-net stage, past the goal, in a node that starts hidden: the stage is switched
    off in the shipped game, so these are never seen; switched on, the main scene puts the row's manager
    on this node and shows it when the stage begins. Each net hangs at the swarm's flying height (the
    swarm flies straight at a net's origin), between two posts; its strands sag as it wears and the torn
    look takes over at the break."""
    w, h = ROAD_W - 1, 4.4
    nets = []
    for i, (ahead, hp) in enumerate(((12, 10), (18, 15), (24, 20))):
        z = goal_z + ahead
        strands = [{"shape": "box", "name": f"Strand{j}", "color": "#e8f0f2",
                    "position": [0, round(-2.4 + j * 0.55, 3), 0], "size": [w, 0.05, 0.05]} for j in range(8)]
        strands += [{"shape": "box", "name": f"Cord{j}", "color": "#e8f0f2",
                     "position": [round(-w / 2 + 0.5 + j * (w - 1) / 10, 3), -0.5, 0], "size": [0.05, 3.9, 0.05]}
                    for j in range(11)]
        posts = [{"shape": "cylinder", "name": f"Post{side}", "color": "#8a5a2b",
                  "position": [sx * w / 2, round(h / 2 - 3, 3), 0], "size": [0.3, h, 0.3]}
                 for side, sx in (("L", -1), ("R", 1))]
        nets.append({
            "name": f"Net{i + 1}", "tag": "BreakableObstacle", "position": [round(x_at(z), 3), 3, round(z, 3)],
            "children": [
                {"name": "Whole", "parts": posts + strands,
                 "components": [{"type": "BlendShapeMesh", "shapes": [{"name": "Wear", "parts":
                     [{"path": f"Strand{j}", "offset": [0, -0.3, 0]} for j in range(8)]}]}]},
                {"name": "Torn", "active": False, "parts": posts + [
                    {"shape": "box", "name": f"Shred{j}", "color": "#e8f0f2",
                     "position": [sx * (w / 2 - 0.6), -1.6, 0], "rotation": [0, 0, sx * 20], "size": [0.9, 0.05, 0.05]}
                    for j, sx in enumerate((-1, 1))]},
            ],
            "components": [
                {"type": "BoxCollider", "center": [0, -1, 0], "size": [ROAD_W, 5, 1.2], "isTrigger": True},
                {"type": "MultiplierNet", "hp": hp, "hitInterval": 0.05, "netRenderer": "Whole"},
            ],
        })
    return {"name": "GoalNets", "active": False, "children": nets}


ROAD_STEP = 10.0   # metres of road per piece: short enough to follow the course's curves


def road(points, length, theme):
    """The road along the course line: asphalt in pieces that turn with the curves, white edge lines,
    and the roadside of the area's scenery (a fence in the meadow, hedges on the farm, pavements and
    street lamps at night). Only looks: nothing here touches the swarm."""
    def at(z):
        return bezier_x(points, min(max(z, 0.0), length))

    parts, lamps = [], []
    z, i = -60.0, 0
    while z < length + 100:
        x0, x1 = at(z), at(z + ROAD_STEP)
        dx = x1 - x0
        yaw = round(math.degrees(math.atan2(dx, ROAD_STEP)), 2)
        cx, cz = (x0 + x1) / 2, z + ROAD_STEP / 2
        run = math.hypot(dx, ROAD_STEP) + 0.3  # overlap, so no seam shows on a bend
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

        def side(off, y, size, name, color, material=None):
            p = {"shape": "box", "name": f"{name}{i:03d}", "color": color,
                 "position": [round(cx + off * c, 3), y, round(cz - off * s, 3)], "rotation": [0, yaw, 0], "size": size}
            if material:
                p["material"] = material
            parts.append(p)

        side(0, -0.25, [ROAD_W + 2, 0.5, round(run, 3)], "Asphalt", "#4a4e57", "Ground")
        for k, off in (("L", -(ROAD_W / 2 + 0.55)), ("R", ROAD_W / 2 + 0.55)):
            side(off, 0.005, [0.18, 0.02, round(run, 3)], "Edge" + k, "#e9e6dc")
            if theme == 0:
                side(off * 1.45, 0.75, [0.08, 0.12, round(run, 3)], "Rail" + k, "#c9a26b")
                side(off * 1.45, 0.45, [0.18, 1.0, 0.18], "Post" + k, "#b58d57")
            elif theme == 1:
                side(off * 1.45, 0.35, [1.1, 1.0, round(run - 1.2, 3)], "Hedge" + k, "#5d7a33")
            else:
                side(off * 1.22, -0.05, [2.6, 0.12, round(run, 3)], "Pavement" + k, "#5d6068")
        if theme == 2 and i % 3 == 0:
            sign = -1 if (i // 3) % 2 else 1
            off = sign * (ROAD_W / 2 + 2.4)
            lx, lz = cx + off * c, cz - off * s
            lamps.append({
                "name": f"Lamp{i:03d}", "position": [round(lx, 3), 0, round(lz, 3)], "rotation": [0, yaw, 0],
                "parts": [
                    {"shape": "cylinder", "name": "Pole", "color": "#3a3d44", "position": [0, 3, 0], "size": [0.2, 6, 0.2]},
                    {"shape": "box", "name": "Arm", "color": "#3a3d44", "position": [-sign * 0.8, 5.95, 0], "size": [1.8, 0.12, 0.12]},
                    {"shape": "sphere", "name": "Light", "color": "#ffe3a0", "material": "Emissive",
                     "position": [-sign * 1.6, 5.75, 0], "size": [0.7, 0.4, 0.7]},
                    {"shape": "cylinder", "name": "Pool", "color": [1.0, 0.76, 0.38, 0.28], "material": "Unlit",
                     "position": [-sign * 2.4, 0.03, 0], "size": [7, 0.02, 7]},
                ]})
        z += ROAD_STEP
        i += 1
    return [{"name": "Road", "parts": parts}] + ([{"name": "Lamps", "children": lamps}] if lamps else [])


HAZARDS = ("zapper", "spikes")
# Stages whose first draws played badly (a wall the bot could not pass in three tries), drawn again:
# level -> how many times.
REDRAWN = {15: 2, 20: 2, 35: 1, 36: 2, 45: 2, 46: 1, 50: 5}


def design(level):
    """The events of one stage: one every ~95 metres, harder with the area and along the course.

    The first events grow the swarm (a fresh player starts with one unit); full-width zappers come only
    once the swarm has had a chance to grow, and their hit points rise with the area.
    """
    area, k = divmod(level - 1, AREA)
    bonus, boss = k == 2, k == AREA - 1
    rng = random.Random(1000 + level + 7919 * REDRAWN.get(level, 0))
    length = 900 + 30 * min(level, 30)  # from the sixth area on the courses grow no longer, only harder
    events = []
    n = round((length - 200) / 95)
    for i in range(n):
        step = i / max(1, n - 1)
        if bonus:
            kind = rng.choice(["good-pair", "drops", "good-pair", "drops", "single-good"])
        elif i < 2:
            kind = "good-pair"
        elif i == 2:
            kind = rng.choice(["drops", "choice-pair"])
        else:
            danger = min(0.9, 0.15 + 0.14 * tier(area) + 0.05 * k + 0.2 * step)
            r = rng.random()
            if r < danger * 0.3 and i > 3:
                kind = "zapper"
            elif r < danger * 0.55:
                kind = "spikes"
            elif r < 0.85:
                kind = "choice-pair"
            else:
                kind = "drops"
            # Never three hazards in a row: after two the swarm gets a gate to grow back.
            if kind in HAZARDS and all(e in HAZARDS for e in events[-2:]):
                kind = "choice-pair"
        events.append(kind)
    # From the second area on every normal stage has a zapper in its second half, so that a swarm
    # that has not grown is stopped there.
    if area >= 1 and not bonus and "zapper" not in events:
        late = [i for i in range(n // 2, n) if events[i] != "good-pair"]
        events[late[len(late) // 2]] = "zapper"
    return dict(length=length, curves=3 + 2 * min(area, 5), events=events, bonus=bonus, boss=boss, area=area, k=k, rng=rng)


def tier(area):
    """How hard an area's gates and hazards are: one step an area up to the sixth, then half a step
    (the swarm of a player who never watches an advert grows slowly by then)."""
    return area if area <= 5 else 5 + (area - 5) / 2


def good_gate(rng, area):
    op = rng.choice(["+", "+", "+", "x"])
    return (op, rng.choice([10, 15, 20, 25, 30]) + round(5 * tier(area))) if op == "+" else (op, rng.choice([2, 2, 3]))


def bad_gate(rng, area, boss=False):
    if boss:
        # The boss's spray pushes the swarm into either lane now and then: its bad gates only scratch.
        return "-", rng.choice([5, 10, 15]) + round(4 * tier(area))
    op = rng.choice(["-", "-", "/"])
    return (op, rng.choice([5, 10, 20]) + round(12 * tier(area))) if op == "-" else (op, 2 if area < 2 else rng.choice([2, 3, 4]))


def apply(op, value, units):
    """The units a gate leaves (the game rounds down and never goes below none)."""
    if op == "+":
        return units + value
    if op == "-":
        return max(0, units - value)
    if op == "x":
        return units * value
    return units // value


ZAPPER_HP_MAX = 300  # one hit a frame at the fastest: five seconds at most in front of a zapper


def expected_start(level):
    """The start units a player who never watches an advert has by then (what the greedy bot buys
    without adverts): one on a fresh save, about one more every third level."""
    return 1 + (level - 1) // 3


def zapper_hp(area, k, units):
    """A zapper takes a share of the swarm a player who picks the better gate has grown by then: a
    quarter in the first area, a little more in each area after and on the area's later levels,
    so that a careless swarm (or a small one) is stopped while a good one pays and goes on. It
    always leaves that swarm enough to clear the level, however many zappers come in a row."""
    share = min(0.5, 0.22 + 0.035 * area + 0.012 * k)
    keep = 80 + 10 * area
    return max(5, min(ZAPPER_HP_MAX, int(units * share), units - keep))


def build(level):
    d = design(level)
    rng, area = d["rng"], d["area"]
    # The swarm of a player who always picks the better gate, followed along the course to size the
    # zappers from it.
    units = expected_start(level)
    points = path_points(d["length"], d["curves"], level)
    children = [{"name": "Path", "components": [{"type": "CoursePath", "points": points}]},
                ] + road(points, d["length"], area % BACKGROUNDS)
    spacing = (d["length"] - 200) / max(1, len(d["events"]))
    for i, kind in enumerate(d["events"]):
        z = 120 + i * spacing
        x = bezier_x(points, z)
        tag = f"{i:02d}"
        if kind in ("good-pair", "choice-pair"):
            left = good_gate(rng, area)
            right = good_gate(rng, area) if kind == "good-pair" else bad_gate(rng, area, d["boss"])
            if rng.random() < 0.5:
                left, right = right, left
            a, b = apply(*left, units), apply(*right, units)
            # On a boss level the spray may push the swarm into the other lane: count on the worse.
            units = min(a, b) if d["boss"] else max(a, b)
            children.append(gate(f"Gate{tag}L", left[0], left[1], x - LANE, z))
            children.append(gate(f"Gate{tag}R", right[0], right[1], x + LANE, z))
        elif kind == "single-good":
            op, v = good_gate(rng, area)
            units = apply(op, v, units)
            children.append(gate(f"Gate{tag}", op, v, x + rng.choice([-LANE, LANE]), z))
        elif kind == "drops":
            lane = rng.choice([-LANE, 0.0, LANE])
            for j in range(5 if d["bonus"] else 3):
                children.append(drop(f"Drop{tag}_{j}", x + lane, z - 8 + 4 * j))
        elif kind == "zapper":
            hp = zapper_hp(area, d["k"], units)
            units -= hp
            # A big zapper hits faster (up to once a frame), so that paying for it holds the swarm a few seconds at most.
            children.append(zapper(f"Zapper{tag}", hp, round(min(0.1, max(0.017, 3.0 / hp)), 3), x, z))
        elif kind == "spikes":
            lane = rng.choice([-LANE, LANE])
            # From the second area on a hazard may also stand in the middle, where a swarm that is never steered goes.
            lane = rng.choice([-LANE, 0.0, LANE]) if area >= 1 else lane
            phase = rng.random()
            # From the third area on, every third of these hazards is a frog by the road on the lane's side.
            if area >= 2 and i % 3 == 0 and lane != 0.0:
                children.append(frog(f"Frog{tag}", 1 if lane > 0 else -1, x, z, 3 + round(6 * tier(area)), phase))
            else:
                children.append(spikes(f"Spikes{tag}", x + lane, z, 3 + round(6 * tier(area)), phase))
    children.append(goal(d["length"] - 20, bezier_x(points, d["length"] - 20)))
    children.append(goal_nets(d["length"] - 20, lambda z: bezier_x(points, min(z, d["length"]))))
    kind = "bonus" if d["bonus"] else ("boss" if d["boss"] else "normal")
    return {"_note": f"stage {level}: {kind}, area {area + 1}; written by scripts/make-stages.py",
            "name": f"Stage{level:03d}", "children": children}



def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    os.makedirs(out, exist_ok=True)
    for level in range(1, STAGES + 1):
        with open(os.path.join(out, f"{level:03d}.json"), "w") as f:
            f.write(dumps(build(level)) + "\n")


if __name__ == "__main__":
    main()
