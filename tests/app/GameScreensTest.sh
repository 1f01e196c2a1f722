#!/usr/bin/env bash
# The game's screens drawn offscreen from scripted runs of the app, each checked for the panels it
# shows: the first start's intro, then on a later start the title, the character selection, play with
# the stick and the jump button held, the settings over play, the check-point question, the new rank,
# the game-over screen, an NPC's greeting and unlock question, and the ending. Exits 77 (skipped) where the machine can make no GL context.
# With a fourth argument the screenshots are copied into that folder.
set -u
app="$1" checker="$2" checks="$3" keep="${4:-}"
here=$(dirname "$0")
. "$here/GameRun.sh"
out=$(run --frames 180 --screenshot-every 180 "$dir/intro")
check_drawn $? "$out" "the first start"
# The rest of the intro, so that the next start is a later one.
run --headless --frames 1500 >/dev/null
out=$(run --frames 2160 --input "$here/GameScreens.input" --screenshot-every 30 "$dir/tour")
check_drawn $? "$out" "the tour of the screens"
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
name 2160 11-ending
if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp "$dir/shots/"*.png "$keep/"
fi
"$checker" "$checks" "$dir/shots"
