#!/usr/bin/env bash
# Installs the build twice, stripped as make install does, into a prefix and under DESTDIR, and checks
# the installed tree: the program folder with its modules on their shelf, relative links that reach
# it, the programs speaking the locale's language, the desktop entry and the metainfo valid by their
# validators, the icons at their sizes, manual pages listing exactly the options --help lists, the
# bash completion, the license, nothing but the programs executable, and kalvo-cli working from the
# links. Then checks that a build without tests (make install's) has no test program to build.
# Usage: install_layout_test.sh CMAKE BUILD_DIR MKCARD VERSION SOURCE_DIR
set -uo pipefail

cmake=$1 build=$2 mkcard=$3 version=$4 source=$5
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
failures=0
# The installed programs look for the user's own language module and settings here, not in the
# tester's.
export HOME=$temp/home XDG_CONFIG_HOME=$temp/config
unset KALVO_VOLUMES

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

expect_file() { [[ -f $1 && ! -L $1 ]] || fail "no regular file $1"; }
expect_program() { [[ -f $1 && -x $1 && ! -L $1 ]] || fail "no executable file $1"; }
expect_absent() { [[ ! -e $1 && ! -L $1 ]] || fail "$1 should not be there"; }

# expect_same NAME ACTUAL EXPECTED: two lists of lines are the same, and not empty.
expect_same() {
    [[ -n $3 && $2 == "$3" ]] || fail "$1: got [$(echo $2)], expected [$(echo $3)]"
}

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

# in_locale LANG PROGRAM ARGS...: runs PROGRAM with LANG as the only locale variable.
in_locale() {
    local lang=$1
    shift
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" "$@"
}

# help_options PROGRAM: the option words its --help lists in English, sorted ("/" for a bare folder;
# both words of "-h, --help").
help_options() {
    in_locale C.UTF-8 "$1" --help |
        awk '/^  [-\/]/ { w = $1; if (w ~ /^\//) w = "/"; if (w ~ /,$/) { print substr(w, 1, length(w) - 1); w = $2 } print w }' |
        sort
}

