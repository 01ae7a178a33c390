#!/usr/bin/env bash
# Each build's real window under a virtual X server: the right title and
# size, a second copy that exits at once without a window, and ESC ending the
# game with status 0.
# usage: window_test.sh BUILD_DIR VARIANT...
set -uo pipefail
build=$1; shift
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "SKIP: Xvfb, xdotool or xwininfo is not installed"
  exit 77
fi

. "$(dirname "$0")/start_xvfb.sh"
start_xvfb 90 1024x768

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

for v in "$@"; do
  exe="$build/$v/kestravolden-$v"
  case "$v" in *-r1) title="KESTRAVOLDEN SHOOTING GAME VERSION2" ;; *) title="KESTRAVOLDEN SHOOTING GAME" ;; esac
  case "$v" in
    360x*) w=360; h=${v#360x}; h=${h%-r*} ;;
    *) w=1024; h=768 ;;  # full screen covers the whole display
  esac

  "$exe" 2>"/tmp/kv-$v.err" &
  pid=$!
  wid=$(timeout 10 xdotool search --sync --name "^${title}\$" 2>/dev/null | head -n1)
  if [ -z "$wid" ]; then fail "$v: no window titled '$title'"; kill $pid 2>/dev/null; continue; fi
  for _ in $(seq 20); do
    size=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    [ "$size" = "${w}x${h}" ] && break
    sleep 0.1
  done
  [ "$size" = "${w}x${h}" ] || fail "$v: window is $size, expected ${w}x${h}"

  # A second copy exits at once, opens no window, and the first stays.
  timeout 5 "$exe" 2>/dev/null
  status=$?
  [ $status -eq 0 ] || fail "$v: second copy exited with $status"
  count=$(xdotool search --name "^${title}\$" 2>/dev/null | wc -l)
  [ "$count" -eq 1 ] || fail "$v: $count windows after a second copy"
  kill -0 $pid 2>/dev/null || fail "$v: the first copy ended when the second started"

  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key --window "$wid" Escape 2>/dev/null
  xdotool key Escape 2>/dev/null
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    fail "$v: ESC did not end the game"
    kill -9 $pid
    wait $pid 2>/dev/null
  else
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "$v: exit status $status after ESC"
  fi
  echo "ok $v: '$title' ${size}"
done

[ $failures -eq 0 ] || exit 1
