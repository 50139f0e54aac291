# The checks that every Debian package of Kalvo passes, whoever built it (CPack or debian/rules).
# Sourced by the package tests after they made their scratch folder, temp; finish ends them.

failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# finish: the result, after the checks of the package in $package.
finish() {
    if ((failures > 0)); then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "package $package checked"
    exit 0
}

# field PACKAGE NAME: a field of the package's control file.
field() { dpkg-deb --field "$1" "$2"; }

# The placeholder domains of documentation (RFC 2606, 6761) stand for nobody: a package that names
# one has no real maintainer, home page or screenshot.
placeholder_pattern='example\.(com|org|net)|[A-Za-z0-9-]\.(example|invalid|localhost)\b'

# check_package DEB DBGSYM ROOT: the package's fields and dependencies, that apt could install it
# here, that lintian finds no error, no placeholder anywhere, the debugging symbols of every program
# in DBGSYM; ROOT is the package unpacked.
check_package() {
    local package=$1 dbgsym=$2 root=$3 depends recommends needed program id log symbols
    depends=$(field "$package" Depends) recommends=$(field "$package" Recommends)
    for needed in libqt6widgets6 libqt6opengl6 libturbojpeg0 libexif12 libsystemd0; do
        [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
    done
    # Read at run time only: without them the program still works, so they are not required.
    for needed in fonts-ipafont-gothic qt6-translations-l10n udisks2; do
        [[ ", $recommends," == *", $needed,"* ]] || fail "Recommends lacks $needed: $recommends"
        [[ ", $depends," != *", $needed"[\ ,]* ]] || fail "$needed should be recommended, not required: $depends"
    done
    [[ $(field "$package" Description) == *MIT* ]] || fail "the description does not name the license"
    [[ $(field "$package" Homepage) == https://* ]] || fail "no https home page: $(field "$package" Homepage)"

    # Every dependency can be had: apt would install the package here (a simulation changes nothing).
    log=$temp/apt-$(basename "$package").log
    apt-get install --simulate --no-install-recommends "$package" > "$log" 2>&1 &&
        grep -q '^Inst kalvo ' "$log" || { cat "$log" >&2; fail "apt cannot install $package"; }

    log=$temp/lintian-$(basename "$package").log
    lintian --display-info "$package" > "$log" 2>&1
    grep '^E: ' "$log" >&2 && fail "lintian finds errors in $package"

    grep -E -r -l -a "$placeholder_pattern" "$root" >&2 && fail "a placeholder domain is left in these files of $package"
    dpkg-deb --field "$package" | grep -E "$placeholder_pattern" >&2 && fail "a placeholder domain is left in the fields of $package"
    # The changelog's entries are signed by the package's maintainer.
    zcat "$root/usr/share/doc/kalvo/changelog.gz" | grep '^ -- ' | grep -v -F -- " -- $(field "$package" Maintainer)  " >&2 &&
        fail "changelog entries signed by another than the Maintainer"
    grep -q "<url type=\"homepage\">$(field "$package" Homepage)</url>" "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "the metainfo names another home page than the package"

    # The screenshot the metainfo names is the window's, taken by the build and shipped.
    [[ $(od -An -tx1 -N8 "$root/usr/share/doc/kalvo/screenshot.png" 2> /dev/null | tr -d ' \n') == 89504e470d0a1a0a ]] ||
        fail "no PNG screenshot in usr/share/doc/kalvo"
    grep -q '<image>https://[^<]*/screenshot\.png</image>' "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "the metainfo names no screenshot.png"

    # Each program's debugging symbols are in the symbol package, under its build id; the programs
    # themselves are stripped.
    [[ -f $dbgsym ]] || { fail "no debugging symbol package $dbgsym"; return; }
    [[ $(field "$dbgsym" Package) == kalvo-dbgsym ]] || fail "$dbgsym is not kalvo-dbgsym"
    symbols=$(dpkg-deb -c "$dbgsym")
    for program in kalvo kalvo-cli jpgrotw; do
        [[ $(file -b "$root/usr/lib/kalvo/$program") == *", stripped"* ]] || fail "$program is not stripped"
        id=$(readelf -n "$root/usr/lib/kalvo/$program" | sed -n 's/.*Build ID: //p')
        [[ -n $id && $symbols == *"usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"* ]] ||
            fail "$dbgsym lacks the symbols of $program (build id '$id')"
    done
}

# check_hardening DEB ROOT: Debian's hardening in every program: position independent, relocations
# read-only and bound at start, and lintian says nothing about hardening (fortified functions
# included).
check_hardening() {
    local package=$1 root=$2 program elf
    for program in kalvo kalvo-cli jpgrotw; do
        elf=$root/usr/lib/kalvo/$program
        readelf -h "$elf" | grep -q 'Type: *DYN' || fail "$program is not position independent"
        readelf -l "$elf" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
        readelf -d "$elf" | grep -E -q 'FLAGS.*(BIND_NOW|NOW)' || fail "$program does not bind at start"
    done
    grep ': hardening-' "$temp/lintian-$(basename "$package").log" >&2 && fail "lintian finds hardening missing in $package"
}
