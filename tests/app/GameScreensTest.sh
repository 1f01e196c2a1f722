#!/usr/bin/env bash
# The game's screens drawn offscreen from scripted runs of the app, each checked for the panels it
# shows: the first start's intro, then on a later start the title, the character selection, play with
# the stick and the jump button held, the settings over play, the check-point question, the new rank,
# the game-over screen, an NPC's greeting and unlock question, and the ending. Exits 77 (skipped) where the machine can make no GL context.
# With a fourth argument the screenshots are copied into that folder.
set -u
app="$1" checker="$2" checks="$3" keep="${4:-}"
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" # as in ScreenshotTest.sh
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$app" --scene Game --save-dir "$dir/save" \
        --seed 7 "$@" 2>&1
}
out=$(run --frames 180 --screenshot-every 180 "$dir/intro")
status=$?
if [ "$status" -eq 1 ] && grep -qF "cannot draw the screenshots" <<<"$out"; then
    echo "$out"
    exit 77
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: the first start ended with status $status:"
    echo "$out"
    exit 1
fi
# The rest of the intro, so that the next start is a later one.
run --headless --frames 1500 >/dev/null
out=$(run --frames 1860 --input "$here/GameScreens.input" --screenshot-every 30 "$dir/tour")
if [ $? -ne 0 ]; then
    echo "FAIL: the tour of the screens:"
    echo "$out"
    exit 1
fi
mkdir "$dir/shots"
cp "$dir/intro/frame-000180.png" "$dir/shots/01-intro.png"
name() { cp "$dir/tour/frame-$(printf %06d "$1").png" "$dir/shots/$2.png"; }
name 180 02-title
name 420 03-select
name 720 04-play
name 780 05-settings
name 960 06-checkpoint
name 1140 07-newrank
name 1320 08-gameover
name 1620 09-greeting
name 1770 10-unlock
name 1860 11-ending
if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp "$dir/shots/"*.png "$keep/"
fi
"$checker" "$checks" "$dir/shots"
