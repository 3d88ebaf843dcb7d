#!/usr/bin/env bash
# Times the save codec against the reference .NET binary formatter (Mono) in one run, on the same
# three boxed values (Int32, Single, the skin enumeration), both ways, and prints ns per value and
# the ratio (the payloads mono wrote are left in the output, as hex, for a look). Installs Mono through
# scripts/install-deps --with-mono when it is missing. Not run in CI.
# Usage: bench/reference/run-reference.sh [path/to/swarm-bench] [values per timing=200000]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bench=${1:-$root/build/swarm-bench}
count=${2:-200000}
case "$count" in ''|*[!0-9]*) echo "run-reference: the count must be a whole number, not '$count'" >&2; exit 2 ;; esac
[ -x "$bench" ] || { echo "run-reference: no benchmark binary at $bench (build first)" >&2; exit 2; }

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
    "$root/scripts/install-deps" --with-mono
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/swarm-reference-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The assembly is named "Zumbra", as the library the skin enumeration's payload names.
mcs -nologo -optimize+ -out:"$work/Zumbra.exe" "$here/BoxedValueTiming.cs"

mono "$work/Zumbra.exe" "$count" >"$work/mono.txt"
"$bench" --benchmark_filter='^BM_(Serialize|Deserialize)/' --benchmark_repetitions=5 \
    --benchmark_format=json >"$work/ours.json" 2>/dev/null

python3 - "$work/mono.txt" "$work/ours.json" <<'PY'
import json, sys
mono = {}
for line in open(sys.argv[1]):
    name, ns, hexbytes = line.split()
    mono[name] = (float(ns), hexbytes)
ours = {}
for b in json.load(open(sys.argv[2]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name = b["run_name"].removeprefix("BM_")
    unit = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
    ours[name] = min(ours.get(name, float("inf")), b["real_time"] * unit)
print(f"{'value':<20} {'mono ns':>10} {'ours ns':>10} {'ratio':>8}")
worst = None
for name, (ns, _) in mono.items():
    if name not in ours:
        sys.exit(f"run-reference: the benchmark has no {name}")
    ratio = ns / ours[name]
    worst = ratio if worst is None else min(worst, ratio)
    print(f"{name:<20} {ns:>10.1f} {ours[name]:>10.1f} {ratio:>7.0f}x")
print(f"slowest ratio {worst:.0f}x (both as wall time per value, best of 5)")
for name, (_, hexbytes) in mono.items():
    if name.startswith("Serialize/"):
        print(f"mono's payload of {name.removeprefix('Serialize/')}: {hexbytes}")
PY
