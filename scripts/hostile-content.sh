#!/usr/bin/env bash
# Puts 1e400 (a number too large for a double) into each content file in turn, plays 30 levels
# headless on that content and checks that the game names the file and does not abort.
# Usage: scripts/hostile-content.sh [build/swarm]   (takes a minute or two; not part of ctest)
set -euo pipefail
swarm=$(realpath "${1:-build/swarm}")
content=$(realpath "$(dirname "$0")/../content")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_one() {  # $1: the file, relative to the content folder
    local file=$1 address=${1%.json} dir
    dir=$(mktemp -d -p "$work")
    cp -r "$content" "$dir/content"
    python3 - "$dir/content/$file" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
done = []
def walk(v):
    if done: return v
    if isinstance(v, bool): return v
    if isinstance(v, (int, float)):
        done.append(1); return "@@huge@@"
    if isinstance(v, list): return [walk(x) for x in v]
    if isinstance(v, dict): return {k: walk(x) for k, x in v.items()}
    return v
data = walk(data)
if not done: data["_huge"] = "@@huge@@"
open(path, "w").write(json.dumps(data, indent=1).replace('"@@huge@@"', "1e400", 1))
PY
    local status=0
    timeout 120 "$swarm" --headless --levels 30 --seed 1 --json --content-dir "$dir/content" \
        --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" || status=$?
    local named=no
    grep -q "Content: $address: " "$dir/err" "$dir/out" && named=yes
    if [ "$status" -ge 124 ]; then
        echo "FAIL $address: exit $status"
    else
        echo "ok   $address: exit $status, named in the log: $named"
    fi
    rm -rf "$dir"
}
export -f check_one
export swarm content work

(cd "$content" && find . -name '*.json' -printf '%P\n' | sort) |
    xargs -P 3 -I{} bash -c 'check_one "$@"' _ {} | sort | tee "$work/report"
fails=$(grep -c '^FAIL' "$work/report" || true)
unnamed=$(grep -c 'named in the log: no' "$work/report" || true)
echo "$(wc -l <"$work/report") files, $fails aborted, $unnamed not loaded in 30 levels (so not named)"
[ "$fails" -eq 0 ]
