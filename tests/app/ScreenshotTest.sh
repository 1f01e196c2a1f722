#!/usr/bin/env bash
# Offscreen screenshots of a headless run: every N frames a PNG of the frame. Exits 77 (skipped) where
# the machine can make no GL context.
set -u
app="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The GL driver unloads its libraries at exit, so under the sanitizers what they allocated once reads
# as leaks that nobody can name; leak checks of the app are the headless test's.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --headless --scene Demo --frames 5 --screenshot-every 2 "$dir/shots" 2>&1)
status=$?
if [ "$status" -eq 1 ] && grep -qF "cannot draw the screenshots" <<<"$out"; then
    echo "$out"
    exit 77
fi
if [ "$status" -ne 0 ] || [ "$(ls "$dir/shots")" != "$(printf 'frame-000002.png\nframe-000004.png')" ]; then
    echo "FAIL: status $status, files: $(ls "$dir/shots" 2>&1), output:"
    echo "$out"
    exit 1
fi
if ! head -c 8 "$dir/shots/frame-000004.png" | od -An -c | grep -q "P   N   G"; then
    echo "FAIL: frame-000004.png is not a PNG"
    exit 1
fi
