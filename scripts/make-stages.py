#!/usr/bin/env python3
"""Writes content/Stages/001.json ... 030.json from the stage designs below.

The stages are data; this script is how the designers keep thirty of them consistent: one line of
design per stage (its length, curves and the run of events along it), turned into the course path,
gates, drops and hazards of the template format (content/README.md). Run it after changing a design:
    scripts/make-stages.py            # writes content/Stages/
It is deterministic: the same designs always give the same files.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Stages")

AREA = 5          # levels per area: index 2 is the bonus level, index 4 the boss level
LANE = 2.6        # x of the left and right lanes of a gate pair (the steering range is +-5)
GATE_W, GATE_H, GATE_D = 4.6, 4.0, 0.6
ROAD_W = 12.0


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
    return {
        "name": name, "tag": "BreakableObstacle", "position": [round(x, 3), 0, round(z, 3)],
        "parts": [
            {"shape": "box", "name": "Frame", "color": "#3b3f46", "position": [0, 2.2, 0], "size": [ROAD_W - 1, 4.4, 0.5]},
            {"shape": "box", "name": "Net", "color": [0.4, 0.8, 1.0, 0.7], "material": "Emissive",
             "position": [0, 2.2, 0], "size": [ROAD_W - 1.6, 3.8, 0.1]},
        ],
        "components": [
            {"type": "BoxCollider", "center": [0, 2.2, 0], "size": [ROAD_W, 4.4, 1.0], "isTrigger": True},
            {"type": "BugZapper", "hp": hp, "hitInterval": interval},
        ],
    }


def spikes(name, x, z, cost, phase):
    return {
        "name": name, "tag": "Gimmick", "position": [round(x, 3), 0, round(z, 3)],
        "parts": [{"shape": "sphere", "name": "Ball", "color": "#6b6f78", "position": [0, 1.2, 0], "size": 2.2}],
        "components": [
            {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [2.4, 2.4, 2.4], "isTrigger": True},
            {"type": "GimmickCalculator", "calcType": "Subtraction", "rhs": cost},
            {"type": "Animator", "states": [{"name": "Roll", "length": 2.0, "loop": True}]},
            {"type": "SpikeBallAnimation", "startTime": phase, "speed": 1.0},
        ],
    }


def goal(z, x):
    return {
        "name": "Goal", "tag": "Goal", "position": [round(x, 3), 0, round(z, 3)],
        "parts": [{"shape": "box", "name": "Line", "color": "#ffffff", "position": [0, 0.02, 0], "size": [ROAD_W, 0.04, 1.0]}],
        "components": [{"type": "BoxCollider", "center": [0, 2, 0], "size": [ROAD_W * 2, 4, 1.0], "isTrigger": True}],
    }


def design(level):
    """The events of one stage: one every ~95 metres, harder with the area and along the course.

    The first events grow the swarm (a fresh player starts with one unit); full-width zappers come only
    once the swarm has had a chance to grow, and their hit points rise with the area.
    """
    area, k = divmod(level - 1, AREA)
    bonus, boss = k == 2, k == AREA - 1
    rng = random.Random(1000 + level)
    length = 900 + 30 * level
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
            danger = min(0.9, 0.15 + 0.14 * area + 0.05 * k + 0.2 * step)
            r = rng.random()
            if r < danger * 0.3 and i > 3:
                kind = "zapper"
            elif r < danger * 0.55:
                kind = "spikes"
            elif r < 0.85:
                kind = "choice-pair"
            else:
                kind = "drops"
        events.append(kind)
    return dict(length=length, curves=3 + 2 * area, events=events, bonus=bonus, boss=boss, area=area, k=k, rng=rng)


def good_gate(rng, area):
    op = rng.choice(["+", "+", "+", "x"])
    return (op, rng.choice([10, 15, 20, 25, 30]) + 5 * area) if op == "+" else (op, rng.choice([2, 2, 3]))


def bad_gate(rng, area):
    op = rng.choice(["-", "-", "/"])
    return (op, rng.choice([5, 10, 20]) + 12 * area) if op == "-" else (op, 2 if area < 2 else rng.choice([2, 3, 4]))


def build(level):
    d = design(level)
    rng, area = d["rng"], d["area"]
    points = path_points(d["length"], d["curves"], level)
    children = [{"name": "Path", "components": [{"type": "CoursePath", "points": points}]},
                {"name": "Road", "parts": [{"shape": "box", "name": "Asphalt", "color": "#4a4e57", "material": "Ground",
                                            "position": [0, -0.25, d["length"] / 2 + 20],
                                            "size": [ROAD_W + 2, 0.5, d["length"] + 120]}]}]
    spacing = (d["length"] - 200) / max(1, len(d["events"]))
    for i, kind in enumerate(d["events"]):
        z = 120 + i * spacing
        x = bezier_x(points, z)
        tag = f"{i:02d}"
        if kind in ("good-pair", "choice-pair"):
            left = good_gate(rng, area)
            right = good_gate(rng, area) if kind == "good-pair" else bad_gate(rng, area)
            if rng.random() < 0.5:
                left, right = right, left
            children.append(gate(f"Gate{tag}L", left[0], left[1], x - LANE, z))
            children.append(gate(f"Gate{tag}R", right[0], right[1], x + LANE, z))
        elif kind == "single-good":
            op, v = good_gate(rng, area)
            children.append(gate(f"Gate{tag}", op, v, x + rng.choice([-LANE, LANE]), z))
        elif kind == "drops":
            lane = rng.choice([-LANE, 0.0, LANE])
            for j in range(5 if d["bonus"] else 3):
                children.append(drop(f"Drop{tag}_{j}", x + lane, z - 8 + 4 * j))
        elif kind == "zapper":
            children.append(zapper(f"Zapper{tag}", 5 + 8 * area + 3 * d["k"] + rng.choice([0, 5]), 0.1, x, z))
        elif kind == "spikes":
            lane = rng.choice([-LANE, LANE])
            lane = rng.choice([-LANE, 0.0, LANE]) if area >= 2 else lane
            children.append(spikes(f"Spikes{tag}", x + lane, z, 3 + 6 * area, rng.random()))
    children.append(goal(d["length"] - 20, bezier_x(points, d["length"] - 20)))
    kind = "bonus" if d["bonus"] else ("boss" if d["boss"] else "normal")
    return {"_note": f"stage {level}: {kind}, area {area + 1}; written by scripts/make-stages.py",
            "name": f"Stage{level:03d}", "children": children}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for level in range(1, 31):
        with open(os.path.join(ROOT, f"{level:03d}.json"), "w") as f:
            json.dump(build(level), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
