#pragma once

#include "construction/generation.h"
#include "data/table_names.h"
#include "tests/construction/generation_fixture.h"

#include <gtest/gtest.h>

#include <vector>

// A small generated timetable for the improvement's tests: one class, 一(1)班 (0101), whose week has two
// days (slots 1 to 14), placed in the slot order 1 ... 14 so that each course fills its slots one after the
// other and meets on one day where it could meet on two.
namespace tavrin::test {

// 语文 and 数学 twice a week and 外语 ten times (in two load records), each by a teacher of its own: placed
// in that order they take Monday's periods 1-2 and 3-4 and the rest of the week. 外语 meets three times on
// Monday and seven times on Tuesday, two more than ⌈10/2⌉; with an 外语 kept in slot 5, the pass skips it.
inline const std::vector<Lesson>& twoDayLoad() {
    static const std::vector<Lesson> load = {{"0101", "语文", 2, "张三"},
                                             {"0101", "数学", 2, "李四"},
                                             {"0101", "外语", 5, "王五"},
                                             {"0101", "外语", 5, "王五"}};
    return load;
}

inline void generateTwoDayTimetable(ProgramFolder& folder, const std::vector<Lesson>& load,
                                    const std::vector<FixtureRow>& kept = {}) {
    writeClasses(folder, {{"0101", "一(1)班"}});
    writeLoad(folder, load);
    writeSlots(folder, {{"0101", slotsUpTo(14)}});
    appendRows(folder.table(tables::KeptFixedLessons), kept);
    folder.closeAll();
    ASSERT_TRUE(generateTimetables(folder));
    folder.closeAll();
}

} // namespace tavrin::test
