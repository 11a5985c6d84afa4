/*
 * Walks the classes of the plan table one at a time and writes each change straight into the
 * current class's record. The class is held as a position in a list of record numbers taken once
 * at construction, and recordAt() turns that position into a record number, or 0 past the end.
 * Course numbers become field names through the course codes. Typed numbers are clamped before
 * they are stored. Because the list is not rebuilt, records must not be added, removed or
 * reordered while the object lives.
 */
#include "period_plan.h"

#include "data/catalogue.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int MaxPeriods = 9;
// The fields before the course pairs: 全班级代码 and 班级名称.
constexpr std::size_t KeyFieldCount = 2;

const std::string& periodsField(std::size_t course) {
    return courseCodes().at(course);
}

std::string teacherField(std::size_t course) {
    return courseTeacherField(courseCodes().at(course));
}

// The largest number a numeric field of the table holds (two digits: 99).
int largestNumber(const Table& table, std::string_view field) {
    int largest = 0;
    for (int digit = table.fieldWidth(field); digit > 0; --digit)
        largest = largest * 10 + 9;
    return largest;
}

} // namespace

PeriodPlan::PeriodPlan(Table& plan) : plan_(plan), classes_(plan.order(fields::ClassCode)) {
    // Finds where record 1 stands in class-code order. If the order is records 3, 1, 2, the start
    // position is 1 and previous() can still reach record 3.
    const auto storedFirst = std::find(classes_.begin(), classes_.end(), 1);
    position_ = storedFirst == classes_.end() ? 0 : static_cast<std::size_t>(storedFirst - classes_.begin());
}

std::size_t PeriodPlan::courseCount() const {
    return courseCodes().size();
}

int PeriodPlan::recordAt(std::size_t position) const {
    return position < classes_.size() ? classes_[position] : 0;
}

int PeriodPlan::record() const {
    return recordAt(position_);
}

std::string PeriodPlan::classCode() const {
    return plan_.text(record(), fields::ClassCode);
}

std::string PeriodPlan::className() const {
    return plan_.text(record(), fields::ClassName);
}

int PeriodPlan::periods(std::size_t course) const {
    return plan_.record(record()).integer(periodsField(course));
}

std::string PeriodPlan::teacher(std::size_t course) const {
    return plan_.text(record(), teacherField(course));
}

int PeriodPlan::total() const {
    return plan_.record(record()).integer(fields::WeeklyTotal);
}

void PeriodPlan::first() {
    position_ = 0;
}

void PeriodPlan::previous() {
    if (position_ > 0)
        --position_;
}

void PeriodPlan::next() {
    // The addition stands on the left because the size is unsigned: size() - 1 would wrap to a
    // huge number on an empty list.
    if (position_ + 1 < classes_.size())
        ++position_;
}

void PeriodPlan::last() {
    position_ = classes_.empty() ? 0 : classes_.size() - 1;
}

void PeriodPlan::enterPeriods(std::size_t course, int periods) {
    const int value = std::clamp(periods, 0, MaxPeriods);
    if (this->periods(course) != value)
        plan_.setNumber(record(), periodsField(course), value);
    refresh();
}

void PeriodPlan::leavePeriods(std::size_t course, int periods) {
    enterPeriods(course, periods);
    // The sum is read back from the record after the new value is stored, so it counts clamped
    // periods: an entered 12 adds 9.
    int sum = 0;
    for (std::size_t each = 0; each < courseCount(); ++each)
        sum += this->periods(each);
    storeTotal(sum);
}

void PeriodPlan::chooseTeacher(std::size_t course, std::string_view gbkName) {
    plan_.setText(record(), teacherField(course), gbkName);
}

void PeriodPlan::enterTotal(int total) {
    storeTotal(total);
}

// Forty courses of up to 9 periods can add up to more than the two digits of the total hold; the total
// then stays at its largest, which is above a week's slots anyway and so is refused at initialisation.
void PeriodPlan::storeTotal(int total) {
    // Forty courses at 9 periods make 360, which a two-digit field stores as 99.
    const int value = std::clamp(total, 0, largestNumber(plan_, fields::WeeklyTotal));
    if (this->total() != value)
        plan_.setNumber(record(), fields::WeeklyTotal, value);
}

void PeriodPlan::refresh() {
    // Goes through all courses of the class, not just the one edited. A teacher field that is
    // already blank is not written again.
    for (std::size_t course = 0; course < courseCount(); ++course)
        if (!offersTeacher(course) && !isBlank(teacher(course)))
            plan_.setText(record(), teacherField(course), {});
}

std::string PeriodPlan::previousClassName() const {
    return onFirstClass() ? std::string() : plan_.text(recordAt(position_ - 1), fields::ClassName);
}

void PeriodPlan::copyFromPrevious() {
    // Must come before position_ - 1 is worked out, as the position is unsigned and would wrap at
    // 0.
    if (onFirstClass())
        return;
    const int from = recordAt(position_ - 1);
    const int to = record();
    const std::vector<FieldDef>& fields = plan_.fields();
    // Starts at index 2, so the code and name must be the first two fields of the table. The total
    // is copied along with the course fields, not summed anew.
    for (std::size_t index = KeyFieldCount; index < fields.size(); ++index) {
        const int field = static_cast<int>(index);
        if (fields[index].type == FieldType::Numeric)
            plan_.setNumber(to, field, plan_.number(from, field));
        else
            plan_.setText(to, field, plan_.text(from, field));
    }
}

} // namespace tavrin
