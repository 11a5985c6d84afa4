/*
 * Builds the fixed list of table descriptions that are looked up by name. Small schema functions
 * put together fields and index tags; makeCatalogue() joins each schema with a name, a permanent
 * or work mark and, for two tables, a function giving the first records. The list is built on the
 * first call of tableCatalogue() and then shared. The course codes tie the parts together: they
 * name the period plan's fields, fill the course catalogue and stand for the course teacher lists,
 * whose one spec is kept outside the list. Texts are UTF-8 here and become GBK when records are
 * made.
 */
#include "catalogue.h"

#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "help_texts.h"
#include "table_names.h"
#include "week_grid.h"

#include <array>

namespace tavrin {

namespace {

// Field widths that no stored file fixes are chosen here and nowhere else.
constexpr int CourseNameWidth = 10; // 课程名, 任教科目, 兼任科目1-5, 科目 of pckb4
constexpr int CourseCodeWidth = 3;
constexpr int RegisterNumberWidth = 4; // 编号
constexpr int PeriodsWidth = 1;        // 节数 and the period fields of pckb1
constexpr int WeeklyTotalWidth = 2;    // 课时总数 and 课时合计
constexpr int RandomWidth = 12;        // pp: "0." and ten fraction digits
constexpr int RandomDecimals = 10;
constexpr int HelpTopicWidth = 30; // m of kbhelp
constexpr int ClassNameWidth = 10;
constexpr int SlotKeyWidth = 6;

// Sizes the list of names and the list of codes alike, and is the highest number
// courseTeacherListName() accepts. The codes carry two digits, so the count must stay below 100.
constexpr int CourseCount = 40;
// A teacher of the register teaches a main course and up to five others.
constexpr int OtherCourseCount = 5;

// The names the course catalogue starts with, in code order.
constexpr std::array<std::string_view, CourseCount> InitialCourseNames = {
    "政治", "语文", "数学", "外语", "物理", "化学", "生物", "历史", "地理", "体育", //
    "音乐", "美术", "卫生", "微机", "自习", "社会", "劳技", "早读", "说话", "作文", //
    "晨会", "写字", "思品", "自然", "活动", "劳动", "听力", "手工", "课外", "国健", //
    "国防", "健康", "识图", "电子", "艺术", "阅读", "测验", "邓理", "班会", "打扫", //
};

IndexTag tagOn(const std::string& field) {
    return {field, field};
}

TableSchema classPlanSchema() {
    return {{textField(fields::Stage, 4), textField(fields::ClassCodeInStage, 3),
             textField(fields::ClassCode, ClassCodeWidth), textField(fields::ClassName, ClassNameWidth)},
            {tagOn(fields::ClassCode)}};
}

TableSchema courseCatalogueSchema() {
    return {{textField(fields::CourseName, CourseNameWidth), textField(fields::CourseCode, CourseCodeWidth)},
            {}};
}

TableSchema courseNameListSchema() {
    return {{textField(fields::CourseName, CourseNameWidth)}, {}};
}

TableSchema teacherRegisterSchema() {
    TableSchema schema;
    schema.fields = {numberField(fields::TeacherNumber, RegisterNumberWidth),
                     textField(fields::TeacherName, TeacherNameWidth)};
    // Six course names come first and then their six codes, so with the number and the name in
    // fields 1 and 2 the courses fill fields 3 to 8 and the codes 9 to 14. Course n, counted from
    // 0, is field n + 3 and its code field n + 9.
    for (const std::string& field : teacherCourseFields())
        schema.fields.push_back(textField(field, CourseNameWidth));
    for (const std::string& field : teacherCourseCodeFields())
        schema.fields.push_back(textField(field, CourseCodeWidth));
    return schema;
}

TableSchema teacherNameSchema() {
    return {{textField(fields::TeacherName, TeacherNameWidth)}, {}};
}

// Field order fixed: initialisation, fixed lessons and teacher replacement walk the course pairs by
// position (period field 2i + 1, teacher field 2i + 2).
TableSchema periodPlanSchema() {
    TableSchema schema;
    schema.fields = {textField(fields::ClassCode, ClassCodeWidth),
                     textField(fields::ClassName, ClassNameWidth)};
    // Each code adds its period field and then its teacher field: k01 gives fields 3 (k01) and 4
    // (k010), k40 gives 81 and 82, so the weekly total is field 83. A field put in front or in
    // between would shift the pairs behind it.
    for (const std::string& code : courseCodes()) {
        schema.fields.push_back(numberField(code, PeriodsWidth));
        schema.fields.push_back(textField(courseTeacherField(code), TeacherNameWidth));
    }
    schema.fields.push_back(numberField(fields::WeeklyTotal, WeeklyTotalWidth));
    schema.tags = {tagOn(fields::ClassCode)};
    return schema;
}

TableSchema helpSchema() {
    return {{textField(fields::HelpTopic, HelpTopicWidth), memoField(fields::HelpText)}, {}};
}

// One schema serves the permanent load list and five work tables, so a field changed here changes
// in all of them.
TableSchema loadListSchema() {
    return {{textField(fields::LoadClassCode, ClassCodeWidth), textField(fields::Course, CourseNameWidth),
             numberField(fields::Periods, PeriodsWidth), textField(fields::TeacherName, TeacherNameWidth),
             numberField(fields::ClassTotal, WeeklyTotalWidth)},
            {}};
}

TableSchema slotTableSchema(bool withTags) {
    TableSchema schema{{textField(fields::SlotClassCode, ClassCodeWidth),
                        textField(fields::SlotKey, SlotKeyWidth),
                        numberField(fields::SlotRandom, RandomWidth, RandomDecimals),
                        textField(fields::Course, CourseInCellWidth),
                        textField(fields::SlotTeacher, TeacherNameWidth), textField(fields::SlotTaken, 1)},
                       {}};
    if (withTags)
        schema.tags = {tagOn(fields::SlotClassCode), tagOn(fields::SlotKey)};
    return schema;
}

TableSchema busyListSchema() {
    return {{textField(fields::BusySlot, 2)}, {}};
}

// Field order fixed: slot n is field n + 2.
TableSchema classTimetableSchema(bool withTags) {
    TableSchema schema;
    schema.fields = {textField(fields::ClassCode, ClassCodeWidth),
                     textField(fields::ClassName, ClassNameWidth)};
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        schema.fields.push_back(textField(slotFieldName(slot), ClassCellWidth));
    if (withTags)
        schema.tags = {tagOn(fields::ClassCode)};
    return schema;
}

// Field order fixed: slot n is field n + 1.
TableSchema teacherTimetableSchema(bool withTags) {
    TableSchema schema;
    schema.fields = {textField(fields::TeacherName, TeacherNameWidth)};
    // Slot 1 lands in field 2 here, one place earlier than in the class timetable, since only the
    // teacher's name stands in front; the two offsets must not be mixed.
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        schema.fields.push_back(textField(slotFieldName(slot), TeacherCellWidth));
    if (withTags)
        schema.tags = {tagOn(fields::TeacherName)};
    return schema;
}

using Records = std::vector<std::vector<std::string>>;

// Record 1 is the register's empty choice; records 2-41 are the 40 courses (课程名, 课程代码).
Records courseCatalogueRecords() {
    Records records(1);
    // Names and codes are paired by index: index 0 gives 政治 with k01 as record 2, index 39 gives
    // 打扫 with k40 as record 41. Moving a name in the array would therefore give it another code.
    for (int i = 0; i < CourseCount; ++i)
        records.push_back({gbk(InitialCourseNames[static_cast<std::size_t>(i)]),
                           courseCodes()[static_cast<std::size_t>(i)]});
    return records;
}

// One record per help topic (m, h).
Records helpRecords() {
    Records records;
    for (const HelpText& help : helpTexts())
        records.push_back({gbk(help.topic), gbk(help.text)});
    return records;
}

// The first records are handed over as a function, not as data, so building the catalogue reads no
// help text. Without one the member is an empty std::function, which must be tested before it is
// called.
TableSpec permanent(std::string name, TableSchema schema, std::function<Records()> firstContents = {}) {
    return {std::move(name), std::move(schema), true, std::move(firstContents)};
}

TableSpec work(std::string name, TableSchema schema) {
    return {std::move(name), std::move(schema), false, {}};
}

std::vector<TableSpec> makeCatalogue() {
    return {
        // The plan tables.
        permanent(tables::ClassPlan, classPlanSchema()),
        permanent(tables::CourseCatalogue, courseCatalogueSchema(), courseCatalogueRecords),
        permanent(tables::TeacherRegister, teacherRegisterSchema()),
        work(tables::TeacherListTemplate, teacherNameSchema()),
        permanent(tables::PeriodPlan, periodPlanSchema()),
        permanent(tables::HelpTexts, helpSchema(), helpRecords),
        // The timetable tables.
        permanent(tables::LoadList, loadListSchema()),
        work(tables::SingleClassLoads, loadListSchema()),
        work(tables::SeveralClassLoads, loadListSchema()),
        permanent(tables::SlotTable, slotTableSchema(true)),
        permanent(tables::KeptFixedLessons, slotTableSchema(false)),
        permanent(tables::BusyList, busyListSchema()),
        permanent(tables::ClassTimetables, classTimetableSchema(true)),
        permanent(tables::TeacherTimetables, teacherTimetableSchema(true)),
        permanent(tables::TeacherWeekView, teacherTimetableSchema(false)),
        // Work tables of single screens. pckbz1, pckb2_1 and pckb2_2 are emptied and refilled, so they are
        // kept; the others are made by copying and take the fields of what they copy.
        permanent(tables::FixedLessonCourses, courseNameListSchema()),
        permanent(tables::VenueQueryResult, classTimetableSchema(false)),
        permanent(tables::WholeSchoolTimetables, classTimetableSchema(false)),
        work(tables::GradeList, classPlanSchema()),
        work(tables::StageList, classPlanSchema()),
        work(tables::WholeSchoolSelection, classTimetableSchema(false)),
        work(tables::ClassSelection, classTimetableSchema(false)),
        work(tables::TeacherSelection, teacherTimetableSchema(false)),
        // Temporary tables, fields as copied. The two re-sort copies carry their source's index.
        work(tables::ClassPlanInCodeOrder, classPlanSchema()),
        work(tables::PeriodPlanInCodeOrder, periodPlanSchema()),
        work(tables::SlotTableInRandomOrder, slotTableSchema(false)),
        work(tables::LoadsOfTeacher, loadListSchema()),
        work(tables::LoadsOfTeacherInClass, loadListSchema()),
        work(tables::SlotTableBySlotKey, slotTableSchema(false)),
        work(tables::SlotsOfClass, slotTableSchema(false)),
        work(tables::TeacherNames, loadListSchema()),
        work(tables::SlotsOfTeacher, slotTableSchema(false)),
    };
}

} // namespace

const std::vector<TableSpec>& tableCatalogue() {
    // Built on the first call and not changed afterwards, so the pointers findTableSpec() returns
    // into it stay valid while the program runs.
    static const std::vector<TableSpec> catalogue = makeCatalogue();
    return catalogue;
}

const TableSpec& courseTeacherListSpec() {
    // A lookup of this name itself finds nothing, because NN are not digits.
    static const TableSpec spec = work("kNN", teacherNameSchema());
    return spec;
}

const TableSpec* findTableSpec(std::string_view name) {
    for (const TableSpec& spec : tableCatalogue())
        if (spec.name == name)
            return &spec;
    // The name must equal its normalised form, which keeps the lookup exact: k05 is found, while
    // K05 becomes k05, differs from what was asked and gives nullptr. k41 gives nullptr too, since
    // no course has that number.
    if (const auto listName = courseTeacherListName(name); listName && *listName == name)
        return &courseTeacherListSpec();
    return nullptr;
}

const std::vector<std::string>& courseCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (int n = 1; n <= CourseCount; ++n)
            list.push_back("k" + twoDigits(n));
        return list;
    }();
    return codes;
}

