#include "catalogue.h"

#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "help_texts.h"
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

constexpr int CourseCount = 40;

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
    return {{textField("学段", 4), textField("班级代码", 3), textField("全班级代码", ClassCodeWidth),
             textField("班级名称", ClassNameWidth)},
            {tagOn("全班级代码")}};
}

TableSchema courseCatalogueSchema() {
    return {{textField("课程名", CourseNameWidth), textField("课程代码", CourseCodeWidth)}, {}};
}

TableSchema courseNameListSchema() {
    return {{textField("课程名", CourseNameWidth)}, {}};
}

TableSchema teacherRegisterSchema() {
    TableSchema schema;
    schema.fields = {numberField("编号", RegisterNumberWidth), textField("姓名", TeacherNameWidth),
                     textField("任教科目", CourseNameWidth)};
    for (int i = 1; i <= 5; ++i)
        schema.fields.push_back(textField("兼任科目" + std::to_string(i), CourseNameWidth));
    for (int i = 0; i <= 5; ++i)
        schema.fields.push_back(textField("p" + std::to_string(i), CourseCodeWidth));
    return schema;
}

TableSchema teacherNameSchema() {
    return {{textField("姓名", TeacherNameWidth)}, {}};
}

// Field order fixed: initialisation, fixed lessons and teacher replacement walk the course pairs by
// position (period field 2i + 1, teacher field 2i + 2).
TableSchema periodPlanSchema() {
    TableSchema schema;
    schema.fields = {textField("全班级代码", ClassCodeWidth), textField("班级名称", ClassNameWidth)};
    for (const std::string& code : courseCodes()) {
        schema.fields.push_back(numberField(code, PeriodsWidth));
        schema.fields.push_back(textField(code + "0", TeacherNameWidth));
    }
    schema.fields.push_back(numberField("课时合计", WeeklyTotalWidth));
    schema.tags = {tagOn("全班级代码")};
    return schema;
}

TableSchema helpSchema() {
    return {{textField("m", HelpTopicWidth), memoField("h")}, {}};
}

TableSchema loadListSchema() {
    return {{textField("班级代号", ClassCodeWidth), textField("科目", CourseNameWidth),
             numberField("节数", PeriodsWidth), textField("姓名", TeacherNameWidth),
             numberField("课时总数", WeeklyTotalWidth)},
            {}};
}

TableSchema slotTableSchema(bool withTags) {
    TableSchema schema{{textField("p1", ClassCodeWidth), textField("p", SlotKeyWidth),
                        numberField("pp", RandomWidth, RandomDecimals), textField("科目", CourseInCellWidth),
                        textField("教师", TeacherNameWidth), textField("w", 1)},
                       {}};
    if (withTags)
        schema.tags = {tagOn("p1"), tagOn("p")};
    return schema;
}

TableSchema busyListSchema() {
    return {{textField("m", 2)}, {}};
}

// Field order fixed: slot n is field n + 2.
TableSchema classTimetableSchema(bool withTags) {
    TableSchema schema;
    schema.fields = {textField("全班级代码", ClassCodeWidth), textField("班级名称", ClassNameWidth)};
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        schema.fields.push_back(textField(slotFieldName(slot), ClassCellWidth));
    if (withTags)
        schema.tags = {tagOn("全班级代码")};
    return schema;
}

// Field order fixed: slot n is field n + 1.
TableSchema teacherTimetableSchema(bool withTags) {
    TableSchema schema;
    schema.fields = {textField("姓名", TeacherNameWidth)};
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        schema.fields.push_back(textField(slotFieldName(slot), TeacherCellWidth));
    if (withTags)
        schema.tags = {tagOn("姓名")};
    return schema;
}

using Records = std::vector<std::vector<std::string>>;

// Record 1 is the register's empty choice; records 2-41 are the 40 courses (课程名, 课程代码).
Records courseCatalogueRecords() {
    Records records(1);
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

TableSpec permanent(std::string name, TableSchema schema, std::function<Records()> firstContents = {}) {
    return {std::move(name), std::move(schema), true, std::move(firstContents)};
}

TableSpec work(std::string name, TableSchema schema) {
    return {std::move(name), std::move(schema), false, {}};
}

std::vector<TableSpec> makeCatalogue() {
    return {
        // The plan tables.
        permanent("pcjh", classPlanSchema()),
        permanent("pckbz", courseCatalogueSchema(), courseCatalogueRecords),
        permanent("pj", teacherRegisterSchema()),
        work("pj_1", teacherNameSchema()),
        permanent("pckb1", periodPlanSchema()),
        permanent("kbhelp", helpSchema(), helpRecords),
        // The timetable tables.
        permanent("pckb4", loadListSchema()),
        work("pckb4_1", loadListSchema()),
        work("pckb4_2", loadListSchema()),
        permanent("pckb3", slotTableSchema(true)),
        permanent("pckb3bak", slotTableSchema(false)),
        permanent("pcmz", busyListSchema()),
        permanent("pckb2", classTimetableSchema(true)),
        permanent("pcjsk", teacherTimetableSchema(true)),
        permanent("pcjskc", teacherTimetableSchema(false)),
        // Work tables of single screens. pckbz1, pckb2_1 and pckb2_2 are emptied and refilled, so they are
        // kept; the others are made by copying and take the fields of what they copy.
        permanent("pckbz1", courseNameListSchema()),
        permanent("pckb2_1", classTimetableSchema(false)),
        permanent("pckb2_2", classTimetableSchema(false)),
        work("pc1", classPlanSchema()),
        work("pc2", classPlanSchema()),
        work("pc3", classTimetableSchema(false)),
        work("kibj", classTimetableSchema(false)),
        work("pcjskp", teacherTimetableSchema(false)),
        // Temporary tables, fields as copied. The two re-sort copies carry their source's index.
        work("pcjh-", classPlanSchema()),
        work("pckb1-", periodPlanSchema()),
        work("pckb3-", slotTableSchema(false)),
        work("pc3001#", loadListSchema()),
        work("pc3002#", loadListSchema()),
        work("pckb3_", slotTableSchema(false)),
        work("pc102#", slotTableSchema(false)),
        work("pckb4#", loadListSchema()),
        work("pckb3#", slotTableSchema(false)),
    };
}

} // namespace

const std::vector<TableSpec>& tableCatalogue() {
    static const std::vector<TableSpec> catalogue = makeCatalogue();
    return catalogue;
}

const TableSpec& courseTeacherListSpec() {
    static const TableSpec spec = work("kNN", teacherNameSchema());
    return spec;
}

const TableSpec* findTableSpec(std::string_view name) {
    for (const TableSpec& spec : tableCatalogue())
        if (spec.name == name)
            return &spec;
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

const std::vector<std::string>& initialCourseNames() {
    static const std::vector<std::string> names(InitialCourseNames.begin(), InitialCourseNames.end());
    return names;
}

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
