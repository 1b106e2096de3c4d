# Sourced by the end-to-end tests and the window's measurements.
# start_xvfb WxHxD: starts Xvfb on a display no other server uses, with one screen of that size;
# sets DISPLAY and XVFB_PID, and returns once the server takes connections.
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$fifo" > /dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 20 number < "$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
}
