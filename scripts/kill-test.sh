#!/usr/bin/env bash
# Kills a 20-level headless run at random moments, again and again over the same data dir, and
# checks what is left on disk after each kill: every save file readable, the saved progress not
# behind the last row the run printed, and Coin and Level from the same flush. Not run in CI.
# Usage: scripts/kill-test.sh [path/to/swarm] [kills=30] [levels=20]
set -u
swarm=${1:-build/swarm}
kills=${2:-30}
levels=${3:-20}
work=$(mktemp -d "${TMPDIR:-/tmp}/swarm-kill-test-XXXXXX")
data="$work/data"
trap 'rm -rf "$work"' EXIT

"$swarm" --headless --levels 1 --seed 1 --json --data-dir "$data" >"$work/first.jsonl" 2>/dev/null
# One pass without a kill, for how long a run lasts.
start=$(date +%s%N)
"$swarm" --headless --levels "$levels" --seed 2 --json --data-dir "$work/timing" >/dev/null 2>&1
runNs=$(( $(date +%s%N) - start ))

unreadable=0 behind=0 mixed=0 leftovers=0 rowsSeen=0
for ((i = 1; i <= kills; i++)); do
    "$swarm" --data-dir "$data" save show >"$work/before.json" 2>/dev/null
    # Line-buffered, so that every row printed before the kill is in the file.
    stdbuf -oL "$swarm" --headless --levels "$levels" --seed "$i" --json --data-dir "$data" >"$work/rows.jsonl" 2>/dev/null &
    pid=$!
    sleep "$(awk -v r="$RANDOM" -v ns="$runNs" 'BEGIN { printf "%.3f", (r / 32767.0) * ns / 1e9 }')"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ! "$swarm" --data-dir "$data" save show >"$work/after.json" 2>"$work/show.err" || [ -s "$work/show.err" ]; then
        unreadable=$((unreadable + 1)); echo "kill $i: save show: $(head -c 300 "$work/show.err")"
    fi
    # serialize_data.new is not counted: a run keeps the set its last flush replaced there, to build
    # the next one in, and the next start deletes it (a test of the store checks that).
    n=$(find "$data" -name '*.corrupt' -o -name '*.tmp' | wc -l)
    leftovers=$((leftovers + n))
    verdict=$(python3 - "$work/before.json" "$work/rows.jsonl" "$work/after.json" <<'PY'
import json, sys
before = json.load(open(sys.argv[1]))
after = json.load(open(sys.argv[3]))
rows = [json.loads(l) for l in open(sys.argv[2]) if l.strip().startswith("{") and l.strip().endswith("}")]
rows = [r for r in rows if "level" in r and "summary" not in r]
# The (Level, Coin) pairs one flush can leave: before the run, or after each printed row.
pairs = [(before.get("Level"), before.get("Coin"))]
pairs += [(r["level"] + (1 if r["result"] == "clear" else 0), r["coins"]) for r in rows]
saved = (after.get("Level"), after.get("Coin"))
# A row may be followed by a flush the run did not get to print: one level ahead is a flush too.
behind = bool(rows) and (saved[0] or 0) < pairs[-1][0]
mixed = saved not in pairs and not (rows and saved[0] == pairs[-1][0] + 1 or not rows and saved[0] == pairs[0][0] + 1)
print(len(rows), int(behind), int(mixed), saved[0], saved[1], pairs[-1][0], pairs[-1][1])
PY
)
    read -r nrows b m sl sc rl rc <<<"$verdict"
    rowsSeen=$((rowsSeen + nrows))
    behind=$((behind + b)); mixed=$((mixed + m))
    echo "kill $i: $nrows rows printed, last row level $rl coins $rc; saved Level $sl Coin $sc$([ "$b" = 1 ] && echo ' BEHIND')$([ "$m" = 1 ] && echo ' MIXED')"
done
echo "kills=$kills rows_printed=$rowsSeen unreadable=$unreadable leftovers=$leftovers behind=$behind mixed=$mixed"
[ "$unreadable" = 0 ] && [ "$behind" = 0 ] && [ "$mixed" = 0 ] && [ "$leftovers" = 0 ]