std::string courseTeacherField(std::string_view courseCode) {
    return std::string(courseCode) + "0";
}

const std::vector<std::string>& teacherCourseFields() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list{fields::MainCourse};
        for (int n = 1; n <= OtherCourseCount; ++n)
            list.push_back("兼任科目" + std::to_string(n));
        return list;
    }();
    return names;
}

const std::vector<std::string>& teacherCourseCodeFields() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        // The length follows teacherCourseFields(), so each course field has its code field at the
        // same index: p0 belongs to the main course, p3 to 兼任科目3. A further course added through
        // OtherCourseCount needs no change here.
        for (std::size_t n = 0; n < teacherCourseFields().size(); ++n)
            list.push_back("p" + std::to_string(n));
        return list;
    }();
    return names;
}

const std::vector<std::string>& initialCourseNames() {
    static const std::vector<std::string> names(InitialCourseNames.begin(), InitialCourseNames.end());
    return names;
}

// Reads the number out of the code and builds the table name anew from it, so the result is in
// lower case whatever came in. K12 gives tens 1 and units 2, hence 12 and k12; k00 and k41 fall
// outside the range, and k7 is too short.
std::optional<std::string> courseTeacherListName(std::string_view code) {
    const std::string_view trimmed = trimRight(code);
    if (trimmed.size() != 3 || (trimmed[0] != 'k' && trimmed[0] != 'K'))
        return std::nullopt;
    const char tens = trimmed[1];
    const char units = trimmed[2];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return std::nullopt;
    const int number = (tens - '0') * 10 + (units - '0');
    if (number < 1 || number > CourseCount)
        return std::nullopt;
    return "k" + twoDigits(number);
}

} // namespace tavrin
