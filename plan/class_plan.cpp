/*
 * Keeps the full code and name of a class in step with its stage and typed code. A typed code is
 * normalised and stored, and deriveClassKey() then builds key and name from the record; choosing a
 * stage ends in the same derivation. classKeyChange() judges such a change afterwards, so its
 * caller must save the old key beforehand. Records marked deleted are hidden from the list at once
 * but stay in the file until removeDeletedClasses() packs it.
 */
#include "class_plan.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

namespace tavrin {

namespace {

constexpr std::size_t CodeWidth = 3;

} // namespace

Table& sortClassPlan(ProgramFolder& folder) {
    return folder.rewriteInTagOrder(tables::ClassPlan, fields::ClassCode);
}

std::vector<int> listedClasses(const Table& classPlan) {
    std::vector<int> listed;
    for (int record : classPlan.order(fields::ClassCode))
        if (!classPlan.isDeleted(record))
            listed.push_back(record);
    return listed;
}

std::string normalisedClassCode(std::string_view code) {
    // Exactly three bytes from here on, so the positions below exist even for an empty or short
    // code.
    std::string filled = fitToWidth(code, CodeWidth);
    if (isBlank(filled))
        return "000";
    // Must come before the two-digit case, as a lone digit has a blank third position too: "1"
    // gives "100", while "12" goes on to give "102".
    if (filled[1] == ' ' && filled[2] == ' ')
        return filled.substr(0, 1) + "00";
    if (filled[2] == ' ')
        return filled.substr(0, 1) + "0" + filled.substr(1, 1);
    // Three filled positions stay as typed, and so does a code with a gap such as "1 2".
    return filled;
}

void deriveClassKey(Table& classPlan, int record) {
    const std::string stage = classPlan.text(record, fields::Stage);
    const std::string code = classPlan.text(record, fields::ClassCodeInStage);
    const std::string key = fullClassCode(stage, code);
    if (key.empty())
        return;
    classPlan.setText(record, fields::ClassCode, key);
    classPlan.setText(record, fields::ClassName, className(stage, code));
}

void enterClassCode(Table& classPlan, int record, std::string_view typedCode) {
    const std::string code = normalisedClassCode(typedCode);
    // Compared after normalising: typing "1" over a stored "100" is no change, and the name stays.
    if (code == classPlan.text(record, fields::ClassCodeInStage))
        return;
    classPlan.setText(record, fields::ClassCodeInStage, code);
    deriveClassKey(classPlan, record);
}

void leaveClassCode(Table& classPlan, int record) {
    enterClassCode(classPlan, record, classPlan.text(record, fields::ClassCodeInStage));
}

void chooseStage(Table& classPlan, int record, std::string_view stageName) {
    // Stored first, because deriveClassKey() reads the stage back from the record.
    classPlan.setText(record, fields::Stage, stageName);
    deriveClassKey(classPlan, record);
}

void enterClassName(Table& classPlan, int record, std::string_view typedName) {
    classPlan.setText(
        record, fields::ClassName,
        storedName(typedName, static_cast<std::size_t>(classPlan.fieldWidth(fields::ClassName))));
}

namespace {

// Whether a listed class other than `record` bears the key.
bool otherClassBears(const Table& classPlan, int record, std::string_view key) {
    // Going by the listed classes leaves deleted records out, so a deleted class does not block
    // its code.
    for (int other : listedClasses(classPlan))
        if (other != record && textEqual(classPlan.text(other, fields::ClassCode), key))
            return true;
    return false;
}

// Whether the plan record of that key holds anything typed: a period or a teacher.
bool planHoldsEntries(const Table& periodPlan, std::string_view key) {
    const int planRecord = periodPlan.seek(fields::ClassCode, key);
    if (planRecord == 0)
        return false;
    const Record plan = periodPlan.record(planRecord);
    // One course with a period count above zero or a teacher is enough; zeros and blanks count as
    // nothing typed.
    for (const std::string& code : courseCodes())
        if (plan.integer(code) > 0 || !isBlank(plan.text(courseTeacherField(code))))
            return true;
    return false;
}

} // namespace

ClassKeyChange classKeyChange(const Table& classPlan, const Table& periodPlan, int record,
                              std::string_view oldKey) {
    ClassKeyChange change;
    // The record already holds the changed key here, which is why the old one is passed in.
    const std::string newKey = classPlan.text(record, fields::ClassCode);
    if (textEqual(newKey, oldKey))
        return change;
    change.duplicateKey = otherClassBears(classPlan, record, newKey);
    // If two classes bear "1101" and one moves to "1102", the plan of "1101" is not reported as
    // dropped, since the other class still keeps it.
    change.planDropped =
        !isBlank(oldKey) && !otherClassBears(classPlan, record, oldKey) && planHoldsEntries(periodPlan, oldKey);
    return change;
}

int appendClass(Table& classPlan, std::string_view stageName) {
    const int record = classPlan.appendBlank();
    // Key and name stay blank until the code cell is left.
    classPlan.setText(record, fields::Stage, stageName);
    return record;
}

void removeDeletedClasses(Table& classPlan) {
    // Packing closes the gaps, so record numbers fetched earlier may no longer fit and the list
    // must be read again.
    if (classPlan.count([](const Record& record) { return record.deleted(); }) > 0)
        classPlan.pack();
}

} // namespace tavrin
