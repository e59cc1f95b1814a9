# Sourced by the tests that run a program on an X server of their own.
#
# start_x_server SIZE FOLDER: starts Xvfb with a SIZE (WIDTHxHEIGHT) screen, its messages
# appended to FOLDER/xvfb.log; once it takes clients, exports DISPLAY and sets `server`
# to its process. False when it did not start within a minute. The server picks a free
# display itself and writes its number, so that tests started together never share one
# (xvfb-run -a can give two the same, and the second then drives the first one's windows).
# It never resets: a server resets when its last client leaves and drops every connection
# still being set up, so a program starting while a test's xdotool polls for its window
# would lose its display whenever a poll ended first.
start_x_server() {
  rm -f "$2/display"
  mkfifo "$2/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$2/display" 2>>"$2/xvfb.log" &
  server=$!
  local number
  read -r -t 60 number <"$2/display" || return 1
  export DISPLAY=":$number"
}
