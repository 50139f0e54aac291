#!/usr/bin/env bash
# The peers the benchmarks compare against, and GNU time for the peak memory of a run.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" time jhead exiv2 libimage-exiftool-perl libvips-tools imagemagick libjpeg-turbo-progs exiftran procps
