#!/usr/bin/env bash
# The scripted player's whole run through the screens' controls. botgen plays a first start into an empty
# save folder (the intro, the title, the selection, the climb past the check points with one death under
# the cloud and the resurrection, the finish ground and the ending, the eggs doubled by the test
# advertisement, the next run up to its first check point) and writes its timeline; the app replays the
# timeline headless into a second empty folder and must leave the same save store. Then a second start
# over each folder continues the saved run, botgen's and the app's replay alike.
# Usage: BotRunTest.sh BOTGEN CLOUDCLIMB [SEED]
set -u
botgen="$1" app="$2" seed="${3:-7}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bot" "$dir/app"
fail=0
problem() {
    echo "FAIL: $*"
    fail=1
}
entry() { # folder, key
    sqlite3 "$1/save.db" "SELECT value FROM entries WHERE key = '$2'"
}
# The store without the leaderboard's and the pacing's dates, which are the wall clock's.
store() {
    sqlite3 "$1/save.db" "SELECT key, value FROM entries WHERE key NOT LIKE 'GameServices.Board.%' ORDER BY key"
}
replay() { # timeline, folder
    local frames
    frames=$(sed -n '1s/^# botgen --seed [0-9]*: frames \([0-9]*\)$/\1/p' "$1")
    [ -n "$frames" ] || { problem "no frame count in $1"; return; }
    "$app" --headless --input "$1" --seed "$seed" --save-dir "$2" --frames "$frames" >"$dir/replay.log" 2>&1 ||
        { problem "the replay of $1 ended with status $?"; tail -20 "$dir/replay.log"; }
}

began=$(date +%s)
if ! "$botgen" --seed "$seed" --save-dir "$dir/bot" --out "$dir/run.input" --report-every 600 >"$dir/bot.log" 2>&1; then
    problem "botgen's run"
    tail -30 "$dir/bot.log"
    exit 1
fi
grep '^botgen: ' "$dir/bot.log"
replay "$dir/run.input" "$dir/app"
echo "the run and its replay took $(($(date +%s) - began)) s"

for folder in bot app; do
    [ "$(entry "$dir/$folder" BestHeight)" = 638 ] || problem "$folder: best height $(entry "$dir/$folder" BestHeight), not the top"
    [ "$(entry "$dir/$folder" TierLevel)" -ge 1 ] 2>/dev/null || problem "$folder: tier $(entry "$dir/$folder" TierLevel)"
    [ "$(entry "$dir/$folder" EggCoin)" -gt 0 ] 2>/dev/null || problem "$folder: no eggs banked"
    entry "$dir/$folder" GameServices.Board.cloudclimb_best_height | grep -q '"value":638' ||
        problem "$folder: the leaderboard has no 638 m"
    [ "$(entry "$dir/$folder" IsLoadData)" = true ] || problem "$folder: no run saved at a check point"
    [ "$(entry "$dir/$folder" LifeCount)" = 1 ] || problem "$folder: no resurrection in hand"
done
grep -q "the climb took .* 1 deaths" "$dir/bot.log" || problem "the climb did not end with one death"
[ "$(store "$dir/bot")" = "$(store "$dir/app")" ] || {
    problem "the replay left another store than the run"
    diff <(store "$dir/bot") <(store "$dir/app") | head -20
}

# A second start over each folder: the title's continue question, answered yes.
checkPoint() { # folder: where the saved run resumes
    sqlite3 "$1/save.db" "SELECT json_extract(value, '$.CurrPosition') FROM entries WHERE key = 'SaveData'"
}
saved=$(checkPoint "$dir/bot")
if ! "$botgen" --seed "$seed" --save-dir "$dir/bot" --out "$dir/continue.input" >"$dir/bot.log" 2>&1; then
    problem "botgen's second start"
    tail -30 "$dir/bot.log"
fi
grep -q "Panel_Title/AskContinueGamePage/Dialog/Btn_Yes" "$dir/continue.input" || problem "no continue question"
replay "$dir/continue.input" "$dir/app"
for folder in bot app; do
    [ "$(entry "$dir/$folder" IsLoadData)" = false ] || problem "$folder: the saved run was not loaded"
    [ "$(entry "$dir/$folder" LifeCount)" = 1 ] || problem "$folder: the continued run lost its resurrection"
    [ "$(checkPoint "$dir/$folder")" = "$saved" ] || problem "$folder: the saved run's check point moved"
done
[ "$(store "$dir/bot")" = "$(store "$dir/app")" ] || problem "the second start's replay left another store"
exit "$fail"
