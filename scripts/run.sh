#!/usr/bin/env bash
# Installs what is missing, builds and starts the console.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}"
configure_and_build "$ROOT/build"
if [ -x "$ROOT/build/HV470GUI" ]; then
  exec "$ROOT/build/HV470GUI" "$@"
fi
echo "Built everything; the console window is not there yet, so there is nothing to start."
