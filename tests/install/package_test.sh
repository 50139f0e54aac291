#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack, as make deb does, and checks it: its
# fields and dependencies, that apt could install it here, that lintian finds no error in it, and
# that its kalvo-cli, unpacked into a scratch root, imports the sample card as the built one does.
# Usage: package_test.sh BUILD_DIR MKCARD VERSION
set -uo pipefail

build=$1 mkcard=$2 version=$3
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
failures=0
export HOME=$temp/home XDG_CONFIG_HOME=$temp/config

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

finish() {
    if ((failures > 0)); then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "package $package checked"
    exit 0
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$temp/package" > "$temp/cpack.log" 2>&1 ||
    { cat "$temp/cpack.log" >&2; fail "cpack"; }
package=$(find "$temp/package" -maxdepth 1 -name 'kalvo_*.deb')
[[ $package == "$temp/package/kalvo_${version}_$(dpkg --print-architecture).deb" ]] ||
    { fail "no package kalvo_${version}_ARCH.deb but: $package"; finish; }

# field NAME: the field of the package's control file.
field() { dpkg-deb --field "$package" "$1"; }
[[ $(field Package) == kalvo && $(field Version) == "$version" ]] || fail "Package/Version: $(field Package) $(field Version)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6opengl6 libturbojpeg0 libexif12 libsystemd0 fonts-ipafont-gothic qt6-translations-l10n; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(field Recommends) == *udisks2* ]] || fail "udisks2 is not recommended: $(field Recommends)"
[[ $(field Description) == *MIT* ]] || fail "the description does not name the license"

# Every dependency can be had: apt would install the package here (a simulation changes nothing).
apt-get install --simulate --no-install-recommends "$package" > "$temp/apt.log" 2>&1 &&
    grep -q '^Inst kalvo ' "$temp/apt.log" || { cat "$temp/apt.log" >&2; fail "apt cannot install the package"; }

lintian "$package" > "$temp/lintian.log" 2>&1
grep '^E: ' "$temp/lintian.log" >&2 && fail "lintian finds errors"

# The package's kalvo-cli in a scratch root imports a sample card as the built kalvo-cli does, each
# from a program folder of its own (so neither reads the other's settings).
root=$temp/root
dpkg-deb -x "$package" "$root" || fail "dpkg-deb -x"
[[ -L $root/usr/bin/kalvo-cli ]] || { fail "no usr/bin/kalvo-cli in the package"; finish; }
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
finish
