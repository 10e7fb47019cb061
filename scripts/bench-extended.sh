#!/usr/bin/env bash
# Runs the converter benchmarks with the x87 unit's extended type (tavlin_bench) and
# with the software one (tavlin_bench_soft_extended) and prints, per benchmark, the
# fastest run of each and how much slower the software type is (one thread each,
# unless BENCHMARK_FILTER chooses others).
# Usage: scripts/bench-extended.sh BENCH_DIR [BENCHMARK_FILTER]
set -euo pipefail
dir=$1
filter=${2:-threads:1/|BM_Convert(NS|MC)_[A-Za-z_]*/1/|BM_Convert3C}  # one thread each
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for exe in tavlin_bench tavlin_bench_soft_extended; do
  "$dir/$exe" --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_format=json \
    --benchmark_out="$out/$exe.json" > /dev/null
done
python3 - "$out/tavlin_bench.json" "$out/tavlin_bench_soft_extended.json" <<'PY'
import json, sys
def fastest(path):
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        # Every run, or where a benchmark reports only statistics, its fastest.
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "min":
                continue
        elif b.get("run_type") != "iteration":
            continue
        name = b.get("run_name", b["name"])
        ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]
        runs[name] = min(ms, runs.get(name, ms))
    return runs
x87, soft = fastest(sys.argv[1]), fastest(sys.argv[2])
print(f"{'benchmark':60} {'x87 ms':>9} {'software ms':>12} {'slower':>7}")
for name in x87:
    if name in soft:
        print(f"{name:60} {x87[name]:9.2f} {soft[name]:12.2f} {soft[name] / x87[name]:6.2f}x")
PY
