#!/usr/bin/env python3
"""Plays every stage from a fresh save with each bot and prints the balance table of content/README.md.

For each stage and bot: a new data directory, the saved level set to the stage, one level played
headless. A fresh save means one start unit and earning level 1, as a new player has.
    scripts/balance.py [build/swarm]
"""
import json
import subprocess
import sys
import tempfile

SWARM = sys.argv[1] if len(sys.argv) > 1 else "build/swarm"
BOTS = ["greedy", "random", "idle"]


def play(stage, bot):
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([SWARM, "save", "set", "Level", str(stage), "--data-dir", d], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out = subprocess.run([SWARM, "--headless", "--levels", "1", "--bot", bot, "--json", "--seed", str(stage),
                              "--data-dir", d], check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            if line.startswith("{") and '"summary"' not in line:
                return json.loads(line)
    return None


def main():
    print("| stage | kind | " + " | ".join(BOTS) + " |")
    print("|---|---|" + "---|" * len(BOTS))
    for stage in range(1, 31):
        cells, kind = [], ""
        for bot in BOTS:
            r = play(stage, bot)
            kind = r["kind"] if r else kind
            cells.append("?" if not r else (f"clear {r['goal_units']}" if r["result"] == "clear" else "fail"))
        print(f"| {stage} | {kind} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
