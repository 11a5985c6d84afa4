#!/usr/bin/env bash
# Retakes the pictures of printed pages in docs/: synthetic schools of 15 and of 50 classes are planned and
# generated with generation_bench, their class, teacher and whole-school timetables written as PDFs with
# tavrin_render_report, and the first page of each drawn as a picture with pdftoppm (poppler-utils).
# Usage: tools/make-report-pictures.sh [build folder]   (default build-release, configured with the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
build=$(realpath "${1:-build-release}")
cmake --build "$build" --target tavrin_render_report generation_bench -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for classes in 15 50; do
    "$build/bench/generation_bench" --make-school "$classes" "$work/$classes" >/dev/null
    "$build/bench/generation_bench" --folder "$work/$classes" >/dev/null
done

# render SCHOOL LAYOUT TABLE ORDER_TAG TITLE PICTURE
render() {
    "$build/print/tavrin_render_report" "$work/$1" "$2" "$3" "$4" "$5" "$work/$6.pdf"
    pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$work/$6.pdf" "docs/$6"
}
render 15 ki41 pckb2 全班级代码 "" print-class-page
render 15 ki42 pcjsk "" "" print-teacher-page
render 15 ki43155 pckb2 全班级代码 "2026学年第一学期全校总课表" print-whole-school-15
render 50 ki43505 pckb2 全班级代码 "2026学年第一学期全校总课表" print-whole-school-50
