#!/usr/bin/env bash
# Builds and runs every benchmark (Google Benchmark). Arguments go to each one,
# for example --benchmark_filter=Fader. Every program runs, also after one
# fails; the failed ones are named at the end and the script exits non-zero.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}"
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
failed=()
for b in "$ROOT"/build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@" || failed+=("$(basename "$b") (exit $?)")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Benchmarks that failed: ${failed[*]}" >&2
  exit 1
fi
