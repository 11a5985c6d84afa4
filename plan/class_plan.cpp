#include "class_plan.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

namespace tavrin {

namespace {

constexpr std::string_view ClassPlan = "pcjh";
constexpr std::string_view Stage = "学段";
constexpr std::string_view Code = "班级代码";
constexpr std::string_view Key = "全班级代码";
constexpr std::string_view Name = "班级名称";
constexpr std::size_t CodeWidth = 3;

} // namespace

Table& sortClassPlan(ProgramFolder& folder) {
    return folder.rewriteInTagOrder(ClassPlan, Key);
}

std::vector<int> listedClasses(const Table& classPlan) {
    std::vector<int> listed;
    for (int record : classPlan.order(Key))
        if (!classPlan.isDeleted(record))
            listed.push_back(record);
    return listed;
}

std::string normalisedClassCode(std::string_view code) {
    std::string filled = fitToWidth(code, CodeWidth);
    if (isBlank(filled))
        return "000";
    if (filled[1] == ' ' && filled[2] == ' ')
        return filled.substr(0, 1) + "00";
    if (filled[2] == ' ')
        return filled.substr(0, 1) + "0" + filled.substr(1, 1);
    return filled;
}

void deriveClassKey(Table& classPlan, int record) {
    const std::string stage = classPlan.text(record, Stage);
    const std::string code = classPlan.text(record, Code);
    const std::string key = fullClassCode(stage, code);
    if (key.empty())
        return;
    classPlan.setText(record, Key, key);
    classPlan.setText(record, Name, className(stage, code));
}

void enterClassCode(Table& classPlan, int record, std::string_view typedCode) {
    const std::string code = normalisedClassCode(typedCode);
    if (code == classPlan.text(record, Code))
        return;
    classPlan.setText(record, Code, code);
    deriveClassKey(classPlan, record);
}

void leaveClassCode(Table& classPlan, int record) {
    enterClassCode(classPlan, record, classPlan.text(record, Code));
}

void chooseStage(Table& classPlan, int record, std::string_view stageName) {
    classPlan.setText(record, Stage, stageName);
    deriveClassKey(classPlan, record);
}

void enterClassName(Table& classPlan, int record, std::string_view typedName) {
    classPlan.setText(record, Name,
                      storedName(typedName, static_cast<std::size_t>(classPlan.fieldWidth(Name))));
}

namespace {

// Whether a listed class other than `record` bears the key.
bool otherClassBears(const Table& classPlan, int record, std::string_view key) {
    for (int other : listedClasses(classPlan))
        if (other != record && textEqual(classPlan.text(other, Key), key))
            return true;
    return false;
}

// Whether the plan record of that key holds anything typed: a period or a teacher.
bool planHoldsEntries(const Table& periodPlan, std::string_view key) {
    const int planRecord = periodPlan.seek(Key, key);
    if (planRecord == 0)
        return false;
    const Record plan = periodPlan.record(planRecord);
    for (const std::string& code : courseCodes())
        if (plan.integer(code) > 0 || !isBlank(plan.text(code + "0")))
            return true;
    return false;
}

} // namespace

ClassKeyChange classKeyChange(const Table& classPlan, const Table& periodPlan, int record,
                              std::string_view oldKey) {
    ClassKeyChange change;
    const std::string newKey = classPlan.text(record, Key);
    if (textEqual(newKey, oldKey))
        return change;
    change.duplicateKey = otherClassBears(classPlan, record, newKey);
    change.planDropped =
        !isBlank(oldKey) && !otherClassBears(classPlan, record, oldKey) && planHoldsEntries(periodPlan, oldKey);
    return change;
}

int appendClass(Table& classPlan, std::string_view stageName) {
    const int record = classPlan.appendBlank();
    classPlan.setText(record, Stage, stageName);
    return record;
}

void removeDeletedClasses(Table& classPlan) {
    if (classPlan.count([](const Record& record) { return record.deleted(); }) > 0)
        classPlan.pack();
}

} // namespace tavrin
