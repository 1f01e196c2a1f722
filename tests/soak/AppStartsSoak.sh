#!/usr/bin/env bash
# A hundred starts of the game over one save folder, headless. The first plays a whole game from a first
# start (the intro, the climb past check points with eggs, the ending, the eggs banked, the next run saved
# at its first check point: the scripted player's timeline, made by botgen); the second continues that
# saved run; the others start a run and fall off the base camp, choose another character, switch the
# music over in the settings, or stay on the title. Every start must exit 0 with no error line and
# nothing on stderr but the log's information lines; at the end the store must read whole and still hold
# the records, eggs and unlocks of the first start, with what the later starts changed.
# Usage: AppStartsSoak.sh CLOUDCLIMB STORECHECK BOTGEN [STARTS]
set -u
app="$1"
storecheck="$2"
botgen="$3"
starts="${4:-100}"
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
save="$dir/save"
fail=0
switches=0

start() { # number, frames, input file (may be empty), seed
    local n="$1" frames="$2" input="$3" seed="${4:-$1}"
    local args=(--headless --frames "$frames" --save-dir "$save" --seed "$seed")
    [ -n "$input" ] && args+=(--input "$input")
    "$app" "${args[@]}" >"$dir/out" 2>"$dir/err"
    local status=$?
    local stray
    stray=$(grep -v '^\[info\] ' "$dir/err")
    if [ "$status" -ne 0 ] || [ -n "$stray" ] || grep -q '\[error\]' "$dir/out"; then
        echo "FAIL start $n (${input:-no input}): status $status"
        echo "$stray" | head -20
        grep '\[error\]' "$dir/out" | head -20
        fail=1
    fi
}
read_store() { # file: what storecheck read, or a failure
    if ! "$storecheck" "$save" >"$1" 2>"$dir/store.err"; then
        echo "FAIL the store does not read whole:"
        cat "$dir/store.err"
        fail=1
    fi
}
value() { # file, key
    sed -n "s/^$2 //p" "$1"
}

if ! "$botgen" --seed 7 --save-dir "$dir/scratch" --out "$dir/game.input" --report-every 0 >"$dir/botgen.log" 2>&1; then
    echo "FAIL botgen could not play the game"
    tail -20 "$dir/botgen.log"
    exit 1
fi
gameFrames=$(sed -n '1s/^# botgen --seed [0-9]*: frames \([0-9]*\)$/\1/p' "$dir/game.input")

began=$(date +%s.%N)
start 1 "$gameFrames" "$dir/game.input" 7
played=$(date +%s.%N)
read_store "$dir/first"
start 2 600 "$here/Continue.input"
for n in $(seq 3 "$starts"); do
    case $((n % 4)) in
    0)
        start "$n" 320 "$here/Options.input"
        switches=$((switches + 1))
        ;;
    1) start "$n" 1500 "$here/RunStart.input" ;;
    2) if [ "$n" -eq 6 ]; then start "$n" 700 "$here/NextCharacter.input"; else start "$n" 240 ""; fi ;;
    3) start "$n" 1500 "$here/RunStart.input" ;;
    esac
done
ended=$(date +%s.%N)
awk -v s="$began" -v p="$played" -v e="$ended" -v n="$starts" -v f="$gameFrames" \
    'BEGIN { printf "app starts: the whole game (%d frames) %.1f s; the other %d in %.1f s, %.3f s per start\n",
             f, p - s, n - 1, e - p, (e - p) / (n - 1) }'

read_store "$dir/store"
expect() { # key, value
    if [ "$(value "$dir/store" "$1")" != "$2" ]; then
        echo "FAIL the store holds $1 $(value "$dir/store" "$1"), want $2"
        fail=1
    fi
}
for key in BestHeight BestTime TierLevel EggCoin Unlocked; do
    expect "$key" "$(value "$dir/first" "$key")"
done
[ "$(value "$dir/first" EggCoin)" -gt 0 ] 2>/dev/null || { echo "FAIL the first start banked no eggs"; fail=1; }
[ "$(value "$dir/first" IsLoadData)" = 1 ] || { echo "FAIL the first start saved no run"; fail=1; }
expect IsFirstGameStart 0
expect SelectCharacterIdx 1
expect LifeCount 0
expect IsLoadData 0
expect BGMMute $((($(value "$dir/first" BGMMute) + switches) % 2))
[ "$(value "$dir/store" EggLayout)" != 0 ] || { echo "FAIL the runs rolled no egg layout"; fail=1; }
cat "$dir/store"
exit $fail
