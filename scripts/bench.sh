#!/usr/bin/env bash
# Builds and runs every benchmark (Google Benchmark). Arguments go to each one,
# for example --benchmark_filter=Fader.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}"
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
for b in "$ROOT"/build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
