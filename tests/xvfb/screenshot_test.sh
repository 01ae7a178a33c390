#!/usr/bin/env bash
# The screen's pictures and a transition in the real window, compared with
# the back buffer through a screenshot of a virtual X server, for a window
# and a full-screen layout: the present's path as the game chooses it and
# each path forced, with a full-screen display at scale 1 and 2.
# usage: screenshot_test.sh WINDOW_PROGRAM FULL_SCREEN_PROGRAM
set -uo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v xwd >/dev/null ||
   ! command -v xdotool >/dev/null; then
  echo "SKIP: xvfb-run, xwd or xdotool is not installed"
  exit 77
fi
export SDL_AUDIODRIVER=dummy
window=$1 full=$2

# program, screen, present path. 1024x768 shows a 640 x 480 display at scale
# 1, 1400x1000 at scale 2; both with bars on both axes.
runs=(
  "$window 1024x768 auto"
  "$window 1024x768 renderer"
  "$full 1024x768 auto"
  "$full 1024x768 renderer"
  "$full 1400x1000 auto"
  "$full 1400x1000 surface"
  "$full 1400x1000 probe"
  "$full 1400x1000 renderer"
)
failures=0
for run in "${runs[@]}"; do
  set -- $run
  if timeout 60 xvfb-run -a -s "-screen 0 ${2}x24 -nolisten tcp" "$1" "$3"; then
    echo "ok $(basename "$1") $2 $3"
  else
    echo "FAIL $(basename "$1") $2 $3"; failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ]
