#!/usr/bin/env bash
# tools/fuzz.sh SECONDS [TARGET...]: fuzzes every target of tests/fuzz (or the ones named) for
# SECONDS each under AddressSanitizer and UBSan, several at a time, and keeps what they find.
#
# The clang sanitizer and fuzzing build is made in build-fuzz (ZN_FUZZ_BUILD names another;
# an existing build made with -DZN_SANITIZE=ON -DZN_FUZZ=ON can be given). Each target starts
# from its seeds in tests/fuzz/corpus/TARGET and grows its own corpus in the work folder
# (ZN_FUZZ_WORK, default BUILD/fuzz-work): WORK/corpus/TARGET is kept between runs, so a later run
# goes on from there. A run does not stop at a finding: every crash, time-out, leak or memory
# blow-up is written to WORK/findings/TARGET/, to be reproduced with `BUILD/tests/fuzz/TARGET
# FILE` and turned into a seed and a test. At most ZN_FUZZ_JOBS targets (default 8) run at once,
# niced. At the end one line per target gives its executions, the size of its work corpus and
# its findings; the status is 1 when anything was found.
set -euo pipefail

usage() {
  echo "usage: tools/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
}
[[ $# -ge 1 && $1 =~ ^[0-9]+$ && $1 -gt 0 ]] || usage
seconds=$1
shift

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZN_FUZZ_BUILD:-$root/build-fuzz}
work=${ZN_FUZZ_WORK:-$build/fuzz-work}
jobs=${ZN_FUZZ_JOBS:-8}

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for source in "$root"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DZN_SANITIZE=ON -DZN_FUZZ=ON
fi
if ! grep -q '^ZN_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "fuzz.sh: $build is not a fuzzing build (configure it with -DZN_FUZZ=ON)" >&2
  exit 2
fi
nice cmake --build "$build" -j "$jobs" --target "${targets[@]}"

mkdir -p "$work/logs"
run_target() {
  local target=$1
  mkdir -p "$work/corpus/$target" "$work/findings/$target"
  # Fork mode goes on after a finding; the first folder takes the new corpus entries.
  (cd "$work/findings/$target" &&
    nice -n 10 "$build/tests/fuzz/$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
      -ignore_ooms=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/findings/$target/" \
      "$work/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$work/logs/$target.log" 2>&1) ||
    true
}

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time; work in $work"
for target in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  run_target "$target" &
done
wait

found=0
printf '%-24s %14s %12s %8s\n' target executions work-corpus findings
for target in "${targets[@]}"; do
  log=$work/logs/$target.log
  # The last status line of fork mode: "#N: cov: ... corp: ... exec/s: ... ".
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  corpus=$(find "$work/corpus/$target" -type f | wc -l)
  findings=$(find "$work/findings/$target" -type f \
    \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  printf '%-24s %14s %12s %8s\n' "$target" "${executions:-?}" "$corpus" "$findings"
  if [[ $findings -gt 0 ]]; then
    found=1
    find "$work/findings/$target" -type f | sed 's/^/    /'
  fi
done
exit "$found"
