#!/usr/bin/env bash
# A new player's first minute in the window, from an empty save folder: the intro, the title, the
# character selection, the climb from the base camp until the hen misses a jump and falls into the cloud,
# the game-over screen, and then, by development keys, the first check point and the ending on the finish
# ground (FirstMinute.input). The whole input is replayed; the first picture (the intro) is checked by its
# colours (FirstMinute.checks). Exits 77 (skipped) where the machine can make no GL context.
# With a fourth argument every picture of the series is copied into that folder under its name
# (docs/screens/first-minute is made so).
set -u
app="$1" checker="$2" checks="$3" keep="${4:-}"
here=$(dirname "$0")
. "$here/GameRun.sh"
# frame name: the pictures of the series, every one on a multiple of 30 frames.
shots="180 01-intro
540 02-intro-gust
870 03-intro-sky
1200 04-intro-tower
1470 05-title
1680 06-select
1770 07-select-next
2010 08-play
2340 09-climb
2700 10-climb-higher
3210 11-cloud-below
3390 12-gameover
3720 13-checkpoint
4500 14-ending
4890 15-ending-result"
# Only the intro's picture is drawn for the test; keeping the series draws one every 30 frames.
every=180
[ -n "$keep" ] && every=30
out=$(run --frames 4920 --input "$here/FirstMinute.input" --screenshot-every "$every" "$dir/frames")
check_drawn $? "$out" "the first minute"
mkdir "$dir/shots"
while read -r frame name; do
    file="$dir/frames/frame-$(printf %06d "$frame").png"
    if [ -f "$file" ]; then
        cp "$file" "$dir/shots/$name.png"
    elif [ -n "$keep" ]; then
        echo "FAIL: no picture at frame $frame ($name)"
        exit 1
    fi
done <<<"$shots"
if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp "$dir/shots/"*.png "$keep/"
fi
"$checker" "$checks" "$dir/shots"
