# Debian packages that building, running, testing and packaging Tavrin need. Sourced by test.sh, run.sh,
# .ci/run and scripts/make-package.sh.
TAVRIN_PACKAGES=(
    cmake ninja-build g++ pkg-config python3 unicode-data
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev libcups2-dev
    libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev
    fonts-noto-cjk poppler-utils python3-dbf python3-openpyxl
    cups printer-driver-cups-pdf
    xvfb xauth
    dpkg-dev file lintian desktop-file-utils
)

# What the sanitize preset needs besides: clang, its sanitizer runtimes, and llvm-symbolizer, which turns
# the addresses of a sanitizer's report into files and lines.
TAVRIN_SANITIZER_PACKAGES=(
    clang libclang-rt-dev llvm
)

# Installs the packages named (all of TAVRIN_PACKAGES when none are) that are not installed yet.
install_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${TAVRIN_PACKAGES[@]}")
    local missing=()
    local package
    for package in "${wanted[@]}"; do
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
