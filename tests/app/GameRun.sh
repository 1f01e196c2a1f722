# Sourced by the window tests that draw the game scene offscreen (GameScreensTest.sh, FirstMinuteTest.sh).
# Needs $app; makes $dir, a fresh folder removed at exit, whose save/ is the runs' save folder.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" # as in ScreenshotTest.sh
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$app" --scene Game --save-dir "$dir/save" \
        --seed 7 "$@" 2>&1
}
# check_drawn STATUS OUTPUT WHAT: exits 77 (skipped) where the machine can make no GL context, 1 with the
# output on any other failure.
check_drawn() {
    if [ "$1" -eq 1 ] && grep -qF "cannot draw the screenshots" <<<"$2"; then
        echo "$2"
        exit 77
    fi
    if [ "$1" -ne 0 ]; then
        echo "FAIL: $3 ended with status $1:"
        echo "$2"
        exit 1
    fi
}
