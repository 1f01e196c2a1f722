#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is available, otherwise headless.
# Arguments go to the game (see `scripts/play.sh --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# shellcheck disable=SC2086
ensure_packages $PACKAGES_BUILD
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLOUDCLIMB_TESTS=OFF -DCLOUDCLIMB_BENCH=OFF >/dev/null
cmake --build build-release --target cloudclimb -j "$(jobs)"
exec build-release/app/cloudclimb/cloudclimb "$@"
