#!/usr/bin/env bash
# Runs every libFuzzer target of a TRICKSTERS_FUZZ build (see docs/fuzzing.md), one after the other.
#   scripts/fuzz.sh BUILD_DIR [libFuzzer options...]     e.g. -max_total_time=30, -runs=10000000
# Each target starts from its corpus in tests/fuzz/corpus/ and its dictionary, and writes the inputs
# it finds to BUILD_DIR/fuzz-corpus/<target> (the tracked corpus is only read); a crash leaves its
# input in BUILD_DIR/fuzz-crashes/ and ends the script with the target's failure. FUZZ_TARGETS
# ("scene prefs") runs only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [libFuzzer options...]}
shift
options=("$@")
# The settings and content targets write a file for every input: in memory where there is room.
[ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
[ ${#options[@]} -gt 0 ] || options=(-max_total_time=30)

for source in tests/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" _fuzz.cpp)
  [ -z "${FUZZ_TARGETS:-}" ] || [[ " $FUZZ_TARGETS " == *" $target "* ]] || continue
  work="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  mkdir -p "$work" "$crashes"
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=("-dict=tests/fuzz/$target.dict")
  echo "fuzz: $target ${options[*]}"
  nice "$build/tests/fuzz/fuzz_$target" "${dict[@]}" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "-artifact_prefix=$crashes/" "${options[@]}" "$work" "tests/fuzz/corpus/$target"
done
