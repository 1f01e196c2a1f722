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
check headless 0 "[  1.0 s] frame 60" "$app" --headless --scene Demo --frames 61
check bad-option 2 "unknown option \"--fly\"" "$app" --fly
check bad-frames 2 "--frames takes a whole number" "$app" --frames many
check no-display 0 "[  1.0 s] frame 60" env -u DISPLAY -u WAYLAND_DISPLAY "$app" --scene Demo --frames 61
check bad-screenshots 2 "--screenshot-every takes a whole number" "$app" --screenshot-every often /tmp
check unknown-scene 2 "unknown scene \"Nowhere\"; the scenes are: " "$app" --headless --scene Nowhere

check shipped-content 0 "0 problems" "$app" --check-content
check ui-demo 0 "ran 200 frames of scene UiDemo" \
    "$app" --headless --scene UiDemo --frames 200 --input "$(dirname "$0")/UiDemo.input"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
check playground 0 "ran 420 frames of scene Playground" \
    "$app" --headless --scene Playground --frames 420 --save-dir "$dir/save" --input "$(dirname "$0")/Playground.input"
mkdir -p "$dir/Scenes"
echo '{"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]}' >"$dir/Scenes/Broken.json"
echo '{"objects": [' >"$dir/Scenes/Torn.json"
check bad-type 2 "Scenes/Broken.json: A: unknown component type \"NoSuchType\"" \
    "$app" --headless --content "$dir" --scene Broken
check bad-json 2 "Scenes/Torn.json: malformed JSON" "$app" --headless --content "$dir" --scene Torn
check checker-finds 2 "Scenes/Broken.json: A: unknown component type" "$app" --content "$dir" --check-content
echo '{"objects": [{"name": "World", "children": [{"name": "Flow", "components": [
    {"type": "GameManager", "PlayerSpawnTrans": "@World", "MainCamera": "@World"}]}]}]}' >"$dir/Scenes/Unwired.json"
check unwired-game-manager 2 'Scenes/Unwired.json: World/Flow#GameManager: the field "Cloud" is not set' \
    "$app" --content "$dir" --check-content
check unwired-game-manager-camera 2 'Scenes/Unwired.json: World/Flow#GameManager: the field "TitleCam" is not set' \
    "$app" --content "$dir" --check-content
check unwired-scene-still-runs 0 "ran 5 frames" "$app" --headless --content "$dir" --scene Unwired --frames 5
mkdir -p "$dir/Anim" "$dir/Audio"
echo '{"asset": "AnimatorController", "States": [{"Name": "Idle", "Transitions": [{"To": "Run", "HasExitTime": true}]}]}' \
    >"$dir/Anim/Bad.json"
echo '{"objects": [{"name": "Hero", "components": [{"type": "Animator", "Controller": "$Anim/Bad"}]}]}' \
    >"$dir/Scenes/BadAnimator.json"
check bad-controller 2 "Anim/Bad.json: AnimatorController: transition from Idle to \"Run\": no such state" \
    "$app" --headless --content "$dir" --scene BadAnimator
echo 'RIFF, but no sound' >"$dir/Audio/Noise.wav"
echo '{"asset": "AudioClip", "File": "Audio/Noise.wav"}' >"$dir/Audio/Noise.json"
echo '{"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "Clip": "$Audio/Noise"}]}]}' \
    >"$dir/Scenes/BadSound.json"
check bad-wav 2 "Audio/Noise.json: AudioClip: Audio/Noise.wav: not a WAV file" \
    "$app" --headless --content "$dir" --scene BadSound
# A character template without the pieces the controller needs, beside the shipped content.
cp -r "$(dirname "$0")/../../content" "$dir/withchar"
cp "$(dirname "$0")/BrokenCharacter.json" "$dir/withchar/Characters/Broken.json"
check character-body 2 "Characters/Broken.json: Broken: ThirdPersonController: BodyTrans is not set" \
    "$app" --content "$dir/withchar" --check-content
check character-tween 2 "Characters/Broken.json: Broken: ThirdPersonController: MyTween loops endlessly (Loop -1)" \
    "$app" --content "$dir/withchar" --check-content
mkdir -p "$dir/UI"
echo '{"template": {"name": "Screens", "children": [{"name": "Manager", "components": [{"type": "UIManager"}]}]}}' \
    >"$dir/UI/NoLayout.json"
check screen-layout 2 "UI/NoLayout.json: Screens/Manager#UIManager: the screen layout does not set \"Panel_Title\"" \
    "$app" --content "$dir" --check-content
printf '1 key-down Space\nx nonsense\n' >"$dir/input.txt"
check bad-input 2 "input.txt:2: a line starts with its frame number" "$app" --headless --input "$dir/input.txt"

