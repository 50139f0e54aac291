#!/usr/bin/env bash
# Installs the build twice, into a prefix and under DESTDIR, and checks the installed tree: the program
# folder with its modules on their shelf, relative links that reach it, the desktop entry naming a
# program and an icon that exist, and kalvo-cli working from the links.
# Usage: install_layout_test.sh CMAKE BUILD_DIR MKCARD VERSION
set -uo pipefail

cmake=$1 build=$2 mkcard=$3 version=$4
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

expect_file() { [[ -f $1 && ! -L $1 ]] || fail "no regular file $1"; }
expect_program() { [[ -f $1 && -x $1 && ! -L $1 ]] || fail "no executable file $1"; }
expect_absent() { [[ ! -e $1 && ! -L $1 ]] || fail "$1 should not be there"; }

# expect_link LINK TARGET: LINK is a relative symbolic link that ends at the file TARGET.
expect_link() {
    if [[ ! -L $1 ]]; then
        fail "no symbolic link $1"
        return
    fi
    [[ $(readlink "$1") != /* ]] || fail "$1 points to an absolute path: $(readlink "$1")"
    [[ $(readlink -f "$1") == $(readlink -f "$2") ]] || fail "$1 leads to $(readlink -f "$1"), not to $2"
}

# desktop_value FILE KEY: the value of KEY in the entry's [Desktop Entry] group.
desktop_value() {
    awk -F= -v key="$2" '/^\[/ { inside = ($0 == "[Desktop Entry]") } inside && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# png_size FILE: "WIDTH HEIGHT" from the PNG header, or nothing when FILE is no PNG.
png_size() {
    [[ $(od -An -tx1 -N8 "$1" | tr -d ' \n') == 89504e470d0a1a0a ]] || return
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# check_tree ROOT: the installed tree below ROOT (a prefix, or a prefix under DESTDIR).
check_tree() {
    local root=$1 program=$1/lib/kalvo module
    expect_program "$program/kalvo"
    expect_program "$program/kalvo-cli"
    expect_program "$program/jpgrotw"
    expect_file "$program/Kalvo.html"
    for module in kalvo_en kalvo_jp_small kalvo_en_small; do
        expect_file "$program/modules/$module"
        cmp -s "$program/modules/$module" "$build/bin/modules/$module" || fail "$program/modules/$module differs from the build's"
        # A module next to the program would switch every user's language.
        expect_absent "$program/$module"
    done
    expect_link "$root/bin/kalvo" "$program/kalvo"
    expect_link "$root/bin/kalvo-cli" "$program/kalvo-cli"

    local entry=$root/share/applications/kalvo.desktop exec icon
    expect_file "$entry"
    [[ -f $entry ]] || return
    [[ $(desktop_value "$entry" Type) == Application ]] || fail "$entry: Type is not Application"
    [[ $(desktop_value "$entry" Name) == Kalvo ]] || fail "$entry: Name is not Kalvo"
    [[ -n $(desktop_value "$entry" 'Name[ja]') ]] || fail "$entry: no Japanese Name"
    [[ $(desktop_value "$entry" Categories) == *Graphics\;*Photography\;* ]] || fail "$entry: Categories lack Graphics;Photography;"
    exec=$(desktop_value "$entry" Exec)
    [[ -n $exec && -x $root/bin/${exec%% *} ]] || fail "$entry: Exec '$exec' names no program in $root/bin"
    icon=$(desktop_value "$entry" Icon)
    [[ $(png_size "$root/share/icons/hicolor/48x48/apps/$icon.png" 2> /dev/null) == "48 48" ]] ||
        fail "$entry: Icon '$icon' has no 48 x 48 PNG in $root/share/icons/hicolor/48x48/apps"
}

# The install into a prefix.
prefix=$temp/prefix
"$cmake" --install "$build" --prefix "$prefix" > "$temp/install.log" 2>&1 || { cat "$temp/install.log" >&2; fail "install into $prefix"; }
check_tree "$prefix"

# Started through its link, kalvo-cli knows its version and finds its program folder: its settings
# file goes next to the installed program (writable here), not next to the link nor into the user's
# settings folder.
export HOME=$temp/home XDG_CONFIG_HOME=$temp/config
unset KALVO_VOLUMES
[[ $("$prefix/bin/kalvo-cli" --version 2>&1) == "kalvo-cli $version" ]] || fail "$prefix/bin/kalvo-cli --version: $("$prefix/bin/kalvo-cli" --version 2>&1)"
"$mkcard" --picture "$temp/card/DCIM/100TEST/IMG_0001.JPG" --original '2024:05:01 10:00:00' > /dev/null ||
    fail "mkcard could not write a picture"
"$prefix/bin/kalvo-cli" -autodetect off -indir "$temp/card/DCIM/" -outdir "$temp/out/" -autoquit off > "$temp/run.log" 2>&1 ||
    { cat "$temp/run.log" >&2; fail "$prefix/bin/kalvo-cli import"; }
[[ $(find "$temp/out" -type f -name '*.JPG' 2> /dev/null | wc -l) == 1 ]] || fail "the installed kalvo-cli did not copy the picture"
expect_file "$prefix/lib/kalvo/Kalvo.ini"
expect_absent "$prefix/bin/Kalvo.ini"
expect_absent "$XDG_CONFIG_HOME/kalvo/Kalvo.ini"

# A packager's install: everything lands below DESTDIR, nothing at the prefix itself, and the staged
# tree works where it was staged, away from its prefix.
stage=$temp/stage staged_prefix=$temp/usr
DESTDIR=$stage "$cmake" --install "$build" --prefix "$staged_prefix" > "$temp/stage.log" 2>&1 ||
    { cat "$temp/stage.log" >&2; fail "install under DESTDIR"; }
expect_absent "$staged_prefix"
check_tree "$stage$staged_prefix"
[[ $("$stage$staged_prefix/bin/kalvo-cli" --version 2>&1) == "kalvo-cli $version" ]] || fail "the staged kalvo-cli does not run"

if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "installed tree checked in $prefix and under DESTDIR"
