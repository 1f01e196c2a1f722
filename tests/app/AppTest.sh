#!/usr/bin/env bash
# The game's command line: help, a headless run with progress, and exit status 2 with a clear line for
# bad options, unknown scenes and bad content.
set -u
app="$1"
fail=0
check() { # name, expected status, expected text, command...
    local name="$1" want="$2" text="$3"
    shift 3
    local out status
    out=$("$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: status $status (want $want), output:"
        echo "$out"
        fail=1
    fi
}
check help 0 "usage: cloudclimb" "$app" --help
check headless 0 "[  1.0 s] frame 60" "$app" --headless --frames 61
check bad-option 2 "unknown option \"--fly\"" "$app" --fly
check bad-frames 2 "--frames takes a whole number" "$app" --frames many
check no-display 0 "[  1.0 s] frame 60" env -u DISPLAY -u WAYLAND_DISPLAY "$app" --frames 61
check bad-screenshots 2 "--screenshot-every takes a whole number" "$app" --screenshot-every often /tmp
check unknown-scene 2 "unknown scene \"Nowhere\"; the scenes are: " "$app" --headless --scene Nowhere

check shipped-content 0 "0 problems" "$app" --check-content
check ui-demo 0 "ran 200 frames of scene UiDemo" \
    "$app" --headless --scene UiDemo --frames 200 --input "$(dirname "$0")/UiDemo.input"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/Scenes"
echo '{"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]}' >"$dir/Scenes/Broken.json"
echo '{"objects": [' >"$dir/Scenes/Torn.json"
check bad-type 2 "Scenes/Broken.json: A: unknown component type \"NoSuchType\"" \
    "$app" --headless --content "$dir" --scene Broken
check bad-json 2 "Scenes/Torn.json: malformed JSON" "$app" --headless --content "$dir" --scene Torn
check checker-finds 2 "Scenes/Broken.json: A: unknown component type" "$app" --content "$dir" --check-content
printf '1 key-down Space\nx nonsense\n' >"$dir/input.txt"
check bad-input 2 "input.txt:2: a line starts with its frame number" "$app" --headless --input "$dir/input.txt"
exit $fail
