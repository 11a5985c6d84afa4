#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// kitgbt_1, the title of the whole-school timetable: set from the title box at every confirmation of
// the choice screen, removed when the choice screen is cancelled, and printed by every whole-school
// preview (also one started from a stage or grade screen) as it stood at the last confirmation.
const std::optional<QString>& wholeSchoolTitle();
void setWholeSchoolTitle(const QString& title);
void removeWholeSchoolTitle();

} // namespace tavrin
