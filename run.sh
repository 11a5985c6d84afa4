#!/usr/bin/env bash
# Starts Tavrin. On a fresh Debian 12 machine (as root) it first installs what it needs; it builds the
# program and starts it in ./school, the program folder, which is created and filled on first start.
set -euo pipefail
cd "$(dirname "$0")"

source ./scripts/install-packages.sh
install_packages

cmake --preset default
cmake --build --preset default --target tavrin

mkdir -p school
cd school
exec ../build-release/app/tavrin
