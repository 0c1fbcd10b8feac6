#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   --tsan   build into build-tsan with ThreadSanitizer and run the tests there
#   --asan   build into build-asan with AddressSanitizer and UBSan
#   --fuzz   build the fuzz targets with clang into build-fuzz and run each briefly
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}"

mode="${1:-}"
case "$mode" in
  --tsan) BUILD="$ROOT/build-tsan"; configure_and_build "$BUILD" -DHV_TSAN=ON -DHV_BENCH=OFF
          export TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp ${TSAN_OPTIONS:-}" ;;
  --asan) BUILD="$ROOT/build-asan"; configure_and_build "$BUILD" -DHV_ASAN=ON -DHV_BENCH=OFF ;;
  --fuzz)
    install_missing clang libclang-rt-14-dev
    BUILD="$ROOT/build-fuzz"
    CC=clang CXX=clang++ configure_and_build "$BUILD" -DHV_FUZZ=ON -DHV_BENCH=OFF
    for f in "$BUILD"/fuzz/fuzz_*; do
      [ -x "$f" ] || continue
      corpus="$ROOT/fuzz/corpus/$(basename "$f")"
      mkdir -p "$corpus"
      "$f" -max_total_time="${FUZZ_SECONDS:-60}" "$corpus" "$ROOT/fuzz/regressions"
    done
    exit 0 ;;
  *) BUILD="$ROOT/build"; configure_and_build "$BUILD" ;;
esac

export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" --timeout 300
