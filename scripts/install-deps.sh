#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only what is missing.
# Usage: install-deps.sh [extra packages...]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libturbojpeg0-dev libexif-dev libsystemd-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    dbus python3-dbusmock
    qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libfreetype-dev
    xvfb xauth fonts-ipafont-gothic fonts-dejavu-core
    mount fuse3 exfat-fuse exfatprogs fusefat dosfstools
    clang libclang-rt-dev libtsan2
    qt6-translations-l10n librsvg2-bin bash-completion
    appstream desktop-file-utils lintian dpkg-dev file
    libimage-exiftool-perl
    locales libc-l10n
    "$@"
)

# The locales the tests run the programs under: Japanese for the texts and the system's reasons,
# German for a decimal comma that must not reach the settings file.
locales=(ja_JP de_DE)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for l in "${locales[@]}"; do
    locale -a | grep -qx "$l.utf8" && continue
    echo "generating the locale $l.UTF-8"
    $sudo localedef -i "$l" -c -f UTF-8 "$l.UTF-8"
done
