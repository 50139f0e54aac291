#!/usr/bin/env bash
# Builds the Debian package and its debugging symbols from the build tree with CPack, as make deb
# does, and checks them (package_checks.sh), and that its kalvo-cli, unpacked into a scratch root,
# imports the sample card as the built one does, keeping its settings and counters in the user's
# settings folder while the built copy keeps them next to itself. (The tests run as root, who could
# write the package's program folder.)
# Usage: package_test.sh BUILD_DIR MKCARD VERSION
set -uo pipefail

build=$1 mkcard=$2 version=$3
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
export HOME=$temp/home XDG_CONFIG_HOME=$temp/config
source "$(dirname "$0")/package_checks.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$temp/package" > "$temp/cpack.log" 2>&1 ||
    { cat "$temp/cpack.log" >&2; fail "cpack"; }
package=$(find "$temp/package" -maxdepth 1 -name 'kalvo_*.deb')
[[ $package == "$temp/package/kalvo_${version}_$(dpkg --print-architecture).deb" ]] ||
    { fail "no package kalvo_${version}_ARCH.deb but: $package"; finish; }

dbgsym=${package%/*}/kalvo-dbgsym_${version}_$(dpkg --print-architecture).ddeb
[[ $(field "$package" Package) == kalvo && $(field "$package" Version) == "$version" ]] ||
    fail "Package/Version: $(field "$package" Package) $(field "$package" Version)"
root=$temp/root
dpkg-deb -x "$package" "$root" || fail "dpkg-deb -x"
check_package "$package" "$dbgsym" "$root"

# The package's kalvo-cli in a scratch root imports a sample card as a copy of the built kalvo-cli
# does; the copy keeps its settings next to itself, so neither reads the other's.
[[ -L $root/usr/bin/kalvo-cli ]] || { fail "no usr/bin/kalvo-cli in the package"; finish; }
unpacked=$(cd "$root" && find . | sort)
mkdir -p "$temp/built"
cp "$build/bin/kalvo-cli" "$build/bin/jpgrotw" "$temp/built/"
for run in packaged built; do
    program=$root/usr/bin/kalvo-cli
    [[ $run == built ]] && program=$temp/built/kalvo-cli
    "$mkcard" --sample "$temp/$run-cards/E" > /dev/null || fail "mkcard --sample"
    KALVO_VOLUMES=$temp/$run-cards "$program" -autodetect on -outdir "$temp/$run-out/%Y%m/" \
        -thumbnailoutdir "$temp/$run-out/thumbnails/" -rotatebyexif on -makethumbnails on \
        > "$temp/$run.log" 2>&1 || { cat "$temp/$run.log" >&2; fail "the $run kalvo-cli failed on the sample card"; }
done
packaged=$(cd "$temp/packaged-out" && find . -type f | sort)
built=$(cd "$temp/built-out" && find . -type f | sort)
[[ $packaged == *.JPG* && $packaged == *.MOV* && $packaged == *thumbnails/* ]] ||
    fail "the packaged kalvo-cli imported too little: $packaged"
[[ $packaged == "$built" ]] || fail "the packaged and the built kalvo-cli imported differently"
[[ $(grep -c '^m_counter_exec=' "$XDG_CONFIG_HOME/kalvo/Kalvo.ini" 2> /dev/null) == 1 ]] ||
    fail "the packaged kalvo-cli kept no counters in $XDG_CONFIG_HOME/kalvo/Kalvo.ini"
grep -q '^m_counter_exec=' "$temp/built/Kalvo.ini" 2> /dev/null || fail "the built kalvo-cli kept no counters next to itself"
# Nothing new below usr: what was unpacked is all there is.
[[ $(cd "$root" && find . | sort) == "$unpacked" ]] || fail "the packaged kalvo-cli wrote below usr: $(diff <(echo "$unpacked") <(cd "$root" && find . | sort))"
finish
