#!/usr/bin/env bash
# Installs the Debian packages that Kalvo needs; only what is missing. The lists are in scripts/deps/:
# build.txt (building the programs and the package), test.txt (make test), tools.txt (make fuzz,
# make tsan, make bench). Without a list named, all three.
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

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if $check; then
    echo "missing: ${missing[*]}" >&2
    exit 1
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
