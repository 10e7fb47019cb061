#!/usr/bin/env bash
# The batch's share of the cores: `tavlin-cli convert -o` over COUNT photo-like
# JPEGs of WIDTHxHEIGHT, once one picture at a time on one thread
# (--jobs 1 --threads 1) and once with its defaults (every core), each the
# fastest of RUNS; prints pictures a second of both and the share,
# default / (cores x one at a time).
# With BEFORE=OTHER_BUILD_DIR it compares two builds instead, on a machine others
# share: RUNS rounds of every core, each running both builds at the same moment
# (in turn first), and prints the fastest and the median of each.
# Usage: scripts/bench-batch.sh BUILD_DIR [MODE]
# Environment: COUNT (150), WIDTH (800), HEIGHT (600), RUNS (5), OUTPUT (the
# folder the screens go to; default under BUILD_DIR: every file is saved with
# its fsync, so the disk's speed counts; /dev/shm/... leaves it out), BEFORE.
set -euo pipefail
build=$1
mode=${2:-ns}
count=${COUNT:-150} width=${WIDTH:-800} height=${HEIGHT:-600} runs=${RUNS:-5}
pictures="$build/bench-batch/pictures-${count}-${width}x${height}"
output=${OUTPUT:-$build/bench-batch/output}
if [ ! -f "$pictures/done" ]; then
  rm -rf "$pictures"
  mkdir -p "$pictures"
  "$build/bench/tavlin_batch_pictures" "$pictures" "$count" "$width" "$height"
  touch "$pictures/done"
fi
python3 - "$build/cli/tavlin-cli" "$mode" "$pictures" "$output" "$runs" "${BEFORE:+$BEFORE/cli/tavlin-cli}" <<'PY'
import glob, os, shutil, statistics, subprocess, sys, time
cli, mode, pictures, output, runs, before = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6]
inputs = sorted(glob.glob(os.path.join(pictures, "*.jpg")))
cores = len(os.sched_getaffinity(0))
def seconds(program, extra):
    shutil.rmtree(output, ignore_errors=True)
    start = time.perf_counter()
    subprocess.run([program, "convert", "-q", "-m", mode, "-o", output, *extra, *inputs], check=True)
    return time.perf_counter() - start
if before:
    times, loads = {before: [], cli: []}, []
    for run in range(runs):
        for program in (before, cli) if run % 2 == 0 else (cli, before):
            times[program].append(seconds(program, []))
        loads.append(os.getloadavg()[0])
    shutil.rmtree(output, ignore_errors=True)
    print(f"{len(inputs)} pictures, mode {mode}, every core, {runs} runs each, output in {output}, load average {min(loads):.1f} to {max(loads):.1f}")
    for name, program in (("before", before), ("after", cli)):
        print(f"{name + ':':7} fastest {len(inputs) / min(times[program]):7.1f}, median {len(inputs) / statistics.median(times[program]):7.1f} pictures a second")
    sys.exit()
def fastest(extra):
    best = min(seconds(cli, extra) for _ in range(runs))
    shutil.rmtree(output, ignore_errors=True)
    return len(inputs) / best
one = fastest(["--jobs", "1", "--threads", "1"])
every = fastest([])
print(f"{len(inputs)} pictures, mode {mode}, {cores} cores, output in {output}")
print(f"1 job x 1 thread: {one:8.1f} pictures a second")
print(f"every core:       {every:8.1f} pictures a second")
print(f"share of the cores: {every / (cores * one):.0%}  (every core / ({cores} x 1 job x 1 thread))")
PY
