#!/usr/bin/env bash
# Runs a command on a display of its own: a private Xvfb server that picks a free display number
# itself (-displayfd), so that any number of these can start at once, with or without a DISPLAY of
# the caller's. The server ends with the command; the command's exit status is returned.
# Usage: with-xvfb.sh COMMAND [ARGUMENTS...]
set -u

command -v Xvfb > /dev/null || { echo "with-xvfb.sh: Xvfb is not installed (scripts/install-deps.sh)" >&2; exit 127; }

display_file=$(mktemp)
trap 'rm -f "$display_file"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$display_file" 2> /dev/null &
server=$!

# The server writes its display number once it accepts connections.
for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    kill -0 "$server" 2> /dev/null || break
    sleep 0.1
done
if [ ! -s "$display_file" ]; then
    echo "with-xvfb.sh: Xvfb did not start" >&2
    kill "$server" 2> /dev/null
    exit 1
fi

DISPLAY=":$(tr -d '[:space:]' < "$display_file")" "$@"
status=$?
kill "$server" 2> /dev/null
wait "$server" 2> /dev/null
exit $status
