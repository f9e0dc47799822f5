#!/usr/bin/env bash
# Sets up a Debian 12 machine for Hueberry, builds the program and its bundle, then runs it or its tests.
#   ./dev.sh run    install what the program needs, build the program alone, start it
#   ./dev.sh test   install what the program and its tests need, build everything, run every test
#   ./dev.sh fuzz [seconds]   install clang and libFuzzer, build the fuzz targets instrumented in
#                   build-fuzz/, run each for that long (60 seconds unless told)
set -euo pipefail
cd "$(dirname "$0")"

# What the program needs to be built and to run.
PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libespeak-ng-dev espeak-ng-data
  libsndfile1-dev libsamplerate0-dev libzip-dev libxcb1-dev fonts-dejavu-core
)
# What the tests need besides: GoogleTest, and a private X server with the tools that drive it.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest
  xvfb xauth xdotool x11-utils openbox imagemagick poppler-utils
)
# Only for ./dev.sh fuzz.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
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

fuzz() {
  local seconds="${1:-60}"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHUEBERRY_BUILD_FUZZ=ON -DHUEBERRY_BUILD_TESTS=OFF >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets
  local failed=0
  for target in build-fuzz/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    local what="${target##*/fuzz_}"
    # New inputs go to build-fuzz/corpus/<what>; the seeds in the project stay as they are.
    mkdir -p "build-fuzz/corpus/$what" "build-fuzz/artifacts/$what"
    echo "== fuzz_$what for $seconds s"
    QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp" \
      "$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=300 -rss_limit_mb=1500 \
      -artifact_prefix="build-fuzz/artifacts/$what/" "build-fuzz/corpus/$what" "tests/fuzz/corpus/$what" \
      2>&1 | grep -E "^(#[0-9]+[[:space:]]+DONE|Done|==[0-9]+==|SUMMARY|fuzz: )" || true
    if ls "build-fuzz/artifacts/$what/"* >/dev/null 2>&1; then
      echo "fuzz_$what found inputs it fails on: build-fuzz/artifacts/$what/"
      failed=1
    fi
  done
  return "$failed"
}

# The program and its bundle only. A build folder made by `test` keeps its tests configured.
build_program() {
  if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build >/dev/null
  else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUEBERRY_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build build -j"$(nproc)" --target hueberry
}

build_all() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUEBERRY_BUILD_TESTS=ON >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    build_program
    exec build/Hueberry.app/Contents/Linux/hueberry
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_all
    cd build
    ctest --output-on-failure -j"$(nproc)"
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    fuzz "${2:-60}"
    ;;
  *)
    echo "usage: $0 run|test|fuzz [seconds]" >&2
    exit 2
    ;;
esac
