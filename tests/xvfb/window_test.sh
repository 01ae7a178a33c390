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
# The lock and its socket in a directory of this run's own.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
trap 'kill $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

for v in "$@"; do
  exe="$build/$v/kestravolden-$v"
  case "$v" in *-r1) title="KESTRAVOLDEN SHOOTING GAME VERSION2" ;; *) title="KESTRAVOLDEN SHOOTING GAME" ;; esac
  case "$v" in
    360x*) w=360; h=${v#360x}; h=${h%-r*} ;;
    *) w=1024; h=768 ;;  # full screen covers the whole display
  esac

  "$exe" 2>/dev/null &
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

# A second copy asks the first to come to the front: put another window over
# the first, start a second copy, and the first must be on top again.
stack_top() {  # xwininfo lists the root's children top first
  xwininfo -root -children | awk -v a="$1" -v b="$2" '$1==a{pa=NR} $1==b{pb=NR} END{print (pa<pb)?a:b}'
}
first="$build/360x480-r1/kestravolden-360x480-r1"
cover="$build/360x480-r2/kestravolden-360x480-r2"
if [ -x "$first" ] && [ -x "$cover" ]; then
  "$first" 2>/dev/null & p1=$!
  w1=$(timeout 10 xdotool search --sync --name '^KESTRAVOLDEN SHOOTING GAME VERSION2$' | head -n1)
  "$cover" 2>/dev/null & p2=$!
  w2=$(timeout 10 xdotool search --sync --name '^KESTRAVOLDEN SHOOTING GAME$' | head -n1)
  w1hex=$(printf '0x%x' "$w1"); w2hex=$(printf '0x%x' "$w2")
  for _ in $(seq 50); do [ "$(stack_top "$w1hex" "$w2hex")" = "$w2hex" ] && break; sleep 0.1; done
  [ "$(stack_top "$w1hex" "$w2hex")" = "$w2hex" ] || fail "front: the covering window is not on top"
  timeout 5 "$first" 2>/dev/null
  raised=no
  for _ in $(seq 30); do
    [ "$(stack_top "$w1hex" "$w2hex")" = "$w1hex" ] && { raised=yes; break; }
    sleep 0.1
  done
  [ $raised = yes ] || fail "front: the first copy was not brought to the front"
  echo "ok front: a second copy brought the first to the front ($raised)"
  kill $p1 $p2 2>/dev/null; wait $p1 $p2 2>/dev/null
fi

# A second copy that cannot reach the first (its socket gone) says so in one
# line and ends with a non-zero status, opening no window.
exe="$build/640x480-r1/kestravolden-640x480-r1"
if [ -x "$exe" ]; then
  title="KESTRAVOLDEN SHOOTING GAME VERSION2"
  before=$failures
  "$exe" 2>/dev/null & p1=$!
  timeout 10 xdotool search --sync --name "^${title}\$" >/dev/null 2>&1
  rm -f "$runtime"/*.sock
  said=$(timeout 5 "$exe" 2>&1 >/dev/null)
  status=$?
  { [ $status -ne 0 ] && [ $status -ne 124 ]; } || fail "unreachable: second copy exited with $status"
  case "$said" in
    "platform: another copy of the game holds the lock but could not be reached: $runtime/"*.sock": "*) ;;
    *) fail "unreachable: second copy said '$said'" ;;
  esac
  [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "unreachable: more than one line"
  count=$(xdotool search --name "^${title}\$" 2>/dev/null | wc -l)
  [ "$count" -eq 1 ] || fail "unreachable: $count windows"
  kill -0 $p1 2>/dev/null || fail "unreachable: the first copy ended"
  [ $failures -eq $before ] && echo "ok unreachable: status $status, '$said'"
  kill $p1 2>/dev/null; wait $p1 2>/dev/null
fi

[ $failures -eq 0 ] || exit 1
