#!/usr/bin/python3
"""The balance report: plays the bots headless and prints what they reach, checks the balance rules
and draws the curves.

    scripts/balance.py [--swarm build/swarm]          # the tables, the rules and the plots (docs/balance/)
    scripts/balance.py --check [--swarm build/swarm]  # only the no-advert rule, seeds 1-3, 30 levels

Two kinds of runs, each one headless process, as many at once as the machine has cores:
- one level from a fresh save (one start unit, earning level 1) on every stage, with each bot: the
  stage table of content/README.md;
- the campaign: levels played in a row from a fresh save, retries included, by each bot (greedy,
  random, idle) with each advert mode (never, always, early), offers taken and not. A run stops once
  its last level is cleared or left, or when one level has been tried too often (a wall).

The rules (content/README.md, "The balance rules") are checked on the campaigns; --check plays only
the greedy bot with offers taken and no adverts, and fails when a level of the first 30 takes more
than three tries. Its three runs play at once and each stops at its first broken rule.
"""
import argparse
import json
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BOTS = ["greedy", "random", "idle"]
ADS = ["never", "always", "early"]
AREA = 5           # levels per area; the fifth is the boss level
MAX_TRIES = 3      # the greedy bot without adverts clears every level within this many tries
WALL_TRIES = 6     # a campaign stops when one level has taken this many tries
COIN_RATIO = 5     # coins in hand never more than this many times the cheapest thing left to buy


# --- running the game ---------------------------------------------------------------------------

def _swarm_command(args, data_dir, extra):
    cmd = [args.swarm, "--headless", "--json", "--data-dir", data_dir] + extra
    if args.content_dir:
        cmd += ["--content-dir", args.content_dir]
    return cmd


