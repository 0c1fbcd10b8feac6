#!/usr/bin/env bash
# Installs what is missing, builds and starts the console. Without a screen
# (no DISPLAY) it runs the console on a virtual display instead, takes the
# start-up choice offline with new data, saves a picture of the console's
# main window to build/screen.png and ends.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${PACKAGES[@]}"
configure_and_build "$ROOT/build"
# Where the build put the program and the virtual-display runner.
source "$ROOT/build/programs.sh"
if [ -n "${DISPLAY:-}" ]; then
  exec "$HV_PROGRAM" "$@"
fi
echo "No display: running the console on a virtual display (Xvfb)."
exec "$HV_XVFB_RUN" "$ROOT/build/screen.png"