# Hostile content and timelines, as an edited or damaged install would hold them: one clear line and
# status 2, never a crash, unbounded memory or undefined behaviour.
repeat() { # count, text: the text that many times
    head -c "$1" /dev/zero | tr '\0' '#' | sed "s|#|$2|g"
}
hostile="$dir/hostile"
mkdir -p "$hostile/Scenes" "$hostile/Prefabs"
scene() { # name, JSON text
    printf '%s' "$2" >"$hostile/Scenes/$1.json"
}
tree() { # name, levels, the opening of each level: a scene of that many objects inside each other
    scene "$1" "{\"objects\": [$(repeat "$2" "$3"){}$(repeat "$2" ']}')]}"
}
scene DeepValue "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"BaseComponent\", \"x\": $(repeat 100000 '[')0$(repeat 100000 ']')}]}]}"
tree DeepChildren 20000 '{"children": ['
tree TallTree 150 '{"name": "A", "children": ['
for k in $(seq 0 24); do
    printf '{"template": {"name": "D%s", "children": [{"instance": "$Prefabs/D%s"}, {"instance": "$Prefabs/D%s"}]}}' \
        "$k" "$((k + 1))" "$((k + 1))" >"$hostile/Prefabs/D$k.json"
done
printf '{"template": {"name": "D25"}}' >"$hostile/Prefabs/D25.json"
scene Doubling '{"objects": [{"instance": "$Prefabs/D0"}]}'
mkdir -p "$hostile/Chain"
for k in $(seq 1 5000); do
    printf '{"template": {"name": "C%s", "children": [{"instance": "$Chain/C%s"}]}}' "$k" "$((k + 1))" \
        >"$hostile/Chain/C$k.json"
done
scene Chain '{"objects": [{"instance": "$Chain/C1"}]}'
scene Ease '{"objects": [{"name": "A", "components": [{"type": "OmbrixTweenPosition", "EaseType": -2147483648}]}]}'
scene Loop '{"objects": [{"name": "A", "components": [{"type": "OmbrixTweenColor", "LoopType": 2147483647}]}]}'
scene Rot '{"objects": [{"name": "A", "components": [{"type": "OmbrixTweenRotation", "RotMode": 99}]}]}'
scene Layer '{"objects": [{"name": "A", "layer": 4294967297}]}'
scene Fine '{"objects": [{"name": "A"}]}'
run() { # scene
    "$app" --headless --frames 2 --content "$hostile" --scene "$1"
}
check deep-value 2 "Scenes/DeepValue.json: the JSON nests deeper than 512 levels" run DeepValue
check deep-children 2 "Scenes/DeepChildren.json: the JSON nests deeper than 512 levels" run DeepChildren
check tall-tree 2 "Scenes/TallTree.json: A/A/A" run TallTree
check tall-tree-line 2 "objects nest deeper than 100 levels" run TallTree
check doubling 2 "makes the load more than 100000 objects" run Doubling
check chain 2 "deeper than 64 levels" run Chain
check ease 2 "Scenes/Ease.json: A#OmbrixTweenPosition: EaseType: -2147483648 is not one of the enumeration's values" run Ease
check loop 2 "LoopType: 2147483647 is not one of the enumeration's values" run Loop
check rot 2 "RotMode: 99 is not one of the enumeration's values" run Rot
check layer 2 "Scenes/Layer.json: A: \"layer\" is a layer name" run Layer
check check-hostile 2 "Scenes/DeepValue.json: the JSON nests deeper than 512 levels" \
    "$app" --content "$hostile" --check-content
check check-hostile-doubling 2 "makes the load more than 100000 objects" "$app" --content "$hostile" --check-content

rm -r "$hostile/Scenes"
check no-scenes 2 "there is no Scenes folder" "$app" --content "$hostile" --check-content
mkdir -p "$hostile/Scenes" && scene Fine '{"objects": [{"name": "A"}]}' && rm -rf "$hostile/Prefabs" "$hostile/Chain"
check fine 0 "ran 2 frames" run Fine
for settings in '{"layers": ' '[1, 2]'; do
    printf '%s' "$settings" >"$hostile/ProjectSettings.json"
    check "settings-check $settings" 2 "ProjectSettings.json: " "$app" --content "$hostile" --check-content
    check "settings-run $settings" 2 "ProjectSettings.json: " run Fine
done

printf '9223372036854775807 tap Space\n' >"$dir/last.txt"
check last-frame 2 "last.txt:1: a frame number is at most 9223372036854775806" "$app" --headless --input "$dir/last.txt"
for position in 'nan 1' '1 inf' '-inf 0'; do
    printf '1 pointer-down 0 %s\n' "$position" >"$dir/nan.txt"
    check "position $position" 2 "nan.txt:1: a position is two finite numbers" "$app" --headless --input "$dir/nan.txt"
done
check input-folder 2 "cannot read the input timeline $dir: it is a folder" "$app" --headless --input "$dir"
exit $fail
