#!/usr/bin/env bash
# asan_play.sh GAME SECONDS LOG   (under X, e.g. xvfb-run -a)
# Plays a game built with AddressSanitizer: O (the ship that cannot die) and
# Enter on the title, two volleys held while the ship sways for SECONDS,
# then ESC. Prints the exit status; the sanitizer's report, if any, is in
# LOG. Ends with status 4 when play never started.
set -u
exe=$1 secs=$2 log=$3
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp}

# As a person presses it: down long enough for the title to read the key.
press() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; }
screen() { xwd -root -silent | md5sum; }

"$exe" 2>"$log" & pid=$!
wid=$(timeout 30 xdotool search --sync --name '^KESTRAVOLDEN SHOOTING GAME' 2>/dev/null | head -n1)
[ -n "$wid" ] || { echo "no window"; kill $pid; exit 3; }
sleep 3
xdotool windowfocus --sync "$wid" 2>/dev/null
title=$(screen)
# The title is one still picture; the stage scrolls. A loaded machine may
# miss a press: up to three tries.
played=0
for _ in 1 2 3; do
  press o
  press Return
  sleep 2
  [ "$(screen)" != "$title" ] && { played=1; break; }
done
[ $played -eq 1 ] || echo "play did not start: the title still shows after three tries"
xdotool keydown c v
end=$((SECONDS + secs))
while [ $SECONDS -lt $end ]; do
  xdotool keydown Left; sleep 0.7; xdotool keyup Left
  xdotool keydown Right; sleep 0.7; xdotool keyup Right
done
xdotool keyup c v
press Escape
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { echo "still running 30 s after ESC"; kill -9 $pid; }
wait $pid
status=$?
echo "exit status $status"
[ $played -eq 1 ] || exit 4
exit $status
