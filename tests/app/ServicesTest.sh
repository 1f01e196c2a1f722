#!/usr/bin/env bash
# The stand-in services in a headless run: a rewarded test advertisement asked by its developer key runs
# out and completes, a reported score lands in the local leaderboard, and what would have been sent is
# written to the services log in the save folder.
set -u
app="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '60 tap R\n400 tap K\n430 tap V\n' > "$dir/input.txt"
out=$("$app" --headless --scene Demo --frames 460 --save-dir "$dir/save" --input "$dir/input.txt" 2>&1)
status=$?
fail=0
expect() { # text
    if ! grep -qF -- "$1" <<<"$out"; then
        echo "FAIL: no line \"$1\""
        fail=1
    fi
}
[ "$status" -eq 0 ] || { echo "FAIL: status $status"; fail=1; }
expect "TestAdNetwork Show Start, id : Rewarded_Android"
expect "TestAdNetwork Show Complete, id : Rewarded_Android,  state : COMPLETED"
expect "Services: Rewarded ad watched"
expect "LeaderboardReportScore / True"
log="$dir/save/services.log"
for line in "analytics  initialize" "game services  score " "vibrator  vibrate 200"; do
    if ! grep -qF -- "$line" "$log" 2>/dev/null; then
        echo "FAIL: the services log has no \"$line\""
        fail=1
    fi
done
[ "$fail" -eq 0 ] || { echo "$out"; cat "$log" 2>/dev/null; }
exit "$fail"
