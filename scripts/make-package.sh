#!/usr/bin/env bash
# Builds the Release program and writes the Debian package tavrin_<version>_<arch>.deb into the source
# folder, to be installed with `apt install ./tavrin_<version>_<arch>.deb`. On a fresh Debian 12 machine
# (as root) it first installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

source ./scripts/install-packages.sh
install_packages

# Debian's own build flags with every hardening, as Debian builds the programs it ships.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build --preset package
rm -f build-package/deb/tavrin_*.deb
cpack --preset package
for package in build-package/deb/tavrin_*.deb; do
    mv "$package" .
    echo "written: $(basename "$package")"
done
