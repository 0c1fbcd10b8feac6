#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: each in a
# process of its own, then each test program whole.
#   --tsan   build into build-tsan with ThreadSanitizer and run the tests there
#   --asan   build into build-asan with AddressSanitizer and UBSan (any
#            finding of either fails the test)
#   --fuzz   build every library and the fuzz targets with clang into
#            build-fuzz and run each target for FUZZ_SECONDS (default 60)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# python3 runs the tests of the benchmark summary (scripts/bench_summary.py).
install_missing "${PACKAGES[@]}" python3

# The checks of the tree as written come first, before anything is built: a
# file that differs from the style (.clang-format) fails the run here. The
# layer check (includes and the written rules) is the CTest test layercheck.
"$ROOT/scripts/format.sh" --check || {
  echo "format check failed: run scripts/format.sh, or clang-format-14 -i on the files above" >&2
  exit 1
}

mode="${1:-}"
case "$mode" in
  --tsan) BUILD="$ROOT/build-tsan"; configure_and_build "$BUILD" -DHV_TSAN=ON -DHV_BENCH=OFF
          # The longest history, so that the stack of an access long past (a
          # message posted early in a long run) is restored and the
          # suppressions can match it.
          export TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp history_size=7 ${TSAN_OPTIONS:-}" ;;
  --asan) BUILD="$ROOT/build-asan"; configure_and_build "$BUILD" -DHV_ASAN=ON -DHV_BENCH=OFF
          export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp ${LSAN_OPTIONS:-}" ;;
  --fuzz)
    install_missing clang libclang-rt-14-dev
    BUILD="$ROOT/build-fuzz"
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DHV_FUZZ=ON -DHV_BENCH=OFF >/dev/null
    cmake --build "$BUILD" -j "$JOBS" --target fuzz_targets
    # Each target starts from the inputs kept in fuzz/regressions/<target>
    # (which the tests replay) and adds what it finds to its corpus in
    # fuzz/corpus/<target> (not kept in git). A failing input is written to
    # build-fuzz/artifacts and fails the run.
    mkdir -p "$BUILD/artifacts"
    status=0
    for f in "$BUILD"/fuzz/fuzz_*; do
      [ -x "$f" ] || continue
      name="$(basename "$f")"
      corpus="$ROOT/fuzz/corpus/$name"
      kept="$ROOT/fuzz/regressions/$name"
      mkdir -p "$corpus" "$kept"
      echo "== $name"
      if ! "$f" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=20000 -print_final_stats=1 \
          -artifact_prefix="$BUILD/artifacts/$name-" "$corpus" "$kept"; then
        echo "$name: failing input in $BUILD/artifacts; keep it in fuzz/regressions/$name with a fix" >&2
        status=1
      fi
    done
    exit $status ;;
  *) BUILD="$ROOT/build"; configure_and_build "$BUILD" ;;
esac

export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
status=0
ctest --output-on-failure -j "$JOBS" --timeout 300 || status=1

# ctest gives every test a process of its own. Each test program also runs
# whole once, all its tests in one process, so that a test that leaves
# something behind for the next one (a started thread, a hook, a window, a
# file) fails here too.
whole="$BUILD/whole-runs"
# ThreadSanitizer runs a program several times slower: the largest, the main
# window's, takes over ten minutes whole there on a quiet machine.
whole_limit=900
[ "$mode" = "--tsan" ] && whole_limit=2700
export whole_limit
rm -rf "$whole"
mkdir -p "$whole"
run_whole() {
  local t="$1" name
  name="$(basename "$t")"
  if timeout "$whole_limit" "$t" --gtest_brief=1 >"$whole/$name.log" 2>&1; then
    echo "$name: passed run whole"
  else
    echo "$name: FAILED run whole (exit $?); its output:" >&2
    grep -E '^\[  FAILED  \]|Failure|ERROR|WARNING: ThreadSanitizer|runtime error' "$whole/$name.log" | head -40 >&2
    tail -20 "$whole/$name.log" >&2
    return 1
  fi
}
export -f run_whole
export whole
find "$BUILD/tests" -maxdepth 1 -type f -name 'test_*' -perm -u+x | sort |
  xargs -r -P "$JOBS" -I{} bash -c 'run_whole "$1"' _ {} || status=1

# Last, the README's run command as a newcomer without a screen types it, in
# a home, data folder and runtime folder of its own: it must end well and
# leave a picture of the console.
run_command() {
  local dir log
  dir="$(mktemp -d)"
  log="$whole/run-command.log"
  mkdir -p "$dir/home" "$dir/public" "$dir/runtime"
  chmod 700 "$dir/runtime"
  rm -f "$ROOT/build/screen.png"
  if ! (cd "$ROOT" && env -u DISPLAY HOME="$dir/home" PUBLIC="$dir/public" XDG_RUNTIME_DIR="$dir/runtime" \
        ./scripts/run.sh) >"$log" 2>&1; then
    echo "The README's run command (./scripts/run.sh without a display) FAILED; its output:" >&2
    tail -20 "$log" >&2
    rm -rf "$dir"
    return 1
  fi
  rm -rf "$dir"
  source "$ROOT/build/programs.sh"
  if ! "$HV_SCREEN_CHECK" "$ROOT/build/screen.png" >>"$log" 2>&1; then
    echo "The README's run command (./scripts/run.sh without a display) left no picture of the console:" >&2
    tail -5 "$log" >&2
    return 1
  fi
  echo "The README's run command (./scripts/run.sh without a display) started the console and left its picture in build/screen.png"
}
if [ -z "$mode" ]; then
  run_command || status=1
fi
# The commit of a green run of a clean tree, for tools that land only tested work.
if [ $status -eq 0 ] && [ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  git -C "$ROOT" rev-parse HEAD >"$BUILD/.green-commit" 2>/dev/null || true
fi
exit $status
