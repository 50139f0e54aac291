#!/usr/bin/env bash
# Builds the release package twice on copies of the sources, as packagers do: from debian/
# (dpkg-buildpackage -us -uc -b) and with make deb (CPack), at the same time. Checks both and their
# debugging symbols (package_checks.sh) and the hardening of their programs, and that the two are
# the same package: the same fields, the same files, links and modes. Two release builds without
# tests, about a minute.
# Usage: release_package_test.sh SOURCE_DIR VERSION
set -uo pipefail

sources=$1 version=$2
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
export HOME=$temp/home XDG_CONFIG_HOME=$temp/config
arch=$(dpkg --print-architecture)
source "$(dirname "$0")/package_checks.sh"

# debian/control builds from what scripts/deps/build.txt installs, debhelper through its compatibility
# level and without build-essential, which Debian takes as given.
listed=$(awk '/^[A-Za-z-]+:/ { inside = ($1 == "Build-Depends:"); sub(/^Build-Depends:/, "") } inside' "$sources/debian/control" |
    tr ',' '\n' | sed -e 's/(.*//' -e 's/[[:space:]]//g' | grep -v -x -e '' -e debhelper-compat | sort)
wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$sources/scripts/deps/build.txt" | grep -v -x -e build-essential -e debhelper | sort)
[[ -n $listed && $listed == "$wanted" ]] ||
    fail "Build-Depends differ from scripts/deps/build.txt:"$'\n'"$(diff <(echo "$listed") <(echo "$wanted"))"

# The sources as a release tarball holds them: no build trees, no packages made before; one copy
# for each way of building, each building with half the processors.
jobs=$((($(nproc) + 1) / 2))
for how in debian make; do
    mkdir -p "$temp/$how/kalvo"
    tar -C "$sources" --exclude=./.git --exclude='./build*' --exclude='./kalvo_*' --exclude='./kalvo-dbgsym_*' \
        --exclude=./sample --exclude=./out --exclude='./obj-*' -cf - . | tar -C "$temp/$how/kalvo" -xf - ||
        fail "copying the sources"
done
(cd "$temp/debian/kalvo" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) > "$temp/debian.log" 2>&1 &
debian=$!
make -C "$temp/make/kalvo" deb JOBS=$jobs > "$temp/make.log" 2>&1 &
make=$!
wait $debian || { tail -n 40 "$temp/debian.log" >&2; fail "dpkg-buildpackage"; }
wait $make || { tail -n 40 "$temp/make.log" >&2; fail "make deb"; }

debian_package=$temp/debian/kalvo_${version}_$arch.deb
made_package=$temp/make/kalvo/kalvo_${version}_$arch.deb
for package in "$debian_package" "$made_package"; do
    [[ -f $package ]] || { fail "no package $package"; finish; }
    root=${package%/*}/root
    dpkg-deb -x "$package" "$root" || fail "dpkg-deb -x $package"
    check_package "$package" "$(echo "${package%/*}"/kalvo-dbgsym_"${version}_$arch".*deb)" "$root"
    check_hardening "$package" "$root"
done

# fields PACKAGE: the control file without the size, which depends on how the programs were stripped.
fields() { dpkg-deb --field "$1" | grep -v -e '^Installed-Size:' -e '^$' | sort; }
# contents PACKAGE: mode, name and link target of every entry, sorted by name.
contents() { dpkg-deb --contents "$1" | awk '$6 != "./" { print $1, $6, $7, $8 }' | sort -k 2; }
expect_same() {
    [[ -n $2 && $2 == "$3" ]] || fail "$1 differ between debian/ and make deb:"$'\n'"$(diff <(echo "$2") <(echo "$3"))"
}
expect_same "the fields" "$(fields "$debian_package")" "$(fields "$made_package")"
expect_same "the files" "$(contents "$debian_package")" "$(contents "$made_package")"
package="$debian_package and $made_package"
finish
