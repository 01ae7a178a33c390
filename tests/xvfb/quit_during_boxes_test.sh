#!/usr/bin/env bash
# A quit request while error boxes show ends the game within a second, by its
# normal shutdown (status 0), and leaves no box behind. Killed outright, the
# game takes its box's process with it within 2 s and the next copy runs. The
# game is one built without its built-in data and run where there is no data
# folder, so every picture fails with a box. Run under xvfb-run -a.
# usage: quit_during_boxes_test.sh GAME_WITHOUT_DATA
set -uo pipefail
set -m  # background jobs keep SIGINT, as a program started from a terminal has it
exe=$1
if ! command -v pgrep >/dev/null; then echo "SKIP: pgrep is not installed"; exit 77; fi
export SDL_AUDIODRIVER=dummy

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the game and waits for its first box: sets pid, and box (empty when
# none came).
start_with_box() {
  box=""
  # Another copy holding the single-instance lock makes ours exit at once
  # without a box: try again a few times.
  for attempt in 1 2 3 4 5; do
    "$exe" 2>/dev/null &
    pid=$!
    # SDL shows each box from a process of its own, a child of the game.
    for _ in $(seq 200); do
      box=$(pgrep -P $pid | head -n1)
      [ -n "$box" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.05
    done
    [ -n "$box" ] && return
    wait $pid 2>/dev/null
    sleep 2
  done
}

for sig in TERM INT; do
  start_with_box
  if [ -z "$box" ]; then fail "SIG$sig: no error box appeared"; kill -9 $pid 2>/dev/null; continue; fi
  sleep 0.5  # the box is up and waiting
  start=$(now_ms)
  kill -s $sig $pid
  while kill -0 $pid 2>/dev/null && [ $(($(now_ms) - start)) -lt 5000 ]; do sleep 0.01; done
  gone=$(($(now_ms) - start))
  if kill -0 $pid 2>/dev/null; then
    fail "SIG$sig: still running after 5 s"
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    continue
  fi
  wait $pid
  status=$?
  echo "SIG$sig: gone after $gone ms, status $status"
  [ $gone -le 1000 ] || fail "SIG$sig: took $gone ms"
  [ $status -eq 0 ] || fail "SIG$sig: exit status $status"
  kill -0 "$box" 2>/dev/null && { fail "SIG$sig: the box process $box is still there"; kill -9 "$box"; }
done

# SIGKILL: the box's process goes with the game, and holds no lock meanwhile.
start_with_box
if [ -z "$box" ]; then
  fail "SIGKILL: no error box appeared"
  kill -9 $pid 2>/dev/null
else
  sleep 0.5
  start=$(now_ms)
  kill -9 $pid
  wait $pid 2>/dev/null
  # Handed to an init that may never reap it, a dead box stays a zombie.
  box_alive() { local st; st=$(ps -o stat= -p "$box" 2>/dev/null) && [ "${st#Z}" = "$st" ]; }
  while box_alive && [ $(($(now_ms) - start)) -lt 5000 ]; do sleep 0.01; done
  gone=$(($(now_ms) - start))
  if box_alive; then
    fail "SIGKILL: the box process $box is still there after $gone ms"
    kill -9 "$box"
  else
    echo "SIGKILL: the box process went with the game after $gone ms"
    [ $gone -le 2000 ] || fail "SIGKILL: took $gone ms"
  fi
  # The next copy starts, shows its own box and keeps running.
  "$exe" 2>/dev/null &
  next=$!
  sleep 2
  if kill -0 $next 2>/dev/null; then
    [ -n "$(pgrep -P $next)" ] || fail "SIGKILL: the next copy shows no box"
    echo "SIGKILL: the next copy runs"
    kill -TERM $next
    for _ in $(seq 100); do kill -0 $next 2>/dev/null || break; sleep 0.05; done
    kill -9 $next 2>/dev/null
    wait $next 2>/dev/null
  else
    wait $next
    fail "SIGKILL: the next copy ended with status $?"
  fi
fi
exit $((failures > 0))
