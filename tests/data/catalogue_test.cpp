/*
 * Checks the table catalogue at three levels: the specifications in memory, the DBF files created
 * from them, and those files as an independent Python reader sees them. Fields and tags are turned
 * into short texts first, so that whole schemas compare as string lists and a failure prints
 * readably. The tests that touch the disk each work in their own temporary folder, filled by
 * createMissingPermanentTables, and close its tables before the files are read from outside. Names
 * and texts are stored as GBK and compared here as UTF-8.
 */
#include "data/catalogue.h"
#include "data/help_texts.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/support/python_module.h"
#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using test::TempFolder;

// Keeps the order of the catalogue, which is also the order in which createMissingPermanentTables
// is expected to report the tables it made.
std::vector<std::string> permanentTableNames() {
    std::vector<std::string> names;
    for (const TableSpec& spec : tableCatalogue())
        if (spec.permanent)
            names.push_back(spec.name);
    return names;
}

// Gives name, type letter, width and decimals, so a numeric field pp of width 12 with 10 decimals
// reads "pp N12.10". The cast works because the values of FieldType are the type letters
// themselves.
std::string describe(const FieldDef& field) {
    return field.name + " " + static_cast<char>(field.type) + std::to_string(field.width) + "." +
           std::to_string(field.decimals);
}

std::vector<std::string> describe(const std::vector<FieldDef>& fields) {
    std::vector<std::string> described;
    for (const FieldDef& field : fields)
        described.push_back(describe(field));
    return described;
}

// A table as the file holds it: field names compare ignoring ASCII letter case (the file may hold K01 for
// k01), and a memo field's pointer width is the file variant's, not the catalogue's.
std::vector<std::string> describeAsStored(const std::vector<FieldDef>& fields) {
    std::vector<std::string> described;
    for (const FieldDef& field : fields)
        described.push_back(field.type == FieldType::Memo ? asciiUpper(field.name) + " memo"
                                                          : asciiUpper(describe(field)));
    return described;
}

// Names the tag and its field, as in "p1 on p1", because a tag may be called something other than
// the field it indexes.
std::vector<std::string> tagNames(const std::vector<IndexTag>& tags) {
    std::vector<std::string> names;
    for (const IndexTag& tag : tags)
        names.push_back(tag.name + " on " + tag.field);
    return names;
}

// The menu bar prompts in menu order, as the help browser and the menu spell them.
const std::vector<std::string> MenuPrompts = {
    "开班计划录入",   "任课老师录入",     "计划课时及任课老师选入",
    "新课表初始化",   "课表固定课时设置", "课表自动生成",
    "课表优化",       "课表手工调整",     "非重排任课老师变更",
    "学科场地查询",   "老师任课情况浏览", "打印课表",
    "打印任课表",     "打印全校总课表",   "数据备份存盘",
    "恢复备份的数据", "删除全部数据",     "开课科目更改",
    "帮助",           "关  于",
};

// The lists are compared as vectors, so the order of the tables counts as well as their names.
TEST(CatalogueTest, PermanentTablesAreTheFixedFifteen) {
    EXPECT_EQ(
        permanentTableNames(),
        (std::vector<std::string>{"pcjh", "pckbz", "pj", "pckb1", "kbhelp", "pckb4", "pckb3", "pckb3bak",
                                  "pcmz", "pckb2", "pcjsk", "pcjskc", "pckbz1", "pckb2_1", "pckb2_2"}));
}

