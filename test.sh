#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (as root) with everything Tavrin needs, builds it and runs every test.
# Fails when any step or any test fails.
set -euo pipefail
cd "$(dirname "$0")"

source ./scripts/install-packages.sh
install_packages

cmake --preset default
cmake --build --preset default
ctest --preset default --parallel "$(nproc)"
