#!/usr/bin/env bash
# Builds the package from debian/ as a distribution would (dpkg-buildpackage -us -uc -b, on a copy of
# the sources) and checks it and its debugging symbols (package_checks.sh) and the hardening of the
# programs, and that it is the package CPack makes from this build tree: the same fields, the same
# files, links and modes. Builds the release without tests, about a minute.
# Usage: debian_package_test.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail

sources=$1 build=$2 version=$3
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

# The sources as a release tarball holds them: no build trees, no packages made before.
mkdir "$temp/kalvo"
tar -C "$sources" --exclude=./.git --exclude='./build*' --exclude='./kalvo_*' --exclude='./kalvo-dbgsym_*' \
    --exclude=./sample --exclude=./out --exclude='./obj-*' -cf - . | tar -C "$temp/kalvo" -xf - || fail "copying the sources"
(cd "$temp/kalvo" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) > "$temp/build.log" 2>&1 ||
    { tail -n 40 "$temp/build.log" >&2; fail "dpkg-buildpackage"; }
package=$temp/kalvo_${version}_$arch.deb
[[ -f $package ]] || { fail "no package kalvo_${version}_$arch.deb: $(ls "$temp")"; finish; }
root=$temp/root
dpkg-deb -x "$package" "$root" || fail "dpkg-deb -x"
check_package "$package" "$temp/kalvo-dbgsym_${version}_$arch.deb" "$root"
check_hardening "$package" "$root"

# CPack's package of this build tree, as make deb makes it.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$temp/cpack" > "$temp/cpack.log" 2>&1 ||
    { cat "$temp/cpack.log" >&2; fail "cpack"; finish; }
made=$temp/cpack/kalvo_${version}_$arch.deb
# fields PACKAGE: the control file without the size, which depends on how the programs were built.
fields() { dpkg-deb --field "$1" | grep -v -e '^Installed-Size:' -e '^$' | sort; }
# contents PACKAGE: mode, name and link target of every entry, sorted by name.
contents() { dpkg-deb --contents "$1" | awk '$6 != "./" { print $1, $6, $7, $8 }' | sort -k 2; }
expect_same() {
    [[ -n $2 && $2 == "$3" ]] || fail "$1 differ from CPack's package:"$'\n'"$(diff <(echo "$2") <(echo "$3"))"
}
expect_same "the fields of the debian/ package" "$(fields "$package")" "$(fields "$made")"
expect_same "the files of the debian/ package" "$(contents "$package")" "$(contents "$made")"
finish
