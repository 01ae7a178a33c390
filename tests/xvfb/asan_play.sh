#!/usr/bin/env bash
# asan_play.sh GAME SECONDS LOG   (under X, e.g. xvfb-run -a)
# Plays a game built with AddressSanitizer: Enter on the title, two volleys
# held while the ship sways for SECONDS, then ESC. Prints the exit status;
# the sanitizer's report, if any, is in LOG.
set -u
exe=$1 secs=$2 log=$3
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp}
"$exe" 2>"$log" & pid=$!
wid=$(timeout 30 xdotool search --sync --name '^KESTRAVOLDEN SHOOTING GAME' 2>/dev/null | head -n1)
[ -n "$wid" ] || { echo "no window"; kill $pid; exit 3; }
sleep 3
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key Return
sleep 2
xdotool keydown c v
end=$((SECONDS + secs))
while [ $SECONDS -lt $end ]; do
  xdotool keydown Left; sleep 0.7; xdotool keyup Left
  xdotool keydown Right; sleep 0.7; xdotool keyup Right
done
xdotool keyup c v
xdotool key Escape
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { echo "still running 30 s after ESC"; kill -9 $pid; }
wait $pid
echo "exit status $?"
