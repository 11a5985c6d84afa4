#!/usr/bin/env bash
# Redraws the pictures and icons in resources/pictures with the make_pictures tool (built in build-pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-pictures -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_BUILD_TESTS=OFF >/dev/null
cmake --build build-pictures --target tavrin_make_pictures
build-pictures/app/tavrin_make_pictures resources/pictures
