/*
 * Builds the text that tells the user which lessons could not be fixed into their slots. One pass
 * over the list makes a line for each pin from the class, slot, course and reason, and the lines
 * are joined by line breaks under the heading.
 */
#include "refused_pins_text.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QStringList>

#include <algorithm>

namespace tavrin {

namespace {

// A message box holds this many refused pins; the rest are counted.
constexpr int RefusedPinsNamed = 10;

QString reasonText(const RefusedPin& pin) {
    switch (pin.reason) {
    case RefusedPin::Reason::SlotTaken:
        return QStringLiteral("这一节已经有课");
    case RefusedPin::Reason::TeacherBusy:
        return toQString(pin.teacher) + QStringLiteral("这一节已在别的班上课");
    case RefusedPin::Reason::NoPeriodLeft:
        return QStringLiteral("这门课已没有课时可排");
    case RefusedPin::Reason::NoSlot:
        return QStringLiteral("本班没有这一节");
    }
    return {};
}

} // namespace

QString refusedPinsText(const QString& heading, const std::vector<RefusedPin>& refused,
                        const std::vector<CodeAndName>& classes) {
    QStringList lines{heading};
    for (const RefusedPin& pin : refused) {
        // The heading already counts as a line, so the size passes ten only once ten pins are
        // named. Of 12 pins, ten get a line and the closing line says 12, the total and not the
        // two left out; exactly ten pins get no closing line.
        if (lines.size() > RefusedPinsNamed) {
            lines << QStringLiteral("……共%1处").arg(refused.size());
            break;
        }
        const auto found = std::find_if(classes.begin(), classes.end(), [&](const CodeAndName& each) {
            return textEqual(each.code, pin.classCode);
        });
        const QString className = toQString(found == classes.end() ? trim(pin.classCode) : trim(found->name));
        const DayPeriod at = dayPeriodOfSlot(pin.slot);
        lines << className + QLatin1Char(' ') + QString::fromStdString(dayLabel(at.day)) +
                     QString::fromStdString(periodLabel(at.period)) + QLatin1Char(' ') +
                     toQString(trim(pin.course)) + QStringLiteral("：") + reasonText(pin);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tavrin
