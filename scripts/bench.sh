#!/usr/bin/env bash
# Builds and runs every benchmark (Google Benchmark). Arguments go to each one,
# for example --benchmark_filter=Fader. Every program runs, also after one
# fails; the failed ones are named at the end and the script exits non-zero,
# as it does when a figure is over its floor or budget (the summary names it).
# The Release build has a folder of its own (build-bench), so the tests' build
# in build/ keeps its type and is not rebuilt after each benchmark run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}" python3
BUILD="$ROOT/build-bench"
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
# Each program's results also go to a JSON file, read at the end for the
# table of figures beside their floors and budgets.
RESULTS="$BUILD/bench-results"
rm -rf "$RESULTS"
mkdir -p "$RESULTS"
failed=()
for b in "$BUILD"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  rc=0
  "$b" --benchmark_out="$RESULTS/$(basename "$b").json" --benchmark_out_format=json "$@" || rc=$?
  [ $rc -eq 0 ] || failed+=("$(basename "$b") (exit $rc)")
done
echo "== figures beside their floors and budgets (load: $(cut -d' ' -f1-3 /proc/loadavg))"
over=0
python3 "$ROOT/scripts/bench_summary.py" "$RESULTS" || over=$?
if [ ${#failed[@]} -gt 0 ]; then
  echo "Benchmarks that failed: ${failed[*]}" >&2
  exit 1
fi
[ $over -eq 0 ] || exit 1