// Fixes the place of each field, not just its presence, for tables whose fields are reached by
// position. An inserted or moved field would shift the ones after it.
TEST(CatalogueTest, PositionalTablesHaveTheirFieldsInOrder) {
    // Returns a copy of the fields. The name has to be one the catalogue knows, since
    // findTableSpec returns a null pointer for others.
    const auto fieldsOf = [](std::string_view name) { return findTableSpec(name)->schema.fields; };

    const std::vector<FieldDef> plan = fieldsOf("pckb1");
    // 83 is two leading fields, 40 pairs of two fields, and the total at the end.
    ASSERT_EQ(plan.size(), 83u);
    EXPECT_EQ(describe(plan[0]), "全班级代码 C4.0");
    EXPECT_EQ(describe(plan[1]), "班级名称 C10.0");
    // Pair 1 stands at indexes 2 and 3 and pair 40 at 80 and 81, which leaves index 82 for the
    // total. The first field of a pair bears the course code, the second the code with a 0
    // appended.
    for (int pair = 1; pair <= 40; ++pair) {
        const std::string code = courseCodes()[static_cast<std::size_t>(pair - 1)];
        EXPECT_EQ(describe(plan[static_cast<std::size_t>(2 * pair)]), code + " N1.0"); // field 2i + 1
        EXPECT_EQ(describe(plan[static_cast<std::size_t>(2 * pair + 1)]), code + "0 C8.0");
    }
    EXPECT_EQ(describe(plan[82]), "课时合计 N2.0");

    for (const char* name : {"pckb2", "pckb2_1", "pckb2_2", "pc3", "kibj"}) {
        SCOPED_TRACE(name);
        const std::vector<FieldDef> classWeek = fieldsOf(name);
        ASSERT_EQ(classWeek.size(), 51u);
        EXPECT_EQ(describe(classWeek[0]), "全班级代码 C4.0");
        EXPECT_EQ(describe(classWeek[1]), "班级名称 C10.0");
        // Two fields come before the slots, so slot 1 is at index 2. A cell of 14 bytes holds a
        // course of 4, two blanks and a teacher of 8; a Chinese character takes two bytes in GBK.
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            EXPECT_EQ(describe(classWeek[static_cast<std::size_t>(slot + 1)]),
                      slotFieldName(slot) + " C14.0");
    }

    for (const char* name : {"pcjsk", "pcjskc", "pcjskp"}) {
        SCOPED_TRACE(name);
        const std::vector<FieldDef> teacherWeek = fieldsOf(name);
        ASSERT_EQ(teacherWeek.size(), 50u);
        EXPECT_EQ(describe(teacherWeek[0]), "姓名 C8.0");
        // Only the name comes before the slots here, so slot n is at index n. The cells are 10
        // bytes wide: a course of 4, two blanks and a class code of 4.
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            EXPECT_EQ(describe(teacherWeek[static_cast<std::size_t>(slot)]), slotFieldName(slot) + " C10.0");
    }

    EXPECT_EQ(describe(fieldsOf("pckb3")), (std::vector<std::string>{"p1 C4.0", "p C6.0", "pp N12.10",
                                                                     "科目 C4.0", "教师 C8.0", "w C1.0"}));
    EXPECT_EQ(tagNames(findTableSpec("pckb3")->schema.tags),
              (std::vector<std::string>{"p1 on p1", "p on p"}));
    EXPECT_EQ(tagNames(findTableSpec("pcjsk")->schema.tags), (std::vector<std::string>{"姓名 on 姓名"}));
    EXPECT_TRUE(findTableSpec("pckb3bak")->schema.tags.empty());
}

// A code is accepted as k or K with exactly two digits from 01 to 40, and trailing blanks are
// ignored because character fields come padded with them. The result is always in lower case. A
// leading blank, a path or an extension gives no name, so a code read from a table can't lead to
// some other file.
TEST(CatalogueTest, CourseCodesNameTheirTeacherLists) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"k01", "k01"},         {"K01", "k01"},           {"k40", "k40"},
        {"K40", "k40"},         {"k05  ", "k05"},         {"k00", std::nullopt},
        {"k41", std::nullopt},  {"K41", std::nullopt},    {"k1", std::nullopt},
        {" k01", std::nullopt}, {"k0a", std::nullopt},    {"kk01", std::nullopt},
        {"", std::nullopt},     {"../k01", std::nullopt}, {"k01.dbf", std::nullopt},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE("code \"" + code + "\"");
        EXPECT_EQ(courseTeacherListName(code), expected);
    }

    // The teacher lists are found by name though they are not permanent tables, so a fresh folder
    // doesn't get them.
    ASSERT_NE(findTableSpec("k07"), nullptr);
    EXPECT_EQ(describe(findTableSpec("k07")->schema.fields), (std::vector<std::string>{"姓名 C8.0"}));
    EXPECT_FALSE(findTableSpec("k07")->permanent);
    EXPECT_EQ(findTableSpec("K07"), nullptr) << "a code from data is turned into a name first";
    EXPECT_EQ(findTableSpec("k41"), nullptr);
    EXPECT_EQ(findTableSpec("nothing"), nullptr);
}

