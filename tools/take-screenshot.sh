#!/usr/bin/env bash
# Takes docs/main-window.png: the main window with its first pad open, under Xvfb with a plain window
# manager (needs the packages xvfb, xauth, openbox, xdotool and imagemagick beside those of the build).
# Usage: tools/take-screenshot.sh [binary]   (default build-release/app/tavrin)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build-release/app/tavrin}")
output=$(realpath docs)/main-window.png
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
    openbox >/dev/null 2>&1 &
    sleep 1
    '$binary' &
    sleep 4
    xdotool key alt+f
    sleep 1
    import -window root '$output'
    kill %2
"
