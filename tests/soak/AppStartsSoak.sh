#!/usr/bin/env bash
# A hundred starts of the game over one save folder, headless: the first watches the intro, the others
# start a run and fall off the base camp, choose another character, switch the music over in the
# settings, or stay on the title. Every start must exit 0 with no error line and nothing on stderr but
# the log's information lines; at the end the store must read whole, with what the starts left in it.
# Usage: AppStartsSoak.sh CLOUDCLIMB STORECHECK [STARTS]
set -u
app="$1"
storecheck="$2"
starts="${3:-100}"
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
save="$dir/save"
fail=0
switches=0

start() { # number, frames, input file (may be empty)
    local n="$1" frames="$2" input="$3"
    local args=(--headless --frames "$frames" --save-dir "$save" --seed "$n")
    [ -n "$input" ] && args+=(--input "$here/$input")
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

began=$(date +%s.%N)
start 1 1400 "" # the intro to its end, then the title
for n in $(seq 2 "$starts"); do
    case $((n % 4)) in
    0)
        start "$n" 320 Options.input
        switches=$((switches + 1))
        ;;
    1) start "$n" 1500 RunStart.input ;;
    2) if [ "$n" -eq 2 ]; then start "$n" 700 NextCharacter.input; else start "$n" 240 ""; fi ;;
    3) start "$n" 1500 RunStart.input ;;
    esac
done
ended=$(date +%s.%N)
awk -v s="$began" -v e="$ended" -v n="$starts" \
    'BEGIN { printf "app starts: %d in %.1f s, %.3f s per start\n", n, e - s, (e - s) / n }'

if ! "$storecheck" "$save" >"$dir/store" 2>"$dir/store.err"; then
    echo "FAIL the store does not read whole:"
    cat "$dir/store.err"
    fail=1
fi
expect() { # key, value
    if ! grep -qx "$1 $2" "$dir/store"; then
        echo "FAIL the store holds $(grep "^$1 " "$dir/store" || echo "no $1"), want $1 $2"
        fail=1
    fi
}
expect IsFirstGameStart 0
expect SelectCharacterIdx 1
expect LifeCount 0
expect IsLoadData 0
expect Unlocked 2
expect BGMMute $((switches % 2))
if grep -qx "EggLayout 0" "$dir/store"; then
    echo "FAIL the runs rolled no egg layout"
    fail=1
fi
cat "$dir/store"
exit $fail
