#!/bin/sh
# Fuzzes one target of the fuzzing build for SECONDS from its seed corpus,
# tests/data/fuzz/NAME/, kept and grown in build/fuzz/corpus/NAME/. What libFuzzer
# says goes to build/fuzz/NAME.log; a finding is saved as build/fuzz/NAME-crash-...
# and ends the run with the log's end shown.
# Usage: run_target.sh SECONDS build/fuzz/fuzz/fuzz_NAME
set -u
seconds=$1 exe=$2
name=${exe##*/fuzz_}
corpus=build/fuzz/corpus/$name log=build/fuzz/$name.log
mkdir -p "$corpus"
cp -n tests/data/fuzz/"$name"/* "$corpus"/ 2>/dev/null || true
# An input over 1 GB or 10 s fails like a crash: the readers' budgets are below both.
echo "== fuzzing $name for $seconds s"
if "$exe" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/"$name"- "$corpus" >"$log" 2>&1; then
  echo "== $name: clean after $seconds s, $(sed -n 's/^stat::peak_rss_mb: *//p' "$log") MB at most"
else
  echo "== $name: FAILED (the end of $log follows)"
  tail -n 40 "$log"
  exit 1
fi
