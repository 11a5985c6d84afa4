#pragma once

#include "fixed_lesson_range.h"
#include "refused_pin.h"

#include <QString>

#include <vector>

namespace tavrin {

// The heading and one line per refused pin, the class by its name in `classes` (by its code when not
// there), the slot by day and period, the course and why: "一(2)班 星期一第五节 语文：这一节已经有课". A long
// list names the first ten and counts the rest.
QString refusedPinsText(const QString& heading, const std::vector<RefusedPin>& refused,
                        const std::vector<CodeAndName>& classes);

} // namespace tavrin