def play_stage(job):
    """One level of `stage` from a fresh save: the first report row."""
    args, stage, bot = job
    with tempfile.TemporaryDirectory() as d:
        subprocess.run([args.swarm, "save", "set", "Level", str(stage), "--data-dir", d], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out = subprocess.run(_swarm_command(args, d, ["--levels", "1", "--bot", bot, "--seed", str(stage)]),
                             check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("{") and '"summary"' not in line:
            return stage, bot, json.loads(line)
    return stage, bot, None


def play_campaign(job):
    """Levels in a row from a fresh save until level `levels` is left, or one level is a wall.
    Returns the run's key and its report rows (one per play). With `stop_tries`, stops at the first
    level that needs more tries than that (the check)."""
    args, bot, ads, offers, seed, levels, stop_tries = job
    key = (bot, ads, offers, seed)
    wall = stop_tries + 1 if stop_tries else WALL_TRIES
    extra = ["--levels", str(levels * wall), "--bot", bot, "--ads", ads, "--seed", str(seed)]
    if offers:
        extra.append("--bot-offers")
    rows, tries, start, stopped = [], {}, time.monotonic(), False
    with tempfile.TemporaryDirectory() as d:
        proc = subprocess.Popen(_swarm_command(args, d, extra), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        try:
            for line in proc.stdout:
                if not line.startswith("{") or '"summary"' in line or '"trace"' in line:
                    continue
                row = json.loads(line)
                rows.append(row)
                level = row["level"]
                tries[level] = tries.get(level, 0) + 1
                if level >= levels and (row["result"] == "clear" or ads == "always"):
                    stopped = True  # the last level is cleared (or, with adverts, skipped)
                    break
                if tries[level] >= wall:
                    stopped = True
                    break
        finally:
            proc.kill()
            code = proc.wait()
    if not stopped:
        print(f"balance: the run {key} ended by itself after {len(rows)} plays (exit code {code})", file=sys.stderr)
    return key, rows, time.monotonic() - start


def pool_map(fn, jobs, workers):
    with multiprocessing.Pool(workers) as pool:
        return pool.map(fn, jobs, chunksize=1)


# --- what the rows say ----------------------------------------------------------------------------

def per_level(rows):
    """{level: (tries, the last row of that level)} in play order."""
    out = {}
    for r in rows:
        tries, _ = out.get(r["level"], (0, None))
        out[r["level"]] = (tries + 1, r)
    return out


def cleared_levels(rows):
    return {r["level"] for r in rows if r["result"] == "clear"}


class Prices:
    """The prices of what the title and the wardrobe sell, read from the game's own numbers: the
    upgrades' maxima from AppConst, their price factors from the tuning values, the coin skins'
    prices from the skin catalogue."""

    def __init__(self, content_dir):
        with open(os.path.join(content_dir, "AppConst.json")) as f:
            app = json.load(f)
        self.unit_max = int(app.get("startUnitLevelMax", 100))
        self.earning_max = int(app.get("earningLevelMax", 50))
        with open(os.path.join(ROOT, "core", "RemoteConfigManager.h")) as f:
            text = f.read()

        def factor(name):
            m = re.search(name + r"\(\)\s*\{\s*return\s*([0-9.]+)", text)
            return float(m.group(1)) if m else 100.0
        self.unit_factor = factor("start_unit_price_multiplier")
        self.earning_factor = factor("earning_price_multiplier")
        with open(os.path.join(ROOT, "core", "SkinCatalogue.h")) as f:
            self.skins = {name: int(price) for name, price in
                          re.findall(r'\{"(\w+)", CONDITION_BLOOD, (\d+)', f.read())}

    def options(self, row):
        """(name, price) of everything still for sale after that row."""
        out = []
        if row["start_unit_level"] < self.unit_max:
            out.append(("start units", round(row["start_unit_level"] * self.unit_factor)))
        if row["earning_level"] < self.earning_max:
            out.append(("earnings", round(row["earning_level"] * self.earning_factor)))
        owned = set(row.get("skins_owned", []))
        out += [(f"skin {n}", p) for n, p in self.skins.items() if n not in owned]
        return out

    def cheapest(self, row):
        opts = self.options(row)
        return min(p for _, p in opts) if opts else None


# --- the rules ------------------------------------------------------------------------------------

def rule_no_wall(runs, seeds, levels, bot="greedy"):
    """Without adverts, every level of the first `levels` cleared within MAX_TRIES tries."""
    problems = []
    for seed in seeds:
        rows = runs[(bot, "never", True, seed)]
        lv = per_level(rows)
        done = cleared_levels(rows)
        for level in range(1, levels + 1):
            tries = lv.get(level, (0, None))[0]
            if level not in done or tries > MAX_TRIES:
                what = f"{tries} tries" if level in done else f"not cleared in {tries} tries"
                problems.append(f"seed {seed}: level {level} {what}")
                break
    return problems


def worst_tries(runs, seeds, levels):
    return max(max((t for lvl, (t, _) in per_level(runs[("greedy", "never", True, s)]).items() if lvl <= levels),
                   default=0) for s in seeds)


def rule_something_to_buy(runs, prices, levels):
    """Adverts always: no upgrade at its maximum before level 40, and coins in hand never more than
    COIN_RATIO times the cheapest thing left."""
    rows = runs[("greedy", "always", True, 1)]
    problems, worst = [], (0.0, 0)
    for level, (_, r) in sorted(per_level(rows).items()):
        if level > levels:
            break
        if level < 40 and r["start_unit_level"] >= prices.unit_max:
            problems.append(f"start units at the maximum after level {level}")
        if level < 40 and r["earning_level"] >= prices.earning_max:
            problems.append(f"earnings at the maximum after level {level}")
        cheapest = prices.cheapest(r)
        if cheapest is None:
            problems.append(f"nothing left to buy after level {level}")
            continue
        ratio = r["coins"] / max(1, cheapest)
        worst = max(worst, (ratio, level))
        if ratio > COIN_RATIO:
            problems.append(f"level {level}: {r['coins']} coins, {ratio:.1f} x the cheapest ({cheapest})")
    return problems, worst


def area_clears(rows, area):
    """Levels of that area (1-based) cleared at the first try."""
    first = {}
    for r in rows:
        first.setdefault(r["level"], r["result"] == "clear")
    return sum(1 for lvl in range((area - 1) * AREA + 1, area * AREA + 1) if first.get(lvl))


def area_fails(rows, area):
    return sum(1 for r in rows if (r["level"] - 1) // AREA + 1 == area and r["result"] == "fail")


def rule_bosses(runs, seeds):
    """A boss level takes at most 2 more tries than the levels beside it."""
    problems = []
    for seed in seeds:
        lv = per_level(runs[("greedy", "never", True, seed)])
        for boss in range(AREA, max(lv) + 1, AREA):
            if boss not in lv:
                continue
            around = max(lv.get(boss - 1, (1, None))[0], lv.get(boss + 1, (1, None))[0])
            if lv[boss][0] > around + 2:
                problems.append(f"seed {seed}: boss level {boss} took {lv[boss][0]} tries, {around} around it")
    return problems


# --- the report -----------------------------------------------------------------------------------

def stage_table(args):
    jobs = [(args, stage, bot) for stage in range(1, args.stages + 1) for bot in BOTS]
    cells = {}
    for stage, bot, r in pool_map(play_stage, jobs, args.jobs):
        cells[(stage, bot)] = r
    print("| stage | kind | " + " | ".join(BOTS) + " |")
    print("|---|---|" + "---|" * len(BOTS))
    for stage in range(1, args.stages + 1):
        rs = [cells[(stage, b)] for b in BOTS]
        kind = next((r["kind"] for r in rs if r), "")
        print(f"| {stage} | {kind} | " + " | ".join(
            "?" if not r else (f"clear {r['goal_units']}" if r["result"] == "clear" else "fail") for r in rs) + " |")
    print()


def campaign_table(runs, levels):
    print("| bot | adverts | offers | cleared at the first try | plays | most tries | units at level 30 | "
          "units, earning after the last level | coins |")
    print("|---|---|---|---|---|---|---|---|---|")
    for bot in BOTS:
        for ads in ADS:
            for offers in (True, False):
                rows = runs[(bot, ads, offers, 1)]
                lv = per_level(rows)
                first = sum(1 for lvl in lv if area_clears_first(rows, lvl))
                last = rows[-1]
                g30 = lv.get(30, (0, None))[1]
                print(f"| {bot} | {ads} | {'yes' if offers else 'no'} | {first} of {len(lv)} | {len(rows)} | "
                      f"{max(t for t, _ in lv.values())} | {g30['goal_units'] if g30 else '-'} | "
                      f"L{last['level']} {last['result']}: {last['start_unit_level']}, {last['earning_level']} | "
                      f"{last['coins']} |")
    print()


def area_clears_first(rows, level):
    for r in rows:
        if r["level"] == level:
            return r["result"] == "clear"
    return False


def plots(runs, prices, out_dir, levels):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    os.makedirs(out_dir, exist_ok=True)
    colours = {"greedy": "tab:blue", "random": "tab:orange", "idle": "tab:green"}
    styles = {"never": "-", "always": "--", "early": ":"}

    def draw(ax, offers, series, extra=None, fails=None):
        for bot in BOTS:
            for ads in ADS:
                rows = runs.get((bot, ads, offers, 1))
                if not rows:
                    continue
                xs, ys = series(rows)
                ax.plot(xs, ys, styles[ads], color=colours[bot], label=f"{bot}, adverts {ads}", linewidth=1.4)
                if extra:
                    xs2, ys2 = extra(rows)
                    ax.plot(xs2, ys2, styles[ads], color=colours[bot], alpha=0.35, linewidth=3)
                if fails:
                    xs3, ys3 = fails(rows)
                    ax.plot(xs3, ys3, "x", color=colours[bot], markersize=5)
        for boss in range(AREA, levels + 1, AREA):
            ax.axvline(boss, color="grey", alpha=0.15)
        ax.set_xlabel("level (grey lines: boss levels)")
        ax.set_xlim(1, levels)
        ax.grid(alpha=0.3)

    def figure(name, panels, ylabel, log=False):
        """panels: (title, offers, series, extra, fails) for each of the figure's two panels."""
        fig, axes = plt.subplots(1, len(panels), figsize=(14, 5.5))
        for ax, (title, offers, series, extra, fails) in zip(axes, panels):
            draw(ax, offers, series, extra, fails)
            ax.set_title(title)
            if log:
                ax.set_yscale("log")
        axes[0].set_ylabel(ylabel)
        axes[-1].legend(fontsize=8, loc="best")
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, name), dpi=80)
        plt.close(fig)

    def last_rows(rows):
        lv = per_level(rows)
        keys = sorted(k for k in lv if k <= levels)
        return keys, [lv[k] for k in keys]

    def goal_units(rows):
        # the best play of each level that reached the goal: a failed level leaves a gap (and a cross)
        best = {}
        for r in rows:
            if r["result"] == "clear" and r["level"] <= levels:
                best[r["level"]] = max(best.get(r["level"], 0), r["goal_units"])
        keys = sorted(per_level(rows))
        return keys, [best.get(k, float("nan")) for k in keys if k <= levels]

    def never_cleared(rows):
        done = cleared_levels(rows)
        keys = [k for k in sorted(per_level(rows)) if k <= levels and k not in done]
        return keys, [3] * len(keys)

    def tries(rows):
        keys, vals = last_rows(rows)
        return keys, [t for t, _ in vals]

    def coins(rows):
        keys, vals = last_rows(rows)
        return keys, [max(1, r["coins"]) for _, r in vals]

    def next_price(rows):
        keys, vals = last_rows(rows)
        pts = [(k, prices.cheapest(r)) for k, (_, r) in zip(keys, vals)]
        pts = [(k, p) for k, p in pts if p]
        return [k for k, _ in pts], [p for _, p in pts]

    def unit_level(rows):
        keys, vals = last_rows(rows)
        return keys, [r["start_unit_level"] for _, r in vals]

    def earning_level(rows):
        keys, vals = last_rows(rows)
        return keys, [r["earning_level"] for _, r in vals]

    both = ("offers taken", True), ("no offers", False)
    figure("goal-units.png", [(f"Units at the goal (crosses: not cleared): {t}", o, goal_units, None, never_cleared)
                              for t, o in both], "units (best cleared play)", log=True)
    figure("tries.png", [(f"Tries per level (a run stops at {WALL_TRIES}): {t}", o, tries, None, None)
                         for t, o in both], "plays of the level")
    figure("coins.png", [(f"Coins in hand (thin), the cheapest thing left (wide): {t}", o, coins, next_price, None)
                         for t, o in both], "coins", log=True)
    figure("upgrades.png", [(f"Start-unit level (max {prices.unit_max}), offers taken", True, unit_level, None, None),
                            (f"Earning level (max {prices.earning_max}), offers taken", True, earning_level, None, None)],
           "upgrade level")



def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--swarm", default=os.path.join(ROOT, "build", "swarm"))
    ap.add_argument("--content-dir", default=None, help="content to play (default: the game's own)")
    ap.add_argument("--check", action="store_true", help="only the no-advert rule over the first 30 levels")
    ap.add_argument("--levels", type=int, default=50)
    ap.add_argument("--stages", type=int, default=50, help="stages in the fresh-save table")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "balance"))
    ap.add_argument("--no-plots", action="store_true")
    ap.add_argument("--no-stage-table", action="store_true")
    ap.add_argument("--keep-runs", metavar="FILE", help="write the campaigns' rows to FILE")
    ap.add_argument("--replay", metavar="FILE", help="report on the rows of --keep-runs instead of playing")
    args = ap.parse_args()
    if not os.access(args.swarm, os.X_OK):
        sys.exit(f"balance: {args.swarm} is not an executable game (build it first)")
    if args.content_dir and not os.path.isfile(os.path.join(args.content_dir, "AppConst.json")):
        sys.exit(f"balance: {args.content_dir} holds no AppConst.json")
    seeds = [1, 2, 3]

    if args.check:
        levels = 30 if args.levels == 50 else args.levels
        jobs = [(args, "greedy", "never", True, s, levels, MAX_TRIES) for s in seeds]
        runs = {key: rows for key, rows, _ in pool_map(play_campaign, jobs, min(args.jobs, len(jobs)))}
        problems = rule_no_wall(runs, seeds, levels)
        for p in problems:
            print(f"balance-check: {p} (at most {MAX_TRIES} allowed, greedy bot, offers taken, no adverts)")
        if problems:
            return 1
        print(f"balance-check: levels 1-{levels} each cleared within {MAX_TRIES} tries for seeds 1-3 "
              f"(the most: {worst_tries(runs, seeds, levels)})")
        return 0

    # The long runs first (the greedy bot and the adverts that let a run go on), so that the short
    # ones fill the cores after them.
    jobs = [(args, "greedy", ads, True, s, args.levels, 0) for ads in ("never", "always") for s in seeds]
    jobs += [(args, bot, ads, offers, 1, args.levels, 0) for ads in ("always", "early", "never") for bot in BOTS
             for offers in (True, False) if (bot, ads, offers) not in (("greedy", "never", True), ("greedy", "always", True))]
    if args.replay:
        with open(args.replay) as f:
            runs = {tuple(k): rows for k, rows in json.load(f)}
    else:
        started = time.monotonic()
        results = pool_map(play_campaign, jobs, args.jobs)
        runs = {key: rows for key, rows, _ in results}
        slowest = max(results, key=lambda r: r[2])
        print(f"{len(jobs)} campaigns in {time.monotonic() - started:.0f} s; the longest {slowest[2]:.0f} s "
              f"({', '.join(str(k) for k in slowest[0])})", file=sys.stderr)
    if args.keep_runs:
        with open(args.keep_runs, "w") as f:
            json.dump([[list(k), rows] for k, rows in runs.items()], f)
    if not args.no_stage_table:
        stage_table(args)
    campaign_table(runs, args.levels)

    prices = Prices(args.content_dir or os.path.join(ROOT, "content"))
    failed = False

    def report(name, problems, ok):
        nonlocal failed
        failed |= bool(problems)
        print(f"- {name}: " + ("; ".join(problems[:6]) if problems else ok))

    print("Rules:")
    report("no advert, within 3 tries (greedy, seeds 1-3)", rule_no_wall(runs, seeds, args.levels),
           f"holds (the most tries: {worst_tries(runs, seeds, args.levels)})")
    for s in seeds:
        problems, (ratio, level) = rule_something_to_buy({("greedy", "always", True, 1): runs[("greedy", "always", True, s)]},
                                                         prices, args.levels)
        lv = per_level(runs[("greedy", "always", True, s)])
        last = lv[max(lv)][1]
        report(f"adverts always, something to buy (seed {s})", problems,
               f"holds (the most coins: {ratio:.1f} x the cheapest after level {level}; after level {max(lv)}: "
               f"start units {last['start_unit_level']}/{prices.unit_max}, earnings {last['earning_level']}/{prices.earning_max})")
    rnd = runs[("random", "always", True, 1)]
    a1, a6 = area_clears(rnd, 1), area_clears(rnd, 6)
    report("random bot, area 6 against area 1 (first tries, adverts always)",
           [] if a6 < a1 else [f"area 1 {a1}, area 6 {a6}"], f"area 1 {a1} of 5, area 6 {a6} of 5")
    idle = runs[("idle", "always", True, 1)]
    fails = [area_fails(idle, a) for a in range(2, args.levels // AREA + 1)]
    report("idle bot fails in every area from 2 on (adverts always)",
           [f"area {a + 2}: no failure" for a, n in enumerate(fails) if n == 0],
           "failures by area: " + ", ".join(str(n) for n in fails))
    report("bosses at most 2 tries above their neighbours (greedy, no adverts)", rule_bosses(runs, seeds), "holds")
    g, i = per_level(runs[("greedy", "always", True, 1)]), per_level(runs[("idle", "always", True, 1)])
    gsum = sum(r["goal_units"] for lvl, (_, r) in g.items() if lvl <= 30)
    isum = sum(r["goal_units"] for lvl, (_, r) in i.items() if lvl <= 30)
    print(f"- units at the goal over levels 1-30 (adverts always, offers taken): greedy {gsum}, idle {isum}")

    if not args.no_plots:
        plots(runs, prices, args.out, args.levels)
        print(f"\nPlots written to {os.path.relpath(args.out, ROOT)}/")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
