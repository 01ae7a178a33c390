#!/usr/bin/env bash
# The screen's pictures and a transition in the real window, compared with
# the back buffer through a screenshot of a virtual X server, for a window
# and a full-screen layout.
# usage: screenshot_test.sh PROGRAM...
set -uo pipefail
if ! command -v Xvfb >/dev/null || ! command -v xwd >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: Xvfb, xwd or xdotool is not installed"
  exit 77
fi

. "$(dirname "$0")/start_xvfb.sh"
# 1400 x 1000: a 640 x 480 display shows at scale 2 with bars on both axes
start_xvfb 200 1400x1000

failures=0
for program in "$@"; do
  if timeout 60 "$program"; then echo "ok $(basename "$program")"
  else echo "FAIL $(basename "$program")"; failures=$((failures + 1)); fi
done
[ $failures -eq 0 ]
