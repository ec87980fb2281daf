#!/usr/bin/env bash
# Starts the game in a window, or explains what to do on a machine without a display.
set -euo pipefail
bin="$1"; shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game cannot open a window.
Run it headless with the automation driver instead, for example:
  echo '{"cmd":"screenshot","file":"home.png"}' | $bin --headless --drive -
or under a virtual display:
  xvfb-run -s "-screen 0 1920x1080x24" $bin
MSG
  exit 1
fi
exec "$bin" "$@"
