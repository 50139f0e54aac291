#!/usr/bin/env bash
# The include check passes on the source tree, and on small trees fails each way it is meant to:
# a cycle between engine folders, the records including a stage, a library including one above it.
set -euo pipefail
check="$1/scripts/check-include-directions.py"
python3 "$check" "$1/src"

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
# expect_refused NAME EXPECTED-TEXT FILE=INCLUDE...
expect_refused() {
    local name="$1" expected="$2"
    shift 2
    rm -rf "$tree/src" && mkdir -p "$tree/src"
    for pair in "$@"; do
        mkdir -p "$(dirname "$tree/src/${pair%%=*}")"
        echo "#include \"${pair#*=}\"" >> "$tree/src/${pair%%=*}"
    done
    if output="$(python3 "$check" "$tree/src")"; then
        echo "FAIL $name: passed"; failures=$((failures + 1))
    elif [[ "$output" != *"$expected"* ]]; then
        echo "FAIL $name: said $output"; failures=$((failures + 1))
    fi
}
expect_refused cycle "closes a cycle" \
    engine/copy/a.h=engine/pictures/b.h engine/pictures/b.cpp=engine/run/c.h engine/run/c.h=engine/copy/a.h
expect_refused model "model includes nothing else" engine/model/r.h=engine/collect/s.h
expect_refused layers "platform may not include engine" platform/f.h=engine/model/r.h

rm -rf "$tree/src" && mkdir -p "$tree/src/engine/run" "$tree/src/engine/copy"
echo '#include "engine/copy/a.h"' > "$tree/src/engine/run/r.h"
echo '#include "engine/model/m.h"' > "$tree/src/engine/copy/a.h"
python3 "$check" "$tree/src" > /dev/null || { echo "FAIL a tree without cycles was refused"; failures=$((failures + 1)); }
exit $((failures != 0))
