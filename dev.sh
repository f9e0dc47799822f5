#!/usr/bin/env bash
# Sets up a Debian 12 machine for Hueberry, builds the program and its bundle, then runs it or its tests.
#   ./dev.sh run    install what is missing, build, start the program
#   ./dev.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libespeak-ng-dev espeak-ng-data
  libsndfile1-dev libsamplerate0-dev libzip-dev libxcb1-dev
  libgtest-dev libgmock-dev googletest
  xvfb xauth xdotool x11-utils openbox imagemagick poppler-utils fonts-dejavu-core
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # --no-install-recommends: fluidsynth would otherwise pull in a 145 MB soundfont, and Qt a desktop's worth.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    build
    exec build/Hueberry.app/Contents/Linux/hueberry
    ;;
  test)
    install_missing
    build
    cd build
    ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
