#!/usr/bin/env bash
# The peers the benchmarks compare against.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" jhead exiv2 libimage-exiftool-perl libvips-tools imagemagick libjpeg-turbo-progs
