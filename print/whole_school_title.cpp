/*
 * Holds one title for the whole program in a function-local static, empty until first set; the
 * returned reference shows later changes too.
 */
#include "whole_school_title.h"

namespace tavrin {

namespace {

std::optional<QString>& storedTitle() {
    static std::optional<QString> title;
    return title;
}

} // namespace

const std::optional<QString>& wholeSchoolTitle() {
    return storedTitle();
}

void setWholeSchoolTitle(const QString& title) {
    storedTitle() = title;
}

void removeWholeSchoolTitle() {
    storedTitle().reset();
}

} // namespace tavrin
