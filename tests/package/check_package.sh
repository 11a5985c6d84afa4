#!/usr/bin/env bash
# Checks a built package: its fields, the whole list of its files, and that its desktop entry is valid and
# finds its command and its icon in every size.
#   check_package.sh PACKAGE VERSION FOLDER_FILES_DIR   (the build's files for a program folder)
set -euo pipefail
package=$1 version=$2 folder_files=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = tavrin ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
for wanted in Section Priority Maintainer Description; do
    [ -n "$(field "$wanted")" ] || fail "no $wanted"
done
# Every dependency name, without versions or alternatives' bars.
depends=" $(field Depends | sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' | tr -s ' ') "
for wanted in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-noto-cjk \
    qt6-translations-l10n; do
    [[ $depends == *" $wanted "* ]] || fail "Depends lacks $wanted: $depends"
done

expected=$(
    {
        printf '%s\n' ./usr/ ./usr/bin/ ./usr/bin/tavrin ./usr/lib/ ./usr/lib/tavrin/ ./usr/lib/tavrin/tavrin \
            './usr/lib/tavrin/tavrin-files -> ../../share/tavrin' ./usr/share/ ./usr/share/applications/ \
            ./usr/share/applications/tavrin.desktop ./usr/share/doc/ ./usr/share/doc/tavrin/ \
            ./usr/share/doc/tavrin/changelog.gz ./usr/share/doc/tavrin/copyright ./usr/share/icons/ \
            ./usr/share/icons/hicolor/ ./usr/share/man/ ./usr/share/man/man1/ ./usr/share/man/man1/tavrin.1.gz \
            ./usr/share/tavrin/
        for size in 48 128 256; do
            printf '%s\n' "./usr/share/icons/hicolor/${size}x$size/" "./usr/share/icons/hicolor/${size}x$size/apps/" \
                "./usr/share/icons/hicolor/${size}x$size/apps/tavrin.png"
        done
        for file in "$folder_files"/*; do
            echo "./usr/share/tavrin/$(basename "$file")"
        done
    } | LC_ALL=C sort
)
actual=$(dpkg-deb -c "$package" | sed -E 's/^([^ ]+ +){5}//' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    fail "the package's files differ from those expected:"
    diff <(echo "$expected") <(echo "$actual") >&2 || true
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
entry=$root/usr/share/applications/tavrin.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/bin/$command" ] || fail "the desktop entry's command '$command' is not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 48 128 256; do
    picture=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$picture" | grep -q "^PNG image data, $size x $size," || fail "$picture: $(file -b "$picture")"
done

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$package") checked"
