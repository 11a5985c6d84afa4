/*
 * Searches from the last day of the week backwards and returns the first day on which any record
 * has a lesson. Days up to the fifth are not searched, so an empty timetable gives 5.
 */
#include "week_length.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

namespace tavrin {

int fewestDaysShowingEveryLesson(const Table& timetable) {
    const std::vector<int> records = timetable.order();
    for (int day = DaysPerWeek; day > FewestPrintDays; --day)
        for (int period = 1; period <= PeriodsPerDay; ++period) {
            const std::string& field = slotFieldName(slotOf(day, period));
            for (int number : records)
                if (!isBlank(timetable.text(number, field)))
                    return day;
        }
    return FewestPrintDays;
}

} // namespace tavrin
