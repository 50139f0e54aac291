#!/usr/bin/env bash
# Runs the benchmark programs next to their peers and prints the ratios: bench/run.sh BUILD_DIR
#   BENCH_FILES       pictures on the generated card (default 2000)
#   BENCH_BYTES       bytes per picture (default 3000000; e.g. 300000 for a quick try)
#   BENCH_REPEAT      measured runs per contender, the median is reported (default 3)
#   BENCH_ONLY        names of the sections to run, separated by spaces (default: all)
#   BENCH_CARDS       where generated cards are kept between runs (default BUILD_DIR/bench-cards)
#   BENCH_KEEP_CARDS  0 removes the generated cards at the end (default 1)
#   BENCH_WINDOW_FILES pictures on the card of the window sections (default BENCH_FILES if set, else 2000)
#   BENCH_WINDOW_BYTES bytes per picture on that card (default 4000000: about 12 megapixels, with the
#                     camera's thumbnail embedded)
#   BENCH_IDLE_SECONDS how long the idle window is watched (default 10)
#   BENCH_VERBOSE     set: contenders that take turns print each run's time on stderr
#   BENCH_QUIET       set: each timed run of contenders that take turns waits (up to a minute) until the
#                     processors have been idle for two seconds, for figures on a machine others share
#   BENCH_CARD_FILES  pictures on the card of the card section (default 60)
#   BENCH_CARD_SPEEDS read speeds of its card reader in MB/s, 0 for unthrottled (default "40 90 0")
#   BENCH_VERIFY_SPEEDS the same for the section of checked copies (default "90 0")
#   BENCH_VERIFY_OTHER another kalvo-cli, whose deleting import that section times beside (set: an idea
#                     measured against the build's own)
# Every contender sees a warm page cache: the card is read once before any timing, and each command
# gets one unmeasured run first. Contenders compared by a goal take turns, round by round.
#
# Adding a benchmark: write a function section_<name> below (use the helpers), and add <name> to
# SECTIONS at the end.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR}
build=$(cd "$build" && pwd)
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin="$build/bin"
files=${BENCH_FILES:-2000}
bytes=${BENCH_BYTES:-3000000}
repeat=${BENCH_REPEAT:-3}
cards=${BENCH_CARDS:-$build/bench-cards}
work=$(mktemp -d "$build/bench-work.XXXXXX")
display_holder=
cleanup() {
    display_down
    card_reader_down
    rm -rf "$work"
    if [[ ${BENCH_KEEP_CARDS:-1} == 0 ]]; then rm -rf "$cards"; fi
}
trap cleanup EXIT

# ---- helpers ------------------------------------------------------------------------------------

# card NAME COUNT BYTES [MODE]: prints the root of a bulk card (MODE --bulk, the default, or --mixed),
# generating it unless a card made by the same mkcard with the same arguments is already there. Cards
# live next to the build, on the same disk.
card() {
    local root="$cards/$1-$2-$3" stamp mode=${4:---bulk}
    stamp="$(md5sum < "$bin/mkcard" | cut -d' ' -f1) $2 $3 $mode"
    if [[ -f $root/.stamp && $(cat "$root/.stamp") == "$stamp" ]]; then
        echo "$root"
        return
    fi
    rm -rf "$root" "$root.tmp"
    echo "bench: writing $2 pictures of about $3 bytes to $root" >&2
    "$bin/mkcard" "$mode" "$root.tmp" "$2" "$3" >&2
    echo "$stamp" > "$root.tmp/.stamp"
    mv "$root.tmp" "$root"
    echo "$root"
}

# warm_cache DIR: reads every file below DIR once, so that no contender pays for the disk.
warm_cache() {
    find "$1" -type f -print0 | xargs -0 cat > /dev/null
}

now_ns() { date +%s%N; }

# median_ms MICROSECONDS...: the median in ms.
median_ms() {
    printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1000 }'
}

# time_ms COMMAND...: median wall time in ms of BENCH_REPEAT runs, after one unmeasured run. Output
# goes to /dev/null; a failing command is reported on stderr but still timed.
time_ms() {
    "$@" > /dev/null 2>&1 || echo "bench: '$*' exited with $? (timed anyway)" >&2
    local times=() start
    for ((i = 0; i < repeat; i++)); do
        start=$(now_ns)
        "$@" > /dev/null 2>&1 || true
        times+=($(( ($(now_ns) - start) / 1000 )))
    done
    median_ms "${times[@]}"
}

# gbench PROGRAM OUT.csv [ARGS...]: runs a Google Benchmark program with BENCH_REPEAT repetitions.
gbench() {
    local program=$1 out=$2
    shift 2
    "$program" --benchmark_repetitions="$repeat" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv "$@" > "$out" 2> "$out.log" || { cat "$out.log" >&2; return 1; }
}

# gbench_ms OUT.csv NAME: the median real time of benchmark NAME in ms (its single run when
# BENCH_REPEAT is 1, as Google Benchmark then reports no aggregates), or "n/a" (skipped, failed).
gbench_ms() {
    awk -F, -v median="\"$2/real_time_median\"" -v single="\"$2/real_time\"" '
        ($1 == median || $1 == single) && $9 != "true" {
            t = $3; unit = $5
            if (unit == "ns") t /= 1e6; else if (unit == "us") t /= 1e3; else if (unit == "s") t *= 1e3
            ms[$1] = sprintf("%.2f", t)
        }
        END { print (median in ms) ? ms[median] : (single in ms) ? ms[single] : "n/a" }' "$1" | tr -d '\n'
}

