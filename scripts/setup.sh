#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play the suite.
# Sourced by test.sh and play.sh; as root it runs apt-get, otherwise it prints the one command to run.
set -euo pipefail

suite_packages=(
    g++ cmake make ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libfreetype-dev libpng-dev fonts-dejavu-core fonts-dejavu-extra
    libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
    xvfb xauth libxtst-dev openbox clang-format desktop-file-utils
)

suite_missing_packages() {
    local missing=()
    local package
    for package in "${suite_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

suite_install() {
    local missing
    missing=$(suite_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        # shellcheck disable=SC2086
        apt-get install -y -q --no-install-recommends $missing
    else
        echo "Missing packages. Run this once, then try again:"
        echo "  sudo apt-get install -y --no-install-recommends $missing"
        exit 1
    fi
}

suite_install
