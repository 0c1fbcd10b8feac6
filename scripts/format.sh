#!/usr/bin/env bash
# Formats every C++ source and header of the tree with the project's style
# (.clang-format, clang-format 14).
#   --check  changes nothing: lists the files that the style would change and
#            fails when there is one
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing clang-format-14
cd "$ROOT"
if [ "${1:-}" = "--check" ]; then
  # A file clang-format cannot read counts as differing too.
  mapfile -t changed < <(git ls-files -z '*.h' '*.cpp' |
    xargs -0 -r -P "$JOBS" -n 40 sh -c \
      'for f; do clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || printf "%s\n" "$f"; done' _ | sort)
  if [ ${#changed[@]} -gt 0 ]; then printf '%s\n' "${changed[@]}"; fi
  echo "${#changed[@]} files differ from the style"
  [ ${#changed[@]} -eq 0 ]
else
  git ls-files -z '*.h' '*.cpp' | xargs -0 -r -P "$JOBS" -n 20 clang-format-14 -i
fi
