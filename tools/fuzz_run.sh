#!/usr/bin/env bash
# Runs every libFuzzer target for N minutes, a few at a time, each on a copy
# of its seed corpus, and prints executions and findings per target.
#
#   tools/fuzz_run.sh [minutes=10] [parallel=4] [targets...]
#
# Builds build/fuzz with clang (-DQH_FUZZ=ON: libFuzzer, ASan, UBSan) first.
# Work files go to build/fuzz-runs/<target>/: the grown corpus, the log, and
# any crash-*/leak-*/timeout-* input (a finding; replay it with
# build/fuzz/fuzz/fuzz_<target> <file>). New inputs worth keeping can be
# copied into fuzz/corpus/<target>/. A target with fuzz/<target>.dict gets
# that dictionary (the automation protocol's commands, fields and tokens).
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
parallel=${2:-4}
shift $(( $# > 2 ? 2 : $# )) || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQH_FUZZ=ON -DQH_BENCHMARKS=OFF >/dev/null
ninja -C build/fuzz -j4 "${targets[@]/#/fuzz_}" >/dev/null

run_one() {
  local target=$1 work=build/fuzz-runs/$1
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp fuzz/corpus/"$target"/* "$work/corpus/"
  local dict=()
  if [ -f "fuzz/$target.dict" ]; then dict=(-dict="fuzz/$target.dict"); fi
  # -close_fd_mask=3: the loaders report every bad input on stderr, which would
  # cost most of the time; libFuzzer keeps its own output and every finding's input.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build/fuzz/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -max_len=65536 -timeout=10 \
      -rss_limit_mb=1024 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$work/" "${dict[@]}" \
      "$work/corpus" >"$work/log" 2>&1 || true
}

running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

printf '%-14s %12s %9s %8s\n' target executions findings corpus
for target in "${targets[@]}"; do
  work=build/fuzz-runs/$target
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo "?")
  findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-14s %12s %9s %8s\n' "$target" "${execs:-?}" "$findings" "$(ls "$work/corpus" | wc -l)"
done
