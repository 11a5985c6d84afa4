#!/usr/bin/env bash
# Takes the pictures of 课表优化 in docs/: a synthetic school of 100 classes is planned and generated with
# generation_bench; then, in the program under Xvfb and with the keyboard alone, the week of its first class
# is shown on the hand adjustment screen (课表手工调整), the bar 课表优化 is chosen and answered, and the week
# is shown again. docs/improvement-before-after.png sets the two weeks side by side,
# docs/improvement-notice.png is the notice the improvement ends with. docs/improvement-progress.png is the
# progress screen, caught a moment after the question on a school of 400 classes with heavy loads (on a
# much faster machine the moment may come too late). Needs the packages of tools/take-screenshot.sh.
# Usage: tools/take-improvement-pictures.sh [build folder]   (default build-release, configured with the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-release}")
docs=$(realpath docs)
cmake --build "$build" --target tavrin generation_bench -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/generation_bench" --make-school 100 "$work/school" >/dev/null
"$build/bench/generation_bench" --folder "$work/school" >/dev/null
"$build/bench/generation_bench" --make-school 400 "$work/large" heavy >/dev/null
"$build/bench/generation_bench" --folder "$work/large" >/dev/null
# in_program FOLDER KEYS: runs the program in FOLDER under Xvfb with a plain window manager and then the
# shell commands KEYS, which work it with xdotool; the shell function week NAME shows the first class's week on
# the hand adjustment screen, takes it as \$work/NAME.png and leaves the screen.
in_program() {
    cd "$1"
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
        openbox >/dev/null 2>&1 &
        sleep 1
        '$build/app/tavrin' &
        sleep 4
        # 课表安排(Y): 新课表初始化, 课表固定课时设置, 课表自动生成, 课表优化, 课表手工调整
        week() {
            xdotool key alt+y Down Down Down Down Return
            sleep 2
            import -window \"\$(xdotool getactivewindow)\" '$work/'\$1.png
            xdotool key alt+c
            sleep 1
        }
        $2
        kill %2
    "
}
in_program "$work/school" "
    week before
    xdotool key alt+y Down Down Down Return
    sleep 2
    xdotool key alt+y
    sleep 5
    import -window \"\$(xdotool getactivewindow)\" '$docs/improvement-notice.png'
    xdotool key Return
    sleep 1
    week after"
in_program "$work/large" "
    xdotool key alt+y Down Down Down Return
    sleep 2
    xdotool key alt+y
    sleep 0.25
    import -window \"\$(xdotool getactivewindow)\" -frame '$work/progress.png'
    sleep 5
    xdotool key Return"
convert "$work/progress.png" -trim +repage "$docs/improvement-progress.png"
convert "$work/before.png" "$work/after.png" -background white -splice 12x0 +append -chop 12x0 \
    "$docs/improvement-before-after.png"
