#!/usr/bin/env bash
# Formats every C++ source and header of the tree with the project's style
# (.clang-format, clang-format 14).
#   --check  changes nothing: lists the files that the style would change and
#            fails when there is one
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing clang-format-14
cd "$ROOT"
if [ "${1:-}" = "--check" ]; then
  changed=()
  while IFS= read -r f; do
    clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || changed+=("$f")
  done < <(git ls-files '*.h' '*.cpp')
  printf '%s\n' "${changed[@]}"
  echo "${#changed[@]} files differ from the style"
  [ ${#changed[@]} -eq 0 ]
else
  git ls-files -z '*.h' '*.cpp' | xargs -0 -r -P "$JOBS" -n 20 clang-format-14 -i
fi