# manual_options PAGE: the option words of the OPTIONS section of a compressed manual page, sorted.
manual_options() {
    zcat "$1" | awk '/^\.SH / { inside = ($2 == "OPTIONS") }
        inside && previous == ".TP" { sub(/^\.BI? /, ""); gsub(/"/, ""); gsub(/\\-/, "-"); w = $1; if (w ~ /^\//) w = "/"
            if (w ~ /,$/) { print substr(w, 1, length(w) - 1); w = $2 } print w }
        { previous = $0 }' | sort
}

# completions FILE WORDS...: what the completion in FILE offers for the last of WORDS, one a line.
completions() {
    local file=$1
    shift
    bash -c 'source "$1" && shift && COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) && _kalvo && printf "%s\n" "${COMPREPLY[@]}"' \
        completion "$file" "$@" 2> /dev/null | sed '/^$/d'
}

check_language() {
    local root=$1 program
    for program in kalvo kalvo-cli; do
        # Without a module next to the program the locale chooses among those on the shelf.
        [[ $(in_locale C.UTF-8 "$root/bin/$program" --help | head -n 1) == "usage: $program "* ]] ||
            fail "$root/bin/$program --help is not English in the C locale"
        [[ $(in_locale ja_JP.UTF-8 "$root/bin/$program" --help | head -n 1) == "使い方: $program "* ]] ||
            fail "$root/bin/$program --help is not Japanese in a Japanese locale"
    done
}

check_desktop_files() {
    local root=$1 entry=$1/share/applications/kalvo.desktop exec icon size metainfo
    expect_file "$entry"
    [[ -f $entry ]] || return
    desktop-file-validate "$entry" >&2 || fail "$entry does not validate"
    [[ $(desktop_value "$entry" Type) == Application ]] || fail "$entry: Type is not Application"
    [[ $(desktop_value "$entry" Name) == Kalvo ]] || fail "$entry: Name is not Kalvo"
    [[ -n $(desktop_value "$entry" 'Name[ja]') ]] || fail "$entry: no Japanese Name"
    [[ $(desktop_value "$entry" Categories) == *Graphics\;*Photography\;* ]] || fail "$entry: Categories lack Graphics;Photography;"
    exec=$(desktop_value "$entry" Exec)
    [[ -n $exec && -x $root/bin/${exec%% *} ]] || fail "$entry: Exec '$exec' names no program in $root/bin"
    # The desktop offers the program for a camera's medium, handing over its mount point as a URI.
    [[ $exec == *' %U' ]] || fail "$entry: Exec '$exec' takes no URIs"
    [[ $(desktop_value "$entry" MimeType) == *x-content/image-dcf\;* ]] || fail "$entry: MimeType lacks x-content/image-dcf;"
    icon=$(desktop_value "$entry" Icon)
    for size in 16 32 48 64 128 256; do
        [[ $(png_size "$root/share/icons/hicolor/${size}x$size/apps/$icon.png" 2> /dev/null) == "$size $size" ]] ||
            fail "Icon '$icon' has no $size x $size PNG in $root/share/icons/hicolor/${size}x$size/apps"
    done
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$icon.svg" 2> /dev/null ||
        fail "Icon '$icon' has no scalable SVG in $root/share/icons/hicolor/scalable/apps"

    # The watcher's user unit starts the installed kalvo-cli.
    local unit=$root/lib/systemd/user/kalvo-watch.service
    expect_file "$unit"
    grep -q '^ExecStart=.*/bin/kalvo-cli --watch' "$unit" 2> /dev/null || fail "$unit does not start kalvo-cli --watch"

    metainfo=("$root"/share/metainfo/*.metainfo.xml)
    [[ ${#metainfo[@]} == 1 && -f ${metainfo[0]} ]] || { fail "not one metainfo file in $root/share/metainfo"; return; }
    appstreamcli validate --no-net "${metainfo[0]}" >&2 || fail "${metainfo[0]} does not validate"
    grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "${metainfo[0]} has no release $version"
    grep -q '<launchable type="desktop-id">kalvo.desktop</launchable>' "${metainfo[0]}" ||
        fail "${metainfo[0]} does not launch kalvo.desktop"
    grep -q '<project_license>MIT</project_license>' "${metainfo[0]}" || fail "${metainfo[0]} names no MIT license"
}

check_manuals_and_completion() {
    local root=$1 program page file help
    for program in kalvo kalvo-cli; do
        page=$root/share/man/man1/$program.1.gz
        expect_file "$page"
        help=$(help_options "$root/bin/$program")
        expect_same "the options of $page against $program --help" "$(manual_options "$page")" "$help"
        zcat "$page" 2> /dev/null | grep -q "^\.TH .* 1 .*\"Kalvo $version\"" || fail "$page names not Kalvo $version"

        # bash-completion loads a completion by the command's name from share/bash-completion/completions.
        file=$root/share/bash-completion/completions/$program
        expect_file "$file"
        bash -c 'source "$1" && complete -p "$2"' _ "$file" "$program" 2> /dev/null | grep -q -- '-F _kalvo' ||
            fail "$file does not complete $program"
    done
    file=$root/share/bash-completion/completions/kalvo-cli
    expect_same "every option offered" "$(completions "$file" kalvo-cli '' | sort)" "$(grep -vx / <<< "$help")"
    expect_same "options starting so" "$(completions "$file" kalvo-cli -auto | sort)" $'-autodetect\n-autoexec\n-autoquit'
    expect_same "an on/off value" "$(completions "$file" kalvo-cli -confirm '' | sort)" $'off\non'
    expect_same "an on/off value, any case" "$(completions "$file" kalvo-cli -RotateByExif O)" $'on\noff'
    mkdir -p "$temp/folders/photos" "$temp/folders/pictures" && touch "$temp/folders/plain"
    expect_same "a folder" "$(completions "$file" kalvo-cli -outdir "$temp/folders/p" | sort)" \
        "$temp/folders/photos"$'\n'"$temp/folders/pictures"
    expect_same "a bare folder" "$(completions "$file" kalvo-cli "$temp/folders/ph")" "$temp/folders/photos"
    [[ -z $(completions "$file" kalvo-cli -outfile '') ]] || fail "a naming rule is completed with something"
}

# check_tree ROOT: the installed tree below ROOT (a prefix, or a prefix under DESTDIR).
check_tree() {
    local root=$1 program=$1/lib/kalvo module
    expect_program "$program/kalvo"
    expect_program "$program/kalvo-cli"
    expect_program "$program/jpgrotw"
    expect_file "$program/installed"
    expect_file "$root/share/doc/kalvo/Kalvo.html"
    expect_link "$program/Kalvo.html" "$root/share/doc/kalvo/Kalvo.html"
    zcat "$root/share/man/man1/kalvo.1.gz" 2> /dev/null | grep -q 'share/doc/kalvo/Kalvo\.html' ||
        fail "kalvo(1) does not name the help page"
    expect_file "$program/Kalvo.bmp"
    for module in kalvo_en kalvo_jp_small kalvo_en_small; do
        expect_file "$program/modules/$module"
        cmp -s "$program/modules/$module" "$build/bin/modules/$module" || fail "$program/modules/$module differs from the build's"
        # A module next to the program would switch every user's language.
        expect_absent "$program/$module"
    done
    expect_link "$root/bin/kalvo" "$program/kalvo"
    expect_link "$root/bin/kalvo-cli" "$program/kalvo-cli"
    # Only the programs are executable: no test, no build tool, and each stripped.
    expect_same "the executable files" "$(cd "$root" && find . -type f -perm -u+x | sort)" \
        $'./lib/kalvo/jpgrotw\n./lib/kalvo/kalvo\n./lib/kalvo/kalvo-cli'
    for module in jpgrotw kalvo kalvo-cli; do
        [[ $(file -b "$program/$module") == *", stripped"* ]] || fail "$program/$module is not stripped"
    done
    grep -q 'The Kalvo developers' "$root/share/doc/kalvo/copyright" 2> /dev/null &&
        grep -q 'Permission is hereby granted' "$root/share/doc/kalvo/copyright" ||
        fail "$root/share/doc/kalvo/copyright does not hold the license"
    check_language "$root"
    check_desktop_files "$root"
    check_manuals_and_completion "$root"
}

# The install into a prefix.
prefix=$temp/prefix
"$cmake" --install "$build" --strip --prefix "$prefix" > "$temp/install.log" 2>&1 || { cat "$temp/install.log" >&2; fail "install into $prefix"; }
check_tree "$prefix"

# Started through its link, kalvo-cli knows its version and finds its program folder; installed, it
# keeps its settings and counters in the user's settings folder, though root may write the program's
# folder, and writes nothing below the prefix.
[[ $("$prefix/bin/kalvo-cli" --version 2>&1) == "kalvo-cli $version" ]] || fail "$prefix/bin/kalvo-cli --version: $("$prefix/bin/kalvo-cli" --version 2>&1)"
"$mkcard" --picture "$temp/card/DCIM/100TEST/IMG_0001.JPG" --original '2024:05:01 10:00:00' > /dev/null ||
    fail "mkcard could not write a picture"
"$prefix/bin/kalvo-cli" -autodetect off -indir "$temp/card/DCIM/" -outdir "$temp/out/" -autoquit off > "$temp/run.log" 2>&1 ||
    { cat "$temp/run.log" >&2; fail "$prefix/bin/kalvo-cli import"; }
[[ $(find "$temp/out" -type f -name '*.JPG' 2> /dev/null | wc -l) == 1 ]] || fail "the installed kalvo-cli did not copy the picture"
grep -q '^m_counter_exec=1$' "$XDG_CONFIG_HOME/kalvo/Kalvo.ini" 2> /dev/null ||
    fail "the installed kalvo-cli kept no counters in $XDG_CONFIG_HOME/kalvo/Kalvo.ini"
expect_absent "$prefix/lib/kalvo/Kalvo.ini"
expect_absent "$prefix/bin/Kalvo.ini"

# A packager's install: everything lands below DESTDIR, nothing at the prefix itself, and the staged
# tree works where it was staged, away from its prefix.
stage=$temp/stage staged_prefix=$temp/usr
DESTDIR=$stage "$cmake" --install "$build" --strip --prefix "$staged_prefix" > "$temp/stage.log" 2>&1 ||
    { cat "$temp/stage.log" >&2; fail "install under DESTDIR"; }
expect_absent "$staged_prefix"
check_tree "$stage$staged_prefix"
[[ $("$stage$staged_prefix/bin/kalvo-cli" --version 2>&1) == "kalvo-cli $version" ]] || fail "the staged kalvo-cli does not run"

# The build make install and make deb use has no test and no sample card maker to build.
"$cmake" -S "$source" -B "$temp/release" -G Ninja -DBUILD_TESTING=OFF > "$temp/configure.log" 2>&1 ||
    { cat "$temp/configure.log" >&2; fail "configure without tests"; }
targets=$("$cmake" --build "$temp/release" --target help 2> /dev/null | sed -n 's/^\([A-Za-z0-9_-]*\): .*/\1/p')
[[ $targets == *kalvo-cli* ]] || fail "the build without tests lists no kalvo-cli"
grep -E '(_tests|^mkcard|^instance_holder)$' <<< "$targets" && fail "the build without tests still builds tests"

if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "installed tree checked in $prefix and under DESTDIR"
