# Debian packages that building, running and testing Tavrin need. Sourced by test.sh and run.sh.
TAVRIN_PACKAGES=(
    cmake ninja-build g++ pkg-config python3 unicode-data
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev libcups2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk poppler-utils python3-dbf
    cups printer-driver-cups-pdf
    xvfb xauth
)

install_packages() {
    local missing=()
    local package
    for package in "${TAVRIN_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing packages (run as root to install them): ${missing[*]}" >&2
            return 1
        fi
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}