TEST(CatalogueTest, FreshFolderGetsEveryPermanentTableWithItsFields) {
    TempFolder temp;
    EXPECT_EQ(temp.folder().createMissingPermanentTables(), permanentTableNames());

    for (const std::string& name : permanentTableNames()) {
        SCOPED_TRACE(name);
        const TableSpec& spec = *findTableSpec(name);
        Table& table = temp.folder().table(name);
        // Both sides go through describeAsStored, so a field name that the file holds in capitals
        // still matches the catalogue.
        EXPECT_EQ(describeAsStored(table.fields()), describeAsStored(spec.schema.fields));
        EXPECT_EQ(tagNames(table.tags()), tagNames(spec.schema.tags));
        // Tables with first contents are left out of this check; the course and help tables are
        // examined in detail below.
        if (!spec.firstContents) {
            EXPECT_EQ(table.recordCount(), 0);
        }
    }

    Table& courses = temp.folder().table("pckbz");
    // One blank record followed by the 40 courses. Records count from 1, so course i of the
    // zero-based lists is record i + 2: the first is record 2 and the last, i = 39, is record 41.
    ASSERT_EQ(courses.recordCount(), 41);
    EXPECT_TRUE(isBlank(courses.text(1, "课程名")));
    EXPECT_TRUE(isBlank(courses.text(1, "课程代码")));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(courseCodes()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(trimRight(courses.text(i + 2, "课程代码")), courseCodes()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(utf8FromGbk(trimRight(courses.text(i + 2, "课程名"))),
                  initialCourseNames()[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(utf8FromGbk(trimRight(courses.text(2, "课程名"))), "政治");
    EXPECT_EQ(utf8FromGbk(trimRight(courses.text(16, "课程名"))), "自习");
    EXPECT_EQ(utf8FromGbk(trimRight(courses.text(41, "课程名"))), "打扫");

    Table& help = temp.folder().table("kbhelp");
    // More records than menu prompts are allowed, because the help browser has topics of its own
    // that follow no menu entry.
    ASSERT_GE(help.recordCount(), static_cast<int>(MenuPrompts.size()));
    for (std::size_t i = 0; i < MenuPrompts.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        SCOPED_TRACE(MenuPrompts[i]);
        EXPECT_EQ(utf8FromGbk(trimRight(help.text(number, "m"))), MenuPrompts[i]);
        const std::string text = utf8FromGbk(help.text(number, "h"));
        // helpTexts() has to keep the menu order too: entry i is the text of record i + 1.
        EXPECT_EQ(text, helpTexts()[i].text);
        // A text without a final line break has one line more than it has breaks, so two breaks
        // make the minimum of three lines.
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        EXPECT_GE(lines, 3);
        EXPECT_LE(lines, 8);
    }
    // The help browser's own captions for three topics are found too.
    for (const char* topic : {"老师任课情况查询", "数据存盘", "数据拷贝"})
        EXPECT_NE(help.locate([&](const Record& r) { return textEqual(r.text("m"), gbk(topic)); }), 0)
            << topic;
}

// A file that can't be opened gives an empty array. Two failed reads would therefore compare
// equal, which is why the test below asserts that the class plan has bytes before it compares.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creating the missing tables must leave a school's own data alone, byte for byte, even where a
// table differs from its first contents.
TEST(CatalogueTest, ExistingTablesAreNeverTouched) {
    TempFolder temp;
    // A class plan with one class, and a course catalogue that a school renamed and cut down.
    test::appendRows(
        temp.folder().createFromCatalogue("pcjh"),
        {{{"学段", "初中"}, {"班级代码", "210"}, {"全班级代码", "2210"}, {"班级名称", "初二(10)班"}}});
    test::appendRows(temp.folder().createFromCatalogue("pckbz"), {{{"课程名", "书法"}, {"课程代码", "k01"}}});
    // The rows have to be in the files before their bytes are taken as the reference.
    temp.folder().closeAll();
    const QByteArray classPlan = fileBytes(temp.folder().tablePath("pcjh"));
    const QByteArray courses = fileBytes(temp.folder().tablePath("pckbz"));
    ASSERT_FALSE(classPlan.isEmpty());

    // Two of the fifteen tables exist already, so thirteen names are expected, still in catalogue
    // order.
    std::vector<std::string> expected = permanentTableNames();
    std::erase(expected, "pcjh");
    std::erase(expected, "pckbz");
    EXPECT_EQ(temp.folder().createMissingPermanentTables(), expected);
    EXPECT_EQ(fileBytes(temp.folder().tablePath("pcjh")), classPlan);
    EXPECT_EQ(fileBytes(temp.folder().tablePath("pckbz")), courses);
    // The single course stays alone: the 41 first records are neither added nor put in its place.
    EXPECT_EQ(temp.folder().table("pckbz").recordCount(), 1);

    EXPECT_TRUE(temp.folder().createMissingPermanentTables().empty()) << "a second start creates nothing";
}

// Reads the tables with a DBF library nobody here wrote: the field names, the code page it finds in the
// header, the course names and the help topics, all decoded as GBK. Prints JSON (ASCII escapes only).
constexpr const char* ForeignReader = R"(
import json, os, sys
import dbf
folder, names = sys.argv[1], sys.argv[2:]
out = {"fields": {}, "codepage": {}}
for name in names:
    table = dbf.Table(os.path.join(folder, name + ".dbf"), codepage="cp936")
    table.open(dbf.READ_ONLY)
    out["fields"][name] = list(table.field_names)
    if name == "pckbz":
        out["courses"] = [[str(r["课程名"]).rstrip(), str(r["课程代码"]).rstrip()] for r in table]
    if name == "kbhelp":
        out["topics"] = [str(r["m"]).rstrip() for r in table]
        out["firstHelp"] = str(table[0]["h"])
    table.close()
    plain = dbf.Table(os.path.join(folder, name + ".dbf"))
    out["codepage"][name] = plain.codepage.name
print(json.dumps(out))
)";

// Guards against a mistake that our own reader and writer share, which a test using both of them
// would not notice.
TEST(CatalogueTest, AnotherDbfReaderSeesTheCataloguesFieldsAndChineseNames) {
    TempFolder temp;
    temp.folder().createMissingPermanentTables();
    // The other process opens the files by itself, so the tables have to be written out and closed
    // first.
    temp.folder().closeAll();

    QProcess python;
    // After -c, Python puts the first extra argument in sys.argv[1]. The folder therefore comes
    // first and the table names follow.
    QStringList arguments{QStringLiteral("-c"), QString::fromUtf8(ForeignReader), temp.path()};
    for (const std::string& name : permanentTableNames())
        arguments << QString::fromStdString(name);
    python.start(test::pythonThatImports(QStringLiteral("dbf")), arguments);
    // This is also false when the program never started, hence the error string; the time limit is
    // 60 seconds.
    ASSERT_TRUE(python.waitForFinished(60000))
        << "python3 did not run: " << python.errorString().toStdString();
    // Read before the exit code is checked, so that a Python traceback appears in the failure
    // message.
    const QByteArray errors = python.readAllStandardError();
    ASSERT_EQ(python.exitCode(), 0) << "python3 with the dbf module (Debian's python3-dbf) is needed:\n"
                                    << errors.toStdString();

    // Output that isn't JSON gives an empty object, and the comparisons below then fail on missing
    // values.
    const QJsonObject result = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const std::string& name : permanentTableNames()) {
        SCOPED_TRACE(name);
        std::vector<std::string> seen;
        for (const QJsonValue& field :
             result[QStringLiteral("fields")].toObject()[QString::fromStdString(name)].toArray())
            seen.push_back(field.toString().toLower().toStdString());
        // Both lists are put in lower case, since the file and the reader may spell ASCII letters
        // differently.
        std::vector<std::string> expected;
        for (const FieldDef& field : findTableSpec(name)->schema.fields)
            expected.push_back(QString::fromStdString(field.name).toLower().toStdString());
        EXPECT_EQ(seen, expected);
        // The script opened the table a second time without naming a code page, so this value
        // comes from the file header and not from the cp936 it passed for reading the texts.
        EXPECT_EQ(result[QStringLiteral("codepage")]
                      .toObject()[QString::fromStdString(name)]
                      .toString()
                      .toStdString(),
                  "cp936")
            << "the header marks the GBK code page";
    }

    const QJsonArray courses = result[QStringLiteral("courses")].toArray();
    ASSERT_EQ(courses.size(), 41);
    EXPECT_EQ(courses[0].toArray()[0].toString().toStdString(), "");
    // JSON arrays count from 0, so course i is entry i + 1 here, after the blank one, where it was
    // record i + 2 in the table.
    for (int i = 0; i < 40; ++i) {
        const QJsonArray course = courses[i + 1].toArray();
        EXPECT_EQ(course[0].toString().toStdString(), initialCourseNames()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(course[1].toString().toStdString(), courseCodes()[static_cast<std::size_t>(i)]);
    }

    const QJsonArray topics = result[QStringLiteral("topics")].toArray();
    ASSERT_GE(topics.size(), static_cast<qsizetype>(MenuPrompts.size()));
    for (std::size_t i = 0; i < MenuPrompts.size(); ++i)
        EXPECT_EQ(topics[static_cast<qsizetype>(i)].toString().toStdString(), MenuPrompts[i]);
    // The help text is a memo, so this also shows that the other reader finds its way from the
    // record to the memo contents.
    EXPECT_EQ(result[QStringLiteral("firstHelp")].toString().toStdString(), helpTexts()[0].text);
}

} // namespace
} // namespace tavrin
