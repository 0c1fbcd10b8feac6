#!/usr/bin/env bash
# Installs what is missing, builds and starts the console. Without a screen
# (no DISPLAY) it runs the console on a virtual display instead, takes the
# start-up choice offline with new data and saves a picture of the screen to
# build/screen.png.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}"
configure_and_build "$ROOT/build"
if [ -n "${DISPLAY:-}" ]; then
  exec "$ROOT/build/HV470GUI" "$@"
fi
echo "No display: running the console on a virtual display (Xvfb)."
"$ROOT/build/tests/hv_xvfb_run" "$ROOT/build/HV470GUI" "$ROOT/build/screen.png"
