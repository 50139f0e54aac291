#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time: fuzz/run.sh BUILD_DIR
#   FUZZ_SECONDS   time per target (default 60)
#   FUZZ_MAX_LEN   largest input libFuzzer makes (default: its own choice from the corpus)
#   FUZZ_JOBS      parallel fuzzing processes per target (default 1)
#   FUZZ_TIMEOUT   seconds one input may take before it counts as a failure (default 10): a file that
#                  keeps a reader busy is a fault as much as a crash is
# The growing corpus of each target stays in BUILD_DIR/fuzz/corpus/<name>; crashes land in
# BUILD_DIR/fuzz/artifacts/. The exit status is non-zero when any target found a failure.
set -uo pipefail

build=${1:?usage: fuzz/run.sh BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
timeout=${FUZZ_TIMEOUT:-10}
bins="$build/fuzz/bin"
seeds="$build/fuzz/seeds-mkcard"
mkcard="$build/bin/mkcard"

targets=()
if [[ -d $bins ]]; then
    while IFS= read -r f; do targets+=("$f"); done < <(find "$bins" -maxdepth 1 -type f -executable | sort)
fi
if (( ${#targets[@]} == 0 )); then
    echo "fuzz: no fuzz targets built in $bins (add one with kalvo_fuzz_target in fuzz/CMakeLists.txt)"
    exit 0
fi

# Small pictures keep libFuzzer's inputs short and fast; the set spans the EXIF layouts and byte orders.
make_seeds() {
    rm -rf "$seeds" && mkdir -p "$seeds"
    local i=0
    while IFS= read -r opts; do
        i=$((i + 1))
        eval "\"$mkcard\" --picture \"$seeds/seed$i.jpg\" --size 32x24 $opts" || return 1
    done <<'SEEDS'
--make Canon --model 'Canon PowerShot S50' --datetime '2005:02:14 12:00:00' --original '2005:02:14 11:59:58' --orientation 6
--motorola --make 'NIKON CORPORATION' --model 'NIKON D70' --original '2005:03:01 10:00:00' --orientation 8
--layout jfif --make OLYMPUS --model 'E-300/Pro' --original '2005:02:14 13:20:00'
--layout jfif --motorola --make HP --datetime '0000:00:00 00:00:00'
--make KOD --original '2005:04:31 24:00:00' --subsampling grey
--layout none
--size 17x9 --subsampling 444 --make SONY --model 'ILCE-7M3' --orientation 3
SEEDS
    # The RAW, HEIF and movie readers start from small files of their own formats.
    while IFS= read -r opts; do
        i=$((i + 1))
        eval "\"$mkcard\" --media \"$seeds/seed$i.$opts" || return 1
    done <<'SEEDS'
nef" --motorola --make 'NIKON CORPORATION' --model 'NIKON D700' --original '2023:06:10 09:00:00' --orientation 8
cr3" --make Canon --model 'Canon EOS R5' --datetime '2023:06:10 09:00:01' --original '2023:06:10 09:00:00'
raf" --motorola --make FUJIFILM --model X-T4 --original '2023:06:10 09:00:00'
heic" --motorola --make Apple --model 'iPhone 12' --original '2023:06:10 09:00:00' --orientation 6
avif" --make Google --original '2023:06:10 09:00:00'
mp4" --make Panasonic --model DC-GH5 --original '2023:06:10 00:00:00'
mov" --original '2023:06:10 00:00:00'
avi" --make PENTAX --model 'Optio W10' --original '2007:10:11 10:30:05'
SEEDS
    # A video camera's stream and clip-info file, from an AVCHD card of one clip.
    "$mkcard" --avchd "$seeds/avchd" '2011:07:15 18:42:09' || return 1
    mv "$seeds/avchd/PRIVATE/AVCHD/BDMV/STREAM/00000.MTS" "$seeds/seed-avchd.mts" &&
        mv "$seeds/avchd/PRIVATE/AVCHD/BDMV/CLIPINF/00000.CPI" "$seeds/seed-avchd.cpi" && rm -rf "$seeds/avchd"
}

if [[ ! -x $mkcard ]]; then
    echo "fuzz: $mkcard is missing; build the mkcard target first" >&2
    exit 1
fi
make_seeds || { echo "fuzz: could not write the seed pictures" >&2; exit 1; }

failed=()
for bin in "${targets[@]}"; do
    name=$(basename "$bin")
    corpus="$build/fuzz/corpus/$name"
    artifacts="$build/fuzz/artifacts"
    mkdir -p "$corpus" "$artifacts"
    extra=()
    [[ -d $here/seeds/$name ]] && extra+=("$here/seeds/$name")
    args=(-max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1 -rss_limit_mb=2048
          -artifact_prefix="$artifacts/$name-")
    [[ -n ${FUZZ_MAX_LEN:-} ]] && args+=(-max_len="$FUZZ_MAX_LEN")
    (( jobs > 1 )) && args+=(-fork="$jobs")
    echo "== fuzz: $name for ${seconds}s"
    if ! "$bin" "${args[@]}" "$corpus" "$seeds" "${extra[@]}" 2> "$build/fuzz/$name.log"; then
        failed+=("$name")
        tail -n 40 "$build/fuzz/$name.log"
        echo "== fuzz: $name FAILED; log $build/fuzz/$name.log, inputs in $artifacts/"
        continue
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$build/fuzz/$name.log" | sed 's/^/   /'
done

if (( ${#failed[@]} > 0 )); then
    echo "fuzz: failures in ${failed[*]}"
    exit 1
fi
echo "fuzz: ${#targets[@]} target(s) ran ${seconds}s each without failures"
