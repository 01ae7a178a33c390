#!/usr/bin/env bash
# expect_state.sh REPLAY SCRIPT FRAMES STATE [NOT_BEFORE]
# Runs the game headless on a script and passes when GameState reaches STATE
# within FRAMES state frames, and not before frame NOT_BEFORE; prints the frame
# it did.
set -uo pipefail
replay=$1 script=$2 frames=$3 state=$4 not_before=${5:-0}
out=$("$replay" --frames "$frames" --script "$script" --seed 1800000000 --report every) || {
  echo "FAIL: replay exited with $?"; exit 1; }
hit=$(printf '%s\n' "$out" | awk -v s="state=$state" '$2==s {print $1; exit}')
if [ -z "$hit" ]; then
  echo "FAIL: state $state not reached in $frames frames; last: $(printf '%s\n' "$out" | tail -n1)"
  exit 1
fi
if [ "${hit#frame=}" -lt "$not_before" ]; then
  echo "FAIL: state $state at $hit, before frame $not_before"
  exit 1
fi
echo "ok: state $state at $hit"
