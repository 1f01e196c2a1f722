#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# shellcheck disable=SC2086
ensure_packages $PACKAGES_BUILD $PACKAGES_TEST
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLOUDCLIMB_WERROR=ON >/dev/null
cmake --build build-test -j "$(jobs)"
ctest --test-dir build-test -j "$(jobs)" --output-on-failure --timeout 600
