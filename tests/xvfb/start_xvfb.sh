# Sourced by the real-window tests: starts a virtual X server on a display
# number no other server uses, exports its DISPLAY and stops it when the
# script exits.
# usage: start_xvfb FIRST_DISPLAY_NUMBER WIDTHxHEIGHT
start_xvfb() {
  local n
  for n in $(seq "$1" $(($1 + 300)) | shuf); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
  done
  Xvfb "$display" -screen 0 "$2x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export SDL_AUDIODRIVER=dummy
}