# ratio_table BASE_NAME BASE_MS NAME MS [NAME MS...]: one row per contender with BASE / contender.
ratio_table() {
    local base_name=$1 base=$2
    shift 2
    printf '  %-34s %12s   %s\n' "contender" "ms per card" "$base_name / contender"
    printf '  %-34s %12s   %s\n' "$base_name" "$base" "1.00"
    while (( $# >= 2 )); do
        awk -v n="$1" -v b="$base" -v c="$2" 'BEGIN {
            r = (b + 0 > 0 && c + 0 > 0) ? sprintf("%.3g", b / c) : "n/a"
            printf "  %-34s %12s   %s\n", n, c, r }'
        shift 2
    done
}

have() { command -v "$1" > /dev/null 2>&1; }

# ---- a card in a card reader --------------------------------------------------------------------
# A card image (ext4) on a loop device, mounted read-only, whose reads a block-I/O throttle holds at a
# card reader's speed: cgroup v2's io.max where the io controller is on the unified hierarchy, else
# cgroup v1's blkio. card_reader_up IMAGE MOUNT sets it up (root only) or says why it cannot, and
# card_reader_down takes everything down again.
card_loop=
card_mount=
card_group=
card_device=
card_throttle=

# card_image IMAGE COUNT BYTES: 0 when IMAGE is an ext4 image holding a bulk card of COUNT pictures
# of about BYTES bytes below card/, writing it unless the same mkcard wrote it; 1 when it cannot be
# made (it needs root, mkfs.ext4 and a loop device).
card_image() {
    local image=$1 stamp
    stamp="$(md5sum < "$bin/mkcard" | cut -d' ' -f1) $2 $3"
    if [[ $(id -u) == 0 && $(cat "$image.stamp" 2> /dev/null) != "$stamp" ]] && have mkfs.ext4; then
        echo "bench: writing a card image of $2 pictures to $image" >&2
        rm -f "$image" "$image.stamp"
        mkdir -p "$cards"
        truncate -s $(($2 * $3 * 11 / 10 + 64 * 1048576)) "$image"
        mkfs.ext4 -q -F -b 4096 -m 0 "$image"
        mkdir -p "$work/card-write"
        if mount -o loop "$image" "$work/card-write"; then
            "$bin/mkcard" --bulk "$work/card-write/card" "$2" "$3" >&2 && echo "$stamp" > "$image.stamp"
            umount "$work/card-write"
        fi
    fi
    [[ $(cat "$image.stamp" 2> /dev/null) == "$stamp" ]]
}

# card_reader_up IMAGE MOUNT [rw]: 0 when the card is mounted at MOUNT (read-only unless rw) and can be
# throttled; otherwise 1, with the reason in card_reason.
card_reason=
card_access=ro
card_reader_up() {
    local image=$1 v2=
    card_access=${3:-ro}
    [[ $(id -u) == 0 ]] || { card_reason="it needs root"; return 1; }
    for v2 in /sys/fs/cgroup /sys/fs/cgroup/unified ""; do
        [[ -z $v2 || -f $v2/cgroup.controllers ]] && break
    done
    if [[ -n $v2 ]] && grep -qw io "$v2/cgroup.controllers" && echo +io > "$v2/cgroup.subtree_control" 2> /dev/null; then
        card_throttle=v2
        card_group="$v2/kalvo-bench-$$"
    elif [[ -f /sys/fs/cgroup/blkio/blkio.throttle.read_bps_device ]]; then
        card_throttle=v1
        card_group="/sys/fs/cgroup/blkio/kalvo-bench-$$"
    else
        card_reason="no block-I/O throttle (the io controller of cgroup v2, or blkio of cgroup v1)"
        return 1
    fi
    mkdir "$card_group" 2> /dev/null || { card_group=; card_reason="a cgroup cannot be made"; return 1; }
    card_loop=$(losetup --find --show $([[ $card_access == ro ]] && echo --read-only) "$image" 2> /dev/null) || {
        card_loop=
        card_reason="no loop device"
        return 1
    }
    card_device=$(cat "/sys/block/${card_loop#/dev/}/dev")
    mkdir -p "$2"
    mount -o "$card_access" "$card_loop" "$2" 2> /dev/null || { card_reason="$card_loop cannot be mounted"; return 1; }
    card_mount=$2
}

card_reader_down() {
    if [[ -n $card_mount ]]; then umount "$card_mount" 2> /dev/null || true; fi
    if [[ -n $card_loop ]]; then losetup -d "$card_loop" 2> /dev/null || true; fi
    if [[ -n $card_group ]]; then rmdir "$card_group" 2> /dev/null || true; fi
    card_mount= card_loop= card_group=
}

# card_speed MBPS: reads of the card at MBPS megabytes (10^6 bytes) a second; 0: as fast as it goes.
card_speed() {
    local bps=$(($1 * 1000000))
    if [[ $card_throttle == v2 ]]; then
        echo "$card_device rbps=$( (($1 > 0)) && echo "$bps" || echo max)" > "$card_group/io.max"
    else
        echo "$card_device $bps" > "$card_group/blkio.throttle.read_bps_device"
    fi
}

# card_cold: the card as if just put in: its pages dropped by mounting it again.
card_cold() {
    umount "$card_mount"
    blockdev --flushbufs "$card_loop" 2> /dev/null || true
    mount -o "$card_access" "$card_loop" "$card_mount"
}

# in_card_reader COMMAND...: runs COMMAND with its reads of the card throttled.
in_card_reader() {
    sh -c 'echo $$ > "$1/cgroup.procs" && shift && exec "$@"' sh "$card_group" "$@"
}

# display_up: a private X server for the window (scripts/with-xvfb.sh around a process that only waits),
# exported as DISPLAY, so that the server's start is not timed with the window; display_down ends it.
display_up() {
    local file="$work/display"
    rm -f "$file"
    "$repo/scripts/with-xvfb.sh" sh -c 'echo "$DISPLAY $$" > "$1.tmp" && mv "$1.tmp" "$1" && exec sleep 1000000' \
        sh "$file" > "$work/display.log" 2>&1 &
    display_server=$!
    for _ in $(seq 1 100); do
        [[ -s $file ]] && break
        sleep 0.1
    done
    [[ -s $file ]] || { echo "bench: the X server did not start" >&2; cat "$work/display.log" >&2; return 1; }
    read -r DISPLAY display_holder < "$file"
    export DISPLAY
}

display_down() {
    [[ -n $display_holder ]] || return 0
    kill "$display_holder" 2> /dev/null || true
    wait "$display_server" 2> /dev/null || true
    display_holder=
}

# window COMMAND...: runs COMMAND with a folder of its own for temporary files, where Qt keeps the
# window's single-instance socket: a kalvo that someone else has open on this machine would otherwise
# take the request and the measured one would end at once.
window() {
    mkdir -p "$work/window-tmp"
    TMPDIR="$work/window-tmp" "$@"
}

# window_card: the DCIM folder of the card that the window sections import, read into the page cache.
window_card() {
    local root
    root=$(card bulk "${BENCH_WINDOW_FILES:-${BENCH_FILES:-2000}}" "${BENCH_WINDOW_BYTES:-4000000}")
    warm_cache "$root/DCIM"
    echo "$root/DCIM"
}

# expect_copies OUT COUNT WHO: warns when the last run of WHO did not leave COUNT files below OUT.
expect_copies() {
    local got
    got=$(find "$1" -type f 2> /dev/null | wc -l)
    (( got == $2 )) || echo "bench: $3 left $got of $2 files in $1; its time is not an import's" >&2
}

# time_fresh_ms SETUP COMMAND...: like time_ms, but the function SETUP runs, untimed, before every run
# (the unmeasured one too): for commands that need their output gone or a fresh input each time.
time_fresh_ms() {
    local setup=$1
    shift
    "$setup"
    "$@" > /dev/null 2>&1 || echo "bench: '$*' exited with $? (timed anyway)" >&2
    local times=() start
    for ((i = 0; i < repeat; i++)); do
        "$setup"
        start=$(now_ns)
        "$@" > /dev/null 2>&1 || true
        times+=($(( ($(now_ns) - start) / 1000 )))
    done
    median_ms "${times[@]}"
}

# With BENCH_QUIET: waits until the processors were at least 92 % idle over two seconds, a minute at most.
wait_quiet() {
    [[ -n ${BENCH_QUIET:-} ]] || return 0
    local tries
    for ((tries = 0; tries < 20; tries++)); do
        (($(vmstat 1 3 | tail -2 | awk '{ s += $15 } END { print int(s / NR) }') >= 92)) && return
        sleep 1
    done
    echo "bench: the machine stayed busy; timed all the same" >&2
}

# alternate_ms SETUP CHECK FUNCTION...: the median wall time in ms of each FUNCTION (a shell function
# that runs one contender), space-separated in the order given. The contenders take turns, BENCH_REPEAT
# rounds after one unmeasured round, SETUP running untimed before every run: timed side by side they
# see the same state of the machine, where contenders timed one after the other each see their own
# part of its drift (the disk's writeback, other work on a shared machine). CHECK FUNCTION runs after
# each contender's unmeasured run, to warn when it did not do the work (true checks nothing).
alternate_ms() {
    local setup=$1 check=$2 fn start elapsed i k
    shift 2
    local -a times
    for fn in "$@"; do
        "$setup"
        "$fn" > /dev/null 2>&1 || echo "bench: $fn exited with $? (timed anyway)" >&2
        "$check" "$fn"
    done
    for ((i = 0; i < repeat; i++)); do
        k=0
        for fn in "$@"; do
            "$setup"
            wait_quiet
            start=$(now_ns)
            "$fn" > /dev/null 2>&1 || true
            elapsed=$(( ($(now_ns) - start) / 1000 ))
            times[k]+=" $elapsed"
            if [[ -n ${BENCH_VERBOSE:-} ]]; then echo "bench: $fn took $elapsed us" >&2; fi
            k=$((k + 1))
        done
    done
    local medians=()
    for ((k = 0; k < $#; k++)); do
        # shellcheck disable=SC2086 # the times of one contender, split on purpose
        medians+=("$(median_ms ${times[k]})")
    done
    echo "${medians[*]}"
}

# peak_mb COMMAND...: the maximum resident set size of one run of COMMAND in MiB (GNU time), or n/a.
peak_mb() {
    [[ -x /usr/bin/time ]] || { printf 'n/a'; return; }
    /usr/bin/time -f %M -o "$work/peak.kb" "$@" > /dev/null 2>&1 || echo "bench: '$*' exited with $?" >&2
    awk '{ kb = $1 } END { printf "%.1f", kb / 1024 }' "$work/peak.kb"
}

# cpu_s COMMAND...: user plus system seconds of one run of COMMAND and the children it waited for
# (GNU time), or n/a.
cpu_s() {
    [[ -x /usr/bin/time ]] || { printf 'n/a'; return; }
    /usr/bin/time -f '%U %S' -o "$work/cpu.txt" "$@" > /dev/null 2>&1 || echo "bench: '$*' exited with $?" >&2
    awk '{ s = $1 + $2 } END { printf "%.2f", s }' "$work/cpu.txt"
}

# goal NAME VALUE OP LIMIT: one line saying whether VALUE OP LIMIT holds (OP is < or <=).
goal() {
    awk -v n="$1" -v v="$2" -v op="$3" -v l="$4" 'BEGIN {
        if (v !~ /^[0-9.]+$/) { printf "  goal %-44s %8s  (no value)\n", n, v; exit }
        met = (op == "<") ? (v + 0 < l + 0) : (v + 0 <= l + 0)
        printf "  goal %-44s %8s %s %-6s %s\n", n, v, op, l, met ? "met" : "MISSED" }'
}

# ---- sections -----------------------------------------------------------------------------------

# The naming pass over a card of camera-sized JPEGs, against the plain 64 KiB read loop and the EXIF
# tools asked for the same four tags (jhead cannot be restricted; it prints its summary).
section_naming_pass() {
    local root dcim list
    root=$(card bulk "$files" "$bytes")
    dcim="$root/DCIM"
    list="$work/naming.list"
    find "$dcim" -type f -name '*.JPG' -print0 | sort -z > "$list"
    tr '\0' '\n' < "$list" > "$list.lines"
    echo "== naming pass: $(tr -cd '\0' < "$list" | wc -c) pictures, $(du -sh "$dcim" | cut -f1) in $dcim"
    warm_cache "$dcim"

    KALVO_BENCH_CARD="$dcim" gbench "$bin/naming_pass_bench" "$work/naming.csv"
    local pass plain rows=()
    pass=$(gbench_ms "$work/naming.csv" BM_NamingPass)
    plain=$(gbench_ms "$work/naming.csv" BM_PlainRead64k)
    rows+=("plain loop (open, read 64 KiB)" "$plain")
    if have jhead; then
        rows+=("jhead" "$(time_ms xargs -0 -a "$list" jhead)")
    fi
    if have exiv2; then
        rows+=("exiv2 -K (4 tags)" "$(time_ms xargs -0 -a "$list" exiv2 -q -Pv -K Exif.Image.Make -K Exif.Image.Model \
            -K Exif.Image.Orientation -K Exif.Image.DateTime -K Exif.Photo.DateTimeOriginal)")
    fi
    if have exiftool; then
        rows+=("exiftool -fast2 (4 tags)" "$(time_ms exiftool -fast2 -q -s3 -Make -Model -Orientation# \
            -DateTimeOriginal -ModifyDate -@ "$list.lines")")
    fi
    ratio_table "naming pass" "$pass" "${rows[@]}"
}

# The naming pass with the media information setting on, over a card of JPEGs, CR3 files beside them
# and MP4 movies, against the pass over as many JPEGs with the setting off: per file, it should cost at
# most half as much again.
section_media_info() {
    local jpeg mixed
    jpeg=$(card bulk "$files" "$bytes")
    mixed=$(card mixed "$files" "$bytes" --mixed)
    echo "== naming pass with media information: $files files (JPEG, CR3, MP4) against $files JPEGs"
    warm_cache "$jpeg/DCIM"
    warm_cache "$mixed/DCIM"
    KALVO_BENCH_CARD="$jpeg/DCIM" KALVO_BENCH_MIXED_CARD="$mixed/DCIM" gbench "$bin/naming_pass_bench" \
        "$work/media.csv" --benchmark_filter='^BM_NamingPass'
    local only on ratio
    only=$(gbench_ms "$work/media.csv" BM_NamingPass)
    on=$(gbench_ms "$work/media.csv" BM_NamingPassMediaInfo)
    ratio_table "JPEG only, setting off" "$only" "JPEG, CR3, MP4, setting on" "$on"
    ratio=$(awk -v a="$on" -v b="$only" 'BEGIN { print (a + 0 > 0 && b + 0 > 0) ? sprintf("%.2f", a / b) : "n/a" }')
    goal "media information per file / JPEG only" "$ratio" "<=" 1.5
}

# Thumbnails (rule 0, width 128) of full-size 12 MP pictures against vipsthumbnail and ImageMagick;
# jpgrotw against jpegtran on the same quarter turn; the one-eighth decode against the full decode.
# 4032 x 3024 turns perfectly under 4:2:0. jpgrotw turns in place and flushes the result to the disk
# before the rename (the copy may be the only one left); jpegtran writes a new file without a flush.
section_pictures() {
    local n=${BENCH_PICTURES:-200} root="$cards/pictures-4032x3024" list="$work/pictures.list" i
    local stamp
    stamp="$(md5sum < "$bin/mkcard" | cut -d' ' -f1) $n"
    if [[ ! -f $root/.stamp || $(cat "$root/.stamp") != "$stamp" ]]; then
        echo "bench: writing $n pictures of 4032 x 3024 to $root" >&2
        rm -rf "$root" && mkdir -p "$root"
        for ((i = 0; i < n; i++)); do
            "$bin/mkcard" --picture "$root/P$(printf %04d "$i").JPG" --size 4032x3024 --quality 92 --detail 40 \
                --seed "$((i + 1))" --orientation 6 --original '2024:05:01 10:00:00' --make Canon --model 'EOS'
        done
        echo "$stamp" > "$root/.stamp"
    fi
    find "$root" -name '*.JPG' | sort > "$list"
    echo "== pictures: $n of 4032 x 3024, $(du -sh "$root" | cut -f1)"
    warm_cache "$root"

    mkdir -p "$work/thumbs" "$work/vips" "$work/im" "$work/turn"
    KALVO_BENCH_PICTURES="$list" KALVO_BENCH_OUT="$work/thumbs" \
        gbench "$bin/picture_bench" "$work/pictures.csv"
    local ours rows=()
    ours=$(gbench_ms "$work/pictures.csv" BM_ThumbnailRule0/iterations:1)
    echo "-- thumbnails, rule 0, width 128 ($n pictures; ratio < 1: ours is faster)"
    if have vipsthumbnail; then
        rows+=("vipsthumbnail --size 128x" "$(time_ms xargs -a "$list" vipsthumbnail --size 128x -o "$work/vips/%s.jpg")")
    fi
    if [[ -x /usr/bin/convert-im6.q16 ]]; then
        rows+=("ImageMagick convert -thumbnail" "$(time_ms xargs -a "$list" -I{} /usr/bin/convert-im6.q16 {} \
            -thumbnail 128x "$work/im/out.jpg")")
    fi
    if [[ -x /usr/bin/mogrify-im6.q16 ]]; then
        rows+=("ImageMagick mogrify (one process)" "$(time_ms xargs -a "$list" /usr/bin/mogrify-im6.q16 \
            -path "$work/im" -thumbnail 128x)")
    fi
    ratio_table "kalvo WriteThumbnail" "$ours" "${rows[@]}"

    echo "-- decode ($n pictures)"
    ratio_table "full decode" "$(gbench_ms "$work/pictures.csv" BM_DecodeFull/iterations:1)" \
        "one-eighth decode" "$(gbench_ms "$work/pictures.csv" BM_DecodeEighth/iterations:1)"

    printf '  %-34s %9s us\n' "the scene's picture, one copy" "$(gbench_ms "$work/pictures.csv" BM_ScenePicture \
        | awk '{ if ($1 + 0 > 0) printf "%.0f", $1 * 1000; else printf "%s", $1 }')"

    echo "-- quarter turn without loss ($n pictures, one process each; ratio < 1: jpgrotw is slower)"
    local copy="$work/turn/p.jpg"
    rows=()
    rows+=("jpgrotw 90 (in place, flushed)" "$(time_ms xargs -a "$list" -I{} sh -c 'cp "$1" "$2" && "$3" 90 "$2"' sh {} \
        "$copy" "$bin/jpgrotw")")
    rows+=("cp only (subtract from jpgrotw)" "$(time_ms xargs -a "$list" -I{} cp {} "$copy")")
    if have jpegtran; then
        local jt
        jt=$(time_ms xargs -a "$list" -I{} jpegtran -rotate 90 -perfect -copy all -outfile "$copy" {})
        ratio_table "jpegtran -rotate 90 -perfect" "$jt" "${rows[@]}"
    else
        echo "  jpegtran is not installed"
    fi
}

# The whole import of a card by kalvo-cli with default settings (sources kept, no thumbnails, no
# rotation) against copying the card with cp, against the fastest peer pipeline that also names the
# copies by shooting date (cp, then jhead -n) and against exiftool's date-based copy-rename; then
# kalvo-cli's peak memory, also for a card of many small files (memory follows the file count); then
# the import that deletes its sources (each copy flushed and compared first) against cp and sync.
# Before every run the output is removed and sync writes back whatever the previous run left dirty, so
# no contender pays for another's write-back. Deleting runs each get a fresh copy of the card, written
# and flushed before the timing starts (and still in the page cache, as the card is for the others).
section_import() {
    local n=${BENCH_IMPORT_FILES:-1000} many=${BENCH_IMPORT_MANY:-10000} root dcim
    local out="$work/import-out" fresh="$work/import-card"
    root=$(card bulk "$n" "$bytes")
    dcim="$root/DCIM"
    echo "== import: $n pictures, $(du -sh "$dcim" | cut -f1) in $dcim, output on the same disk"
    warm_cache "$dcim"
    import_clean() { rm -rf "$out"; sync; }
    import_fresh_card() { rm -rf "$out" "$fresh"; mkdir -p "$fresh"; cp -r "$dcim" "$fresh/DCIM"; sync; }

    import_check() { expect_copies "$out" "$n" "$1"; }
    import_kalvo() { "$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/"; }
    import_cp() { cp -r "$dcim" "$out"; }
    local kalvo cp_ms rows=()
    # A copy of this card takes a second or two and varies by a third from run to run with the disk's
    # writeback (the card is larger than what the kernel lets wait in memory): this section's
    # contenders take at least seven rounds, so that a median is not one lucky or unlucky run.
    local repeat=$((repeat > 7 ? repeat : 7))
    read -r kalvo cp_ms <<< "$(alternate_ms import_clean import_check import_kalvo import_cp)"
    rows+=("cp -r" "$cp_ms")
    local jhead_ms=n/a
    if have jhead; then
        jhead_ms=$(time_fresh_ms import_clean sh -c 'cp -r "$1" "$2" && find "$2" -type f -exec jhead -q -n%y%m%d_%H%M%S {} +' \
            sh "$dcim" "$out")
        rows+=("cp -r, then jhead -n" "$jhead_ms")
    fi
    if have exiftool; then
        rows+=("exiftool -o, FileName<date" "$(time_fresh_ms import_clean exiftool -q -r -o "$out/" \
            -d "$out/%Y%m/%y%m%d_%H%M%S%%-c.%%e" '-FileName<DateTimeOriginal' "$dcim")")
    fi
    echo "-- sources kept (ratio < 1: kalvo-cli is faster)"
    ratio_table "kalvo-cli" "$kalvo" "${rows[@]}"

    echo "-- peak memory of kalvo-cli (maximum resident set size)"
    local peak peak_many many_root
    import_clean
    peak=$(peak_mb "$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/")
    import_clean
    many_root=$(card bulk "$many" 20000)
    warm_cache "$many_root/DCIM"
    peak_many=$(peak_mb "$bin/kalvo-cli" -autodetect off -indir "$many_root/DCIM/" -outdir "$out/%Y%m/")
    import_clean
    printf '  %-34s %9s MiB\n' "$n pictures of $bytes bytes" "$peak" "$many pictures of 20000 bytes" "$peak_many"

    echo "-- sources deleted (ratio < 1: kalvo-cli is faster)"
    import_kalvo_deleting() { "$bin/kalvo-cli" -autodetect off -indir "$fresh/DCIM/" -outdir "$out/%Y%m/" -deleteorg on; }
    import_cp_sync() { cp -r "$fresh/DCIM" "$out" && sync; }
    local kalvo_del sync_ms
    read -r kalvo_del sync_ms <<< "$(alternate_ms import_fresh_card import_check import_kalvo_deleting import_cp_sync)"
    rm -rf "$out" "$fresh"
    ratio_table "kalvo-cli -deleteorg on" "$kalvo_del" "cp -r, then sync" "$sync_ms"

    goal "kalvo-cli / cp -r" "$(awk -v a="$kalvo" -v b="$cp_ms" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.2
    goal "kalvo-cli / (cp -r, then jhead -n)" \
        "$(awk -v a="$kalvo" -v b="$jhead_ms" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else printf "n/a" }')" "<" 1
    goal "peak MiB, $n pictures" "$peak" "<" 64
    goal "peak MiB, $many pictures" "$peak_many" "<" 64
    goal "kalvo-cli -deleteorg on / (cp -r, then sync)" \
        "$(awk -v a="$kalvo_del" -v b="$sync_ms" 'BEGIN { printf "%.2f", a / b }')" "<=" 2
}

# The import that turns pictures upright and writes thumbnails 128 wide, on a camera's card (about
# 12 megapixels, the camera's thumbnail embedded, a third with orientation 6 or 8), against the
# peer pipeline that does the same: cp -r, exiftran -ai on the copies, vipsthumbnail --size 128x. Then
# kalvo-cli's CPU time against one picture worker's (KALVO_WORKERS=1), the wall time with 1 and with 2
# workers, its peak memory, and the plain import of the same card against cp -r.
section_turn_thumbs() {
    local n=${BENCH_TURN_FILES:-${BENCH_FILES:-100}} root dcim
    local out="$work/turn-out" thumbs="$work/turn-thumbs"
    root=$(card bulk "$n" "${BENCH_WINDOW_BYTES:-4000000}")
    dcim="$root/DCIM"
    echo "== turn and thumbnails: $n pictures, $(du -sh "$dcim" | cut -f1), $(nproc) cores"
    warm_cache "$dcim"
    turn_clean() { rm -rf "$out" "$thumbs"; sync; }
    local kalvo=("$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/" -rotatebyexif on
        -makethumbnails on -thumbnailoutdir "$thumbs/" -thumbnailwidth 128)
    turn_check() { expect_copies "$thumbs" "$n" "$1"; }
    turn_default() { "${kalvo[@]}"; }
    turn_one() { KALVO_WORKERS=1 "${kalvo[@]}"; }
    turn_two() { KALVO_WORKERS=2 "${kalvo[@]}"; }
    turn_peer() {
        cp -r "$dcim" "$out" && mkdir -p "$thumbs" &&
            find "$out" -type f -name "*.JPG" -exec exiftran -ai {} + &&
            find "$out" -type f -name "*.JPG" -exec vipsthumbnail --size 128x -o "$thumbs/%s.jpg" {} +
    }
    local ours one two peer=n/a rows=()
    if have exiftran && have vipsthumbnail; then
        read -r ours one two peer <<< "$(alternate_ms turn_clean turn_check turn_default turn_one turn_two turn_peer)"
        rows+=("cp -r, exiftran -ai, vipsthumbnail" "$peer")
    else
        read -r ours one two <<< "$(alternate_ms turn_clean turn_check turn_default turn_one turn_two)"
        echo "  exiftran or vipsthumbnail is not installed (scripts/install-bench-deps.sh)"
    fi
    echo "-- turned and thumbnailed (ratio < 1: kalvo-cli is faster)"
    ratio_table "kalvo-cli" "$ours" "${rows[@]}"

    echo "-- CPU time (user + system, children included) and scaling"
    local cpu cpu_one peak
    turn_clean
    cpu=$(cpu_s "${kalvo[@]}")
    turn_clean
    cpu_one=$(KALVO_WORKERS=1 cpu_s "${kalvo[@]}")
    turn_clean
    peak=$(peak_mb "${kalvo[@]}")
    turn_clean
    printf '  %-34s %9s s\n' "CPU, default workers" "$cpu" "CPU, KALVO_WORKERS=1" "$cpu_one"
    printf '  %-34s %9s ms\n' "wall, KALVO_WORKERS=1" "$one" "wall, KALVO_WORKERS=2" "$two"
    printf '  %-34s %9s MiB\n' "peak memory, default workers" "$peak"

    echo "-- plain import of the same card (ratio < 1: kalvo-cli is faster)"
    turn_plain() { "$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/"; }
    turn_cp() { cp -r "$dcim" "$out"; }
    local plain cp_ms
    read -r plain cp_ms <<< "$(alternate_ms turn_clean true turn_plain turn_cp)"
    turn_clean
    ratio_table "kalvo-cli" "$plain" "cp -r" "$cp_ms"

    goal "kalvo-cli turn+thumbs / peer pipeline" \
        "$(awk -v a="$ours" -v b="$peer" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else printf "n/a" }')" "<=" 0.6
    goal "CPU / CPU with one worker" "$(awk -v a="$cpu" -v b="$cpu_one" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.1
    goal "wall 2 workers / wall 1 worker" "$(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }')" "<" 1
    goal "peak MiB, turn and thumbnails" "$peak" "<" 160
    goal "plain kalvo-cli / cp -r" "$(awk -v a="$plain" -v b="$cp_ms" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.2
}

# The import of a camera's card in a card reader (BENCH_CARD_FILES pictures of about 12 megapixels, a
# third to turn, on a card image on a loop device) at 40 and 90 MB/s and unthrottled (BENCH_CARD_SPEEDS),
# the card's pages dropped before every run: reading the card (cat), the plain import, the import that
# turns and writes thumbnails, and the peer pipeline (cp -r, exiftran -ai, vipsthumbnail). Then, on a
# warm cache, kalvo-cli with 1 and with 2 picture workers: wall time, CPU time (the median of
# BENCH_REPEAT runs) and peak memory. The throttled part needs root, a loop device and a block-I/O
# throttle, and says so when it cannot run; the warm part then runs on the card's folder.
section_card() {
    local n=${BENCH_CARD_FILES:-60} each=${BENCH_WINDOW_BYTES:-4000000} cores
    local out="$work/card-out" thumbs="$work/card-thumbs" image dcim line mbps cat_ms plain_ms turn_ms peer_ms
    cores=$(nproc)
    image="$cards/card-$n-$each.img"
    echo "== card: $n pictures of about $each bytes, a third to turn, $cores cores"
    if ! card_image "$image" "$n" "$each"; then
        card_reason="a card image needs root, mkfs.ext4 and a loop device"
    else
        # The image's own file stays in the page cache, so an unthrottled card reads as fast as memory.
        cat "$image" > /dev/null
        card_reader_up "$image" "$work/card-mnt" || card_reader_down
    fi
    card_clean() { rm -rf "$out" "$thumbs"; sync; }
    local kalvo=("$bin/kalvo-cli" -autodetect off -outdir "$out/%Y%m/")
    local turning=(-rotatebyexif on -makethumbnails on -thumbnailoutdir "$thumbs/" -thumbnailwidth 128)
    card_turn() { "${kalvo[@]}" -indir "$dcim/" "${turning[@]}"; }
    card_check() {
        case $1 in
            *plain) expect_copies "$out" "$n" "$1" ;;
            *turn | *peer | scale_*) expect_copies "$thumbs" "$n" "$1" ;;
        esac
    }

    # -- the card reader
    local speed results=() peer_ok=1
    have exiftran && have vipsthumbnail || peer_ok=
    if [[ -n $card_mount ]]; then
        dcim="$card_mount/card/DCIM"
        reader_fresh() { card_clean; card_cold; }
        reader_cat() { in_card_reader sh -c 'find "$1" -type f -exec cat {} + > /dev/null' sh "$dcim"; }
        reader_plain() { in_card_reader "${kalvo[@]}" -indir "$dcim/"; }
        reader_turn() { in_card_reader "${kalvo[@]}" -indir "$dcim/" "${turning[@]}"; }
        reader_peer() {
            in_card_reader cp -r "$dcim" "$out" && mkdir -p "$thumbs" &&
                find "$out" -type f -name "*.JPG" -exec exiftran -ai {} + &&
                find "$out" -type f -name "*.JPG" -exec vipsthumbnail --size 128x -o "$thumbs/%s.jpg" {} +
        }
        local contenders=(reader_cat reader_plain reader_turn)
        [[ -n $peer_ok ]] && contenders+=(reader_peer)
        for speed in ${BENCH_CARD_SPEEDS:-40 90 0}; do
            card_speed "$speed"
            local row
            row=$(alternate_ms reader_fresh card_check "${contenders[@]}")
            [[ -n $peer_ok ]] || row+=" n/a"
            results+=("$speed $row")
        done
        card_speed 0
    else
        echo "  card reader: skipped: $card_reason"
        dcim="$(card bulk "$n" "$each")/DCIM"
    fi

    # -- scaling on a warm cache
    warm_cache "$dcim"
    scale_one() { KALVO_WORKERS=1 card_turn; }
    scale_two() { KALVO_WORKERS=2 card_turn; }
    local one two cpu_one cpu_two peak
    read -r one two <<< "$(alternate_ms card_clean card_check scale_one scale_two)"
    # The CPU time of one run varies by a tenth; the goals below divide by it.
    cpu_median() {
        local i times=()
        for ((i = 0; i < repeat; i++)); do
            card_clean
            times+=("$(cpu_s "${kalvo[@]}" -indir "$dcim/" "${turning[@]}")")
        done
        printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
    }
    cpu_one=$(KALVO_WORKERS=1 cpu_median)
    cpu_two=$(KALVO_WORKERS=2 cpu_median)
    card_clean
    peak=$(peak_mb "${kalvo[@]}" -indir "$dcim/" "${turning[@]}")
    card_clean

    if ((${#results[@]} > 0)); then
        echo "-- in a card reader, the card's pages dropped before each run (s; ratio to reading the card)"
        printf '  %-12s %14s %20s %20s %20s\n' "card speed" "read (cat)" "plain import" "turn + thumbnails" "peer pipeline"
        for line in "${results[@]}"; do
            read -r mbps cat_ms plain_ms turn_ms peer_ms <<< "$line"
            awk -v s="$mbps" -v c="$cat_ms" -v p="$plain_ms" -v t="$turn_ms" -v q="$peer_ms" 'function cell(v) {
                    return (v + 0 > 0) ? sprintf("%.2f (%.2fx)", v / 1000, v / c) : "n/a" }
                BEGIN { printf "  %-12s %14.2f %20s %20s %20s\n", (s > 0 ? s " MB/s" : "unthrottled"), c / 1000,
                        cell(p), cell(t), cell(q) }'
        done
    fi
    echo "-- warm cache: turn + thumbnails with 1 and 2 picture workers"
    printf '  %-34s %9s ms %9s s CPU\n' "KALVO_WORKERS=1" "$one" "$cpu_one" "KALVO_WORKERS=2" "$two" "$cpu_two"
    printf '  %-34s %9s MiB\n' "peak memory, default workers" "$peak"

    for line in "${results[@]}"; do
        read -r mbps cat_ms plain_ms turn_ms peer_ms <<< "$line"
        if ((mbps == 40)); then
            goal "turn+thumbs / card read, 40 MB/s" "$(awk -v a="$turn_ms" -v b="$cat_ms" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.05
        else
            # The card's read time or the picture work spread over the cores, whichever is longer.
            goal "turn+thumbs / bound, $( ((mbps > 0)) && echo "$mbps MB/s" || echo unthrottled)" \
                "$(awk -v a="$turn_ms" -v c="$cat_ms" -v cpu="$cpu_one" -v k="$cores" 'BEGIN {
                    b = cpu * 1000 / k; if (c > b) b = c; printf "%.2f", a / b }')" "<=" 1.15
        fi
        goal "turn+thumbs / peer pipeline, $( ((mbps > 0)) && echo "$mbps MB/s" || echo unthrottled)" \
            "$(awk -v a="$turn_ms" -v b="$peer_ms" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else printf "n/a" }')" "<=" 0.6
    done
    goal "wall 2 workers / wall 1 worker, warm" "$(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }')" "<=" 0.6
    goal "CPU 2 workers / CPU 1 worker, warm" "$(awk -v a="$cpu_two" -v b="$cpu_one" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.1
    goal "peak MiB, card" "$peak" "<" 160
    card_reader_down
}

# program_folder BILINEAR: a program folder of its own for the window and kalvo-cli (both binaries,
# jpgrotw and the strip's picture), whose Kalvo.ini sets only m_bilinear; prints its path. Both programs
# read that settings file, so they run with the same settings, whatever a person saved in the build.
program_folder() {
    local folder="$work/program-$1"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$bin/kalvo" "$bin/kalvo-cli" "$bin/jpgrotw" "$bin/Kalvo.bmp" "$folder/"
    printf '[ProgramData]\nm_bilinear=%s\n' "$1" > "$folder/Kalvo.ini"
    echo "$folder"
}

# The window's import with its picture strip on, against kalvo-cli's, both with -autodetect off -indir
# CARD -outdir OUT -autoexec -autoquit on: the window starts, imports, blinks its closing message and
# closes. The strip shows every copied picture, plainly stretched (m_bilinear=0) or resampled and
# sharpened (m_bilinear=1). The window blinks for a fixed time (three times 570 ms, on its own timer)
# before it closes; kalvo-cli prints the message once and ends with the run, with -autoquit on as
# with off, so the window is held against kalvo-cli with its blink taken off. The X server runs
# throughout.
section_window_import() {
    local dcim count out="$work/window-out"
    dcim=$(window_card)
    count=$(find "$dcim" -type f | wc -l)
    echo "== window import: $count pictures, $(du -sh "$dcim" | cut -f1) in $dcim, output on the same disk"
    display_up
    window_clean() { rm -rf "$out"; sync; }
    local options=(-autodetect off -indir "$dcim/" -outdir "$out/%Y%m/" -autoexec)

    local plain smooth cli win quiet win_smooth
    plain=$(program_folder 0)
    smooth=$(program_folder 1)
    window_check() { expect_copies "$out" "$count" "$1"; }
    window_cli() { "$plain/kalvo-cli" "${options[@]}" -autoquit on; }
    window_stretched() { window "$plain/kalvo" "${options[@]}" -autoquit on; }
    window_bilinear() { window "$smooth/kalvo" "${options[@]}" -autoquit on; }
    window_cli_quiet() { "$plain/kalvo-cli" "${options[@]}" -autoquit off; }
    # One run writes 7.5 GB and takes 6 to 11 s, as the disk's writeback happens to fall: at least
    # five rounds, so that a median is not one lucky or unlucky run.
    local repeat=$((repeat > 5 ? repeat : 5))
    read -r cli win win_smooth quiet <<< \
        "$(alternate_ms window_clean window_check window_cli window_stretched window_bilinear window_cli_quiet)"
    window_clean
    display_down

    echo "-- start to end, the window's closing blink included (ratio < 1: the window is slower)"
    ratio_table "kalvo-cli -autoquit on" "$cli" "kalvo (window), strip stretched" "$win" \
        "kalvo (window), strip bilinear" "$win_smooth" "kalvo-cli -autoquit off" "$quiet"
    echo "   kalvo-cli -autoquit on takes $(awk -v a="$cli" -v b="$quiet" 'BEGIN { printf "%.2f", a - b }') ms more than off"
    local blink=1710
    goal "kalvo less its blink / kalvo-cli, strip stretched" \
        "$(awk -v a="$win" -v b="$cli" -v k="$blink" 'BEGIN { printf "%.2f", (a - k) / b }')" "<=" 1.2
    goal "kalvo less its blink / kalvo-cli, strip bilinear" \
        "$(awk -v a="$win_smooth" -v b="$cli" -v k="$blink" 'BEGIN { printf "%.2f", (a - k) / b }')" "<=" 1.3
}

# The window's user interface thread during the same import: bench/window_run_bench builds the window
# as the kalvo program does and notes each turn of its event loop with a 1 ms timer. Reported per run:
# the longest time between two turns after the first (the first carries the window's first paint), how
# much of it the thread spent on a processor (the rest it waited: for a lock, the disk, or a core), and
# the slowest single event the thread handled, to tell what a long stretch was made of.
section_window_loop() {
    local dcim count out="$work/window-out"
    dcim=$(window_card)
    count=$(find "$dcim" -type f | wc -l)
    echo "== window event loop during an import: $count pictures, $(du -sh "$dcim" | cut -f1)"
    display_up
    local report="$work/loop.txt" i busiest=()
    value() { awk -F= -v k="$1" '$1 == k { print $2 }' "$report"; }
    printf '  %-4s %11s %10s %10s %11s %13s   %s\n' run "busiest ms" "of it CPU" "at ms" "first turn" "copy done ms" \
        "slowest event handled: ms at ms, kind"
    for ((i = 0; i < repeat; i++)); do
        rm -rf "$out"
        sync
        window "$bin/window_run_bench" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/" -autoexec -autoquit on \
            > "$report" 2> "$report.log" || { echo "bench: window_run_bench failed:" >&2; cat "$report.log" >&2; }
        expect_copies "$out" "$count" window_run_bench
        busiest+=("$(value busiest_ms)")
        printf '  %-4s %11s %10s %10s %11s %13s   %s at %s, %s\n' "$((i + 1))" "$(value busiest_ms)" \
            "$(value busiest_cpu_ms)" "$(value busiest_at_ms)" "$(value first_turn_ms)" "$(value copy_ms)" \
            "$(value slowest_event_ms)" "$(value slowest_event_at_ms)" "$(value slowest_event)"
    done
    rm -rf "$out"
    display_down
    local median worst
    median=$(printf '%s\n' "${busiest[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
    worst=$(printf '%s\n' "${busiest[@]}" | sort -n | tail -1)
    echo "  longest stretch without a turn of the loop: median $median ms, worst $worst ms of $repeat runs"
    goal "window's busiest stretch, median of runs (ms)" "$median" "<" 50
}

# The idle window: kalvo started without a run (its settings file's defaults: card detection on the
# system's volumes, the strip and bar timers, and the 3D scene drawing a frame every 47 ms on the X
# server's GL, Mesa's software renderer here), left to settle, then its processor time over
# BENCH_IDLE_SECONDS from /proc/PID/stat, as a share of one core.
section_window_idle() {
    local seconds=${BENCH_IDLE_SECONDS:-10} pid start_ticks end_ticks start_ns end_ns
    echo "== idle window: processor time over $seconds s"
    display_up
    # A simple command, so that $! is kalvo itself rather than a shell around it.
    mkdir -p "$work/window-tmp"
    TMPDIR="$work/window-tmp" env -u KALVO_VOLUMES "$bin/kalvo" > /dev/null 2>&1 &
    pid=$!
    sleep 3
    # utime and stime, fields 14 and 15, counted after the command name, which may hold spaces.
    ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
    if ! kill -0 "$pid" 2> /dev/null; then
        echo "bench: kalvo ended before it was watched" >&2
        display_down
        goal "idle window with the scene, % of one core" "n/a" "<" 3
        return
    fi
    start_ticks=$(ticks "$pid")
    start_ns=$(now_ns)
    sleep "$seconds"
    end_ticks=$(ticks "$pid")
    end_ns=$(now_ns)
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    display_down
    local share
    share=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$(getconf CLK_TCK)" -v ns=$((end_ns - start_ns)) \
        'BEGIN { printf "%.2f", 100 * (t / hz) / (ns / 1e9) }')
    printf '  %-34s %8s ticks of 1/%s s in %.1f s\n' "kalvo, no run" "$((end_ticks - start_ticks))" \
        "$(getconf CLK_TCK)" "$(awk -v ns=$((end_ns - start_ns)) 'BEGIN { print ns / 1e9 }')"
    goal "idle window with the scene, % of one core" "$share" "<" 3
}

# One frame of the 3D scene at the size of control 1048 on the X server's GL (Mesa's software
# renderer under Xvfb): three drive markers, two pictures with their histograms, the clock panel and
# a caption, drawn and finished (glFinish) before the clock stops. bench/scene_frame_bench.
section_scene_frame() {
    echo "== scene frame: three drives, two pictures, clock, caption"
    display_up
    gbench "$bin/scene_frame_bench" "$work/scene.csv" || echo "bench: scene_frame_bench failed" >&2
    display_down
    local frame size
    frame=$(gbench_ms "$work/scene.csv" BM_SceneFrame/min_time:2.000)
    # The last two columns are the counters height and width of the drawn area.
    size=$(awk -F, '/^"BM_SceneFrame/ && s == "" { s = $NF " x " $(NF - 1) } END { print s }' "$work/scene.csv" 2> /dev/null)
    printf '  %-34s %9s ms\n' "one frame, $size pixels" "$frame"
    goal "scene frame (ms)" "$frame" "<" 5
}

# The import ledger for a card of 2,000 files: every file looked up by the fast path (card, path, size
# and time) in a ledger of that card alone and of 100,000 imports, by size and content, recorded one
# transaction each, the opening of the large ledger with its check for damage, and a whole run over
# the card inserted again after it was imported.
# bench/ledger_bench.
section_ledger() {
    echo "== import ledger: a card of 2,000 files"
    gbench "$bin/ledger_bench" "$work/ledger.csv" || echo "bench: ledger_bench failed" >&2
    local small large content record open
    small=$(gbench_ms "$work/ledger.csv" BM_FastPathLookup2000/1)
    large=$(gbench_ms "$work/ledger.csv" BM_FastPathLookup2000/50)
    content=$(gbench_ms "$work/ledger.csv" BM_ContentLookup2000/50)
    record=$(gbench_ms "$work/ledger.csv" BM_Record2000)
    open=$(gbench_ms "$work/ledger.csv" BM_Open)
    reinserted=$(gbench_ms "$work/ledger.csv" BM_ReinsertedCardRun2000/iterations:3)
    printf '  %-50s %9s ms\n' "fast path, 2,000 look-ups, ledger of 2,000" "$small" \
        "fast path, 2,000 look-ups, ledger of 100,000" "$large" \
        "size and content, 2,000 look-ups, ledger of 100,000" "$content" \
        "recording 2,000 files" "$record" "opening a ledger of 100,000" "$open" \
        "a whole run over a card of 2,000 imported before" "$reinserted"
    goal "ledger fast path, 2,000 files (ms)" "$large" "<" 50
    goal "card of 2,000 imported before, whole run (ms)" "$reinserted" "<" 1000
}

# A camera or phone read through libgphoto2 against the same files read as a folder: libgphoto2's
# "Directory Browse" driver shows the card's folder as a camera, so both read the same disk and the
# difference is what going through the library costs.
section_camera() {
    local n=${BENCH_CAMERA_FILES:-300} root
    local out="$work/camera-out"
    root=$(card bulk "$n" "$bytes")
    echo "== camera: $n pictures, $(du -sh "$root/DCIM" | cut -f1), through the Directory Browse camera and as a folder"
    warm_cache "$root/DCIM"
    camera_clean() { rm -rf "$out"; sync; }
    camera_check() { expect_copies "$out" "$n" "$1"; }
    camera_kalvo() { "$bin/kalvo-cli" -camera "Directory Browse@disk:$root" -outdir "$out/%Y%m/" -confirm off "$@"; }
    folder_kalvo() { "$bin/kalvo-cli" -autodetect off -indir "$root/" -outdir "$out/%Y%m/" -confirm off "$@"; }
    camera_verified() { camera_kalvo -verify on; }
    folder_verified() { folder_kalvo -verify on; }
    local camera folder camera_v folder_v
    local repeat=$((repeat > 5 ? repeat : 5))
    read -r camera folder <<< "$(alternate_ms camera_clean camera_check camera_kalvo folder_kalvo)"
    read -r camera_v folder_v <<< "$(alternate_ms camera_clean camera_check camera_verified folder_verified)"
    camera_clean
    printf '  %-34s %9s ms\n' "through the camera" "$camera" "from the folder" "$folder" \
        "through the camera, verified" "$camera_v" "from the folder, verified" "$folder_v"
    # The folder's copies go from file to file in the kernel (copy_file_range); the camera's pass
    # through the driver's reads and writes, as every byte of a verified copy passes this process.
    goal "camera import / folder import" "$(awk -v a="$camera" -v b="$folder" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.3
    goal "camera import / folder import, verified" \
        "$(awk -v a="$camera_v" -v b="$folder_v" 'BEGIN { printf "%.2f", a / b }')" "<=" 1.3
}

# Checked copies: the import that deletes its sources, which hashes the card's bytes as they pass,
# flushes every copy and reads it back from the disk against that hash, against the plain import of
# the same card in the card reader (its pages dropped before each run), at BENCH_VERIFY_SPEEDS MB/s
# (default "90 0", 0 unthrottled); and the hash's CPU time against the plain import's. The card is
# mounted writable for the deletions; a second name of every picture (hard links in card/keep) puts
# the deleted ones back between runs without copying a byte.
section_verify() {
    local n=${BENCH_CARD_FILES:-60} each=${BENCH_WINDOW_BYTES:-4000000} image dcim keep speed line
    local out="$work/verify-out" results=()
    image="$cards/verify-$n-$each.img"
    echo "== checked copies: $n pictures of about $each bytes"
    if ! card_image "$image" "$n" "$each"; then
        echo "  skipped: a card image needs root, mkfs.ext4 and a loop device"
        return
    fi
    cat "$image" > /dev/null
    card_reader_up "$image" "$work/verify-mnt" rw || {
        card_reader_down
        echo "  skipped: $card_reason"
        return
    }
    dcim="$card_mount/card/DCIM"
    keep="$card_mount/card/keep"
    [[ -d $keep ]] || cp -al "$dcim" "$keep"
    verify_fresh() { rm -rf "$out" "$dcim" && cp -al "$keep" "$dcim" && sync && card_cold; }
    verify_check() { expect_copies "$out" "$n" "$1"; }
    verify_plain() { in_card_reader "$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/"; }
    verify_deleting() {
        in_card_reader "$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/" -deleteorg on
    }
    local contenders=(verify_plain verify_deleting)
    if [[ -n ${BENCH_VERIFY_OTHER:-} ]]; then
        verify_other() {
            in_card_reader "$BENCH_VERIFY_OTHER" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/" -deleteorg on
        }
        contenders+=(verify_other)
    fi
    for speed in ${BENCH_VERIFY_SPEEDS:-90 0}; do
        card_speed "$speed"
        results+=("$speed $(alternate_ms verify_fresh verify_check "${contenders[@]}")")
    done
    card_speed 0

    # The CPU of the plain import from a warm card, against the hash of the same bytes alone.
    verify_fresh
    warm_cache "$dcim"
    local runs=() cpu hash_ms cached_ms i
    for ((i = 0; i < repeat; i++)); do
        rm -rf "$out"
        sync
        runs+=("$(cpu_s "$bin/kalvo-cli" -autodetect off -indir "$dcim/" -outdir "$out/%Y%m/")")
    done
    cpu=$(printf '%s\n' "${runs[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
    KALVO_BENCH_CARD="$dcim" gbench "$bin/content_hash_bench" "$work/hash.csv"
    hash_ms=$(gbench_ms "$work/hash.csv" BM_HashCard)
    cached_ms=$(gbench_ms "$work/hash.csv" BM_HashInCache)
    rm -rf "$out"
    card_reader_down

    echo "-- in a card reader, the card's pages dropped before each run (s)"
    printf '  %-12s %14s %24s %10s\n' "card speed" "plain import" "deleting, checked copies" "ratio"
    for line in "${results[@]}"; do
        read -r speed plain deleting other <<< "$line"
        awk -v s="$speed" -v p="$plain" -v d="$deleting" -v o="${other:-}" 'BEGIN {
            printf "  %-12s %14.2f %24.2f %10.2f", (s > 0 ? s " MB/s" : "unthrottled"), p / 1000, d / 1000, d / p
            if (o != "") printf "   BENCH_VERIFY_OTHER %.2f (%.2f)", o / 1000, o / p
            printf "\n" }'
    done
    echo "-- CPU of the plain import from a warm card, and of the hash of its bytes"
    printf '  %-34s %9s s\n' "plain import (user + system)" "$cpu"
    printf '  %-34s %9s ms\n' "XXH3-128, block in the cache" "$cached_ms" "XXH3-128, bytes from memory" "$hash_ms"

    # A copy hashes each block between its read and its write, in the cache.
    hash_share() { awk -v h="$1" -v c="$cpu" 'BEGIN { if (h + 0 > 0 && c + 0 > 0) printf "%.1f", h / (c * 10); else printf "n/a" }'; }
    goal "hash / plain import CPU (%)" "$(hash_share "$cached_ms")" "<=" 5
    printf '  %-49s %8s\n' "(bytes from memory: %)" "$(hash_share "$hash_ms")"
    for line in "${results[@]}"; do
        read -r speed plain deleting <<< "$line"
        goal "checked deleting / plain, $( ((speed > 0)) && echo "$speed MB/s" || echo unthrottled)" \
            "$(awk -v a="$deleting" -v b="$plain" 'BEGIN { printf "%.2f", a / b }')" "<=" "$( ((speed > 0)) && echo 1.1 || echo 1.3)"
    done
}

# ---- main ---------------------------------------------------------------------------------------

SECTIONS=(naming_pass media_info pictures import turn_thumbs card verify window_import window_loop window_idle scene_frame ledger camera)

for section in ${BENCH_ONLY:-${SECTIONS[@]}}; do
    "section_$section"
done
