#!/usr/bin/env bash
# Installs the Debian packages that Kalvo needs; only what is missing. The lists are in scripts/deps/:
# build.txt (building the programs and the package), test.txt (make test), tools.txt (make fuzz,
# make tsan, make bench). Without a list named, all three. With the test list it also generates the
# locales the tests run the programs under.
# Usage: install-deps.sh [--build|--test|--tools]... [--check] [extra packages...]
#   --check  installs nothing: names the missing packages and fails when there are any
set -euo pipefail

lists=() check=false extra=()
for word in "$@"; do
    case $word in
        --build | --test | --tools) lists+=("${word#--}") ;;
        --check) check=true ;;
        *) extra+=("$word") ;;
    esac
done
[ ${#lists[@]} -gt 0 ] || lists=(build test tools)

packages=()
for list in "${lists[@]}"; do
    mapfile -t -O ${#packages[@]} packages < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "$0")/deps/$list.txt")
done
packages+=("${extra[@]}")

# The locales the tests run the programs under: Japanese for the texts and the system's reasons,
# German for a decimal comma that must not reach the settings file.
locales=()
[[ " ${lists[*]} " == *" test "* ]] && locales=(ja_JP de_DE)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if $check; then
    [ ${#missing[@]} -eq 0 ] && exit 0
    echo "missing: ${missing[*]}" >&2
    exit 1
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for l in "${locales[@]}"; do
    locale -a | grep -qx "$l.utf8" && continue
    echo "generating the locale $l.UTF-8"
    $sudo localedef -i "$l" -c -f UTF-8 "$l.UTF-8"
done
