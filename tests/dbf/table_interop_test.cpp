// Interoperability with python3-dbf, a DBF library nobody here wrote: the fixtures it made (see
// fixtures/make_fixtures.py) read right, and tables that the engine writes or edits read right in it.
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "tests/support/python_module.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// Compares the engine with python3-dbf in both directions. The reading tests open copies of the
// fixtures with Table::open and check them against literals; the writing tests let the engine
// create or edit a table, run dump_table.py on it in another process and check the JSON it prints.
// The engine holds values as GBK while the literals and the dump are UTF-8, so text passes through
// gbk on its way in and utf8FromGbk on its way out. Engine records count from 1, the records of
// the dump from 0.
QString fixturesFolder() {
    // __FILE__ is the path this source had when it was compiled, so the fixtures are read from the
    // source tree, which must still be there when the test runs.
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/fixtures");
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

std::string repeated(const char* text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Fixture tables copied into a temporary folder: the engine opens tables for writing.
class FixtureCopy {
  public:
    // A memo file has to be listed beside its table, since only the given names are copied. A
    // failed copy is recorded with EXPECT_TRUE because the ASSERT macros return from the function
    // and cannot be used in a constructor.
    explicit FixtureCopy(const QStringList& names) {
        for (const QString& name : names)
            EXPECT_TRUE(QFile::copy(fixturesFolder() + QLatin1Char('/') + name, dir_.filePath(name)))
                << name.toStdString();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

  private:
    // Deletes the folder when it is destroyed. The tests declare their FixtureCopy before the
    // table they open from it, so the table is closed first.
    QTemporaryDir dir_;
};

// The padding is cut from the GBK bytes and the rest is then converted; Table::text itself returns
// a text field with its trailing spaces.
std::string trimmed(const Table& table, int number, const char* field) {
    return utf8FromGbk(trimRight(table.text(number, field)));
}

std::vector<std::string> fieldNames(const Table& table) {
    std::vector<std::string> names;
    for (const FieldDef& field : table.fields())
        names.push_back(field.name);
    return names;
}

// The table as python3-dbf reads it (fixtures/dump_table.py); an empty object (and a test failure) when it
// cannot.
QJsonObject readWithPythonDbf(const QString& dbfPath) {
    const QString python = test::pythonThatImports(QStringLiteral("dbf"));
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 that can import dbf (the test command installs python3-dbf)";
        return {};
    }
    QProcess dump;
    dump.start(python, {fixturesFolder() + QStringLiteral("/dump_table.py"), dbfPath});
    // A python that does not start, one that runs longer than 60 seconds and a script that exits
    // with an error all end here, with the script's error output in the message.
    if (!dump.waitForFinished(60000) || dump.exitCode() != 0) {
        ADD_FAILURE() << "python3-dbf cannot read the table: " << dump.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
}

// The index counts from 0, so the engine's record 1 is valuesOf(dump, 0). The record must exist:
// callers assert the record count first.
QJsonArray valuesOf(const QJsonObject& dump, int record) {
    return dump[QStringLiteral("records")].toArray()[record].toObject()[QStringLiteral("values")].toArray();
}

TEST(TableInteropTest, ReadsAFoxProTableWithMemo) {
    FixtureCopy copy({QStringLiteral("foxpro.dbf"), QStringLiteral("foxpro.fpt")});
    auto table = Table::open(copy.path(QStringLiteral("foxpro.dbf")));
    // Field names compare with the UTF-8 literals directly, unlike values. The two five-character
    // names take ten bytes in GBK, the longest name a DBF field descriptor holds.
    EXPECT_EQ(fieldNames(*table), (std::vector<std::string>{"全班级代码", "班级名称", "第四十九节", "人数",
                                                            "PP", "分数", "OK", "日期", "备注"}));
    EXPECT_EQ(table->fields()[4].type, FieldType::Numeric);
    EXPECT_EQ(table->fields()[4].decimals, 6);
    EXPECT_EQ(table->fields()[5].type, FieldType::Float);
    EXPECT_EQ(table->fields()[8].type, FieldType::Memo);
    ASSERT_EQ(table->recordCount(), 3);
    EXPECT_EQ(table->text(1, "全班级代码"), "2101");
    EXPECT_EQ(trimmed(*table, 1, "班级名称"), "初一(1)班");
    // Five characters of two bytes and one space make 11 bytes; with three spaces of padding the
    // field reads as 14.
    EXPECT_EQ(table->text(1, "第四十九节"), gbk("语文 王老师") + "   ");
    EXPECT_EQ(table->number(1, "人数"), 45);
    // The field is listed as PP and asked for as pp: the lookup by name ignores case.
    EXPECT_DOUBLE_EQ(table->number(1, "pp"), 0.123456);
    EXPECT_DOUBLE_EQ(table->number(2, "分数"), -1.25);
    EXPECT_EQ(table->text(1, "ok"), "T");
    EXPECT_EQ(table->text(2, "ok"), "F");
    EXPECT_EQ(table->text(1, "日期"), "20260901");
    EXPECT_EQ(utf8FromGbk(table->text(1, "备注")), "第一行\r\n第二行");
    EXPECT_EQ(table->text(2, "备注"), "");
    EXPECT_EQ(utf8FromGbk(table->text(3, "备注")), repeated("长文本", 40));
    // Record 2 is marked deleted and yet was counted and read above: a mark leaves the record in
    // place under its number.
    EXPECT_EQ((std::vector<bool>{table->isDeleted(1), table->isDeleted(2), table->isDeleted(3)}),
              (std::vector<bool>{false, true, false}));
}

TEST(TableInteropTest, ReadsADbaseTableWithDbtMemo) {
    FixtureCopy copy({QStringLiteral("dbase.dbf"), QStringLiteral("dbase.dbt")});
    auto table = Table::open(copy.path(QStringLiteral("dbase.dbf")));
    ASSERT_EQ(table->recordCount(), 3);
    EXPECT_TRUE(table->isDeleted(1));
    EXPECT_EQ(trimmed(*table, 1, "姓名"), "欧阳修");
    EXPECT_EQ(table->number(2, "节数"), 9);
    EXPECT_EQ(table->text(1, "日期"), "20250228");
    EXPECT_EQ(utf8FromGbk(table->text(1, "备注")), "小学一年级");
    EXPECT_EQ(table->text(2, "备注"), "");
    EXPECT_EQ(utf8FromGbk(table->text(3, "备注")), repeated("长文本", 40));
}

TEST(TableInteropTest, ReadsVisualFoxProTables) {
    FixtureCopy copy(
        {QStringLiteral("vfp.dbf"), QStringLiteral("vfp.fpt"), QStringLiteral("vfp_handmade.dbf")});
    auto table = Table::open(copy.path(QStringLiteral("vfp.dbf")));
    EXPECT_EQ(fieldNames(*table),
              (std::vector<std::string>{"课程名", "课程代码", "编号", "时间", "备注", "H"}))
        << "the _NullFlags system field is not listed";
    ASSERT_EQ(table->recordCount(), 2);
    EXPECT_EQ(trimmed(*table, 1, "课程名"), "语文");
    EXPECT_EQ(table->record(2).text("课程代码"), "K03");
    EXPECT_EQ(table->number(1, "编号"), 12) << "a binary integer field reads as its number";
    EXPECT_EQ(table->number(2, "编号"), -3);
    EXPECT_EQ(table->text(1, "时间").size(), 8u) << "a type the program does not know reads as its bytes";
    EXPECT_EQ(utf8FromGbk(table->text(1, "h")), "语文课的帮助") << "4-byte binary memo block pointer";
    EXPECT_EQ(table->text(2, "h"), "");

    auto handmade = Table::open(copy.path(QStringLiteral("vfp_handmade.dbf")));
    ASSERT_EQ(handmade->recordCount(), 2) << "junk after the end mark is ignored";
    EXPECT_EQ(fieldNames(*handmade), (std::vector<std::string>{"姓名", "ID", "N"}));
    EXPECT_EQ(trimmed(*handmade, 1, "姓名"), "王小明");
    EXPECT_EQ(handmade->number(2, "id"), 2);
    EXPECT_DOUBLE_EQ(handmade->number(1, "n"), 1.5);
    EXPECT_DOUBLE_EQ(handmade->number(2, "n"), -0.25);
    EXPECT_TRUE(handmade->isDeleted(2));
}

TEST(TableInteropTest, FindsAMemoFileSpelledInUpperCase) {
    FixtureCopy copy({QStringLiteral("KBHELP.DBF"), QStringLiteral("KBHELP.FPT")});
    auto table = Table::open(copy.path(QStringLiteral("KBHELP.DBF")));
    // locate answers with a record number, which the memo read below uses. Where file names are
    // case-sensitive, that memo is found only if the engine accepts the upper-case ending too.
    const int topic =
        table->locate([](const Record& r) { return textEqual(r.text("m"), gbk("开班计划录入")); });
    EXPECT_EQ(topic, 1);
    EXPECT_EQ(utf8FromGbk(table->text(topic, "h")), "录入各年级的班级。");
}

TEST(TableInteropTest, PythonDbfReadsATableTheEngineWrote) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pckb2.dbf"));
    {
        auto table = Table::create(path, {{textField("全班级代码", 4),
                                           textField("第四十九节", 14),
                                           numberField("k01", 1),
                                           numberField("pp", 9, 6),
                                           {"ok", FieldType::Logical, 1, 0},
                                           {"日期", FieldType::Date, 8, 0},
                                           memoField("备注")},
                                          {{"全班级代码", "全班级代码"}}});
        table->appendBlank();
        table->setText(1, "全班级代码", "2101");
        table->setText(1, "第四十九节", gbk("语文 王老师"));
        table->setNumber(1, "k01", 5);
        // With six decimals the number is written as 0.250000, eight characters in a field of
        // nine, and 0.25 is exact in binary, so nothing is lost on the way.
        table->setNumber(1, "pp", 0.25);
        table->setText(1, "ok", "T");
        table->setText(1, "日期", "20260901");
        table->setText(1, "备注", gbk("帮助文字" + repeated("长", 50)));
        table->appendBlank();
        table->setText(2, "全班级代码", "3101");
        table->setDeleted(2, true);
        table->appendBlank();
    }
    const QJsonObject dump = readWithPythonDbf(path);
    // In the DBF format 0xF5 marks a FoxPro 2 table with a memo file, which fits the memo field in
    // the schema.
    EXPECT_EQ(dump[QStringLiteral("version")].toInt(), 0xF5);
    EXPECT_EQ(dump[QStringLiteral("codepage")].toString(), QStringLiteral("cp936"));
    EXPECT_EQ(
        dump[QStringLiteral("fields")].toArray(),
        QJsonArray::fromStringList({utf8("全班级代码"), utf8("第四十九节"), QStringLiteral("k01"),
                                    QStringLiteral("pp"), QStringLiteral("ok"), utf8("日期"), utf8("备注")}));
    const QJsonArray records = dump[QStringLiteral("records")].toArray();
    // The marked second record counts as well, because the dump lists deleted records with a flag.
    // The assert also guards the indexing below.
    ASSERT_EQ(records.size(), 3);
    const QJsonArray first = valuesOf(dump, 0);
    EXPECT_EQ(first[0].toString(), QStringLiteral("2101"));
    EXPECT_EQ(first[1].toString(), utf8("语文 王老师   "));
    EXPECT_EQ(first[2].toInt(), 5);
    EXPECT_DOUBLE_EQ(first[3].toDouble(), 0.25);
    EXPECT_EQ(first[4].toBool(), true);
    // The engine was given the eight digits 20260901; the dump shows a date in ISO form.
    EXPECT_EQ(first[5].toString(), QStringLiteral("2026-09-01"));
    EXPECT_EQ(first[6].toString(), utf8("帮助文字") + QString(50, QChar(0x957F)));
    EXPECT_TRUE(records[1].toObject()[QStringLiteral("deleted")].toBool());
    EXPECT_EQ(valuesOf(dump, 1)[0].toString(), QStringLiteral("3101"));
    EXPECT_TRUE(valuesOf(dump, 2)[2].isNull()) << "a blank number";
    EXPECT_EQ(valuesOf(dump, 2)[6].toString(), QString());
}

// Every kind of change is on disk at once: python3-dbf reads the file while the engine still holds the table
// open, after each step, and sees exactly the records so far (a deletion mark shown as "*" before the
// values; a blank number as 0).
TEST(TableInteropTest, EveryChangeIsOnDiskBeforeTheTableCloses) {
    QTemporaryDir dir;
    const QString sourcePath = dir.filePath(QStringLiteral("source.dbf"));
    {
        auto source = Table::create(sourcePath, {{textField("姓名", 8), numberField("节数", 1)}, {}});
        // These rows have no memo, so the later appendFrom also shows that a field the source
        // lacks stays blank in the target.
        source->appendRows({{gbk("赵老师"), "4"}, {gbk("钱老师"), "5"}});
    }
    // Opened only after the block above has closed the table, since an open table is held
    // exclusively, even against a second open in the same process.
    const auto source = Table::open(sourcePath);
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    auto table = Table::create(
        path, {{textField("姓名", 8), numberField("节数", 1), memoField("备注")}, {{"姓名", "姓名"}}});
    // The steps build on each other: each one changes the table the previous step left, and
    // expected lists all its records, not just the changed one. Moving or removing a step
    // therefore changes the expectations of those after it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<const char*> expected; // per record: mark, name, periods, memo
    };
    // Pack renumbers the records. Before it they are 王老师 (marked), 李老师, 赵老师 and 钱老师; afterwards
    // 李老师 is 1 and 赵老师 is 2, so the replacement of record 2 that follows must change 赵老师, who was
    // record 3.
    const std::vector<Step> steps = {
        {"append a blank record", [&] { table->appendBlank(); }, {" ||0|"}},
        {"replace a text", [&] { table->setText(1, "姓名", gbk("王老师")); }, {" |王老师|0|"}},
        {"replace a number", [&] { table->setNumber(1, "节数", 3); }, {" |王老师|3|"}},
        {"replace a memo", [&] { table->setText(1, "备注", gbk("长文本")); }, {" |王老师|3|长文本"}},
        {"append rows",
         [&] {
             table->appendRows({{gbk("李老师"), "2"}});
         },
         {" |王老师|3|长文本", " |李老师|2|"}},
        {"mark deleted", [&] { table->setDeleted(1, true); }, {"*|王老师|3|长文本", " |李老师|2|"}},
        {"append from a table",
         [&] { table->appendFrom(*source); },
         {"*|王老师|3|长文本", " |李老师|2|", " |赵老师|4|", " |钱老师|5|"}},
        {"pack", [&] { table->pack(); }, {" |李老师|2|", " |赵老师|4|", " |钱老师|5|"}},
        {"replace after the pack",
         [&] { table->setText(2, "姓名", gbk("孙老师")); },
         {" |李老师|2|", " |孙老师|4|", " |钱老师|5|"}},
        {"empty", [&] { table->empty(); }, {}},
        {"append after emptying",
         [&] {
             table->appendRows({{gbk("周老师"), "1", gbk("备注")}});
         },
         {" |周老师|1|备注"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // A separate process sees nothing that is still buffered inside the engine, so a change
        // held back until closing would be missing from this dump.
        const QJsonObject dump = readWithPythonDbf(path);
        QStringList seen;
        for (const QJsonValue& record : dump[QStringLiteral("records")].toArray()) {
            const QJsonArray values = record.toObject()[QStringLiteral("values")].toArray();
            // The name is trimmed because the field is padded to eight bytes, and toInt turns the
            // null of a blank number into 0.
            seen << QStringList{record.toObject()[QStringLiteral("deleted")].toBool() ? QStringLiteral("*")
                                                                                      : QStringLiteral(" "),
                                values[0].toString().trimmed(), QString::number(values[1].toInt()),
                                values[2].toString()}
                        .join(QLatin1Char('|'));
        }
        QStringList expected;
        for (const char* record : step.expected)
            expected << utf8(record);
        EXPECT_EQ(seen, expected);
    }
}

// The engine edits a table of each flavour python3-dbf made (memo write, append, pack) and python3-dbf still
// reads it, with the engine's changes.
TEST(TableInteropTest, PythonDbfReadsItsOwnTablesAfterTheEngineEditedThem) {
    // The columns are positions in the dump's list of values, counted from 0; the field names are
    // what the engine is asked for.
    struct Case {
        const char* table;
        const char* memoFile;
        const char* textField;
        const char* memoField;
        int textColumn;
        int memoColumn;
        int liveRecordsAfterPack;
    };
    // In foxpro.dbf and dbase.dbf one of three records is marked deleted, so one append and the
    // pack leave 3 - 1 + 1 = 3. In vfp.dbf two records and the append make 3.
    const std::vector<Case> cases = {
        {"foxpro.dbf", "foxpro.fpt", "全班级代码", "备注", 0, 8, 3},
        {"dbase.dbf", "dbase.dbt", "姓名", "备注", 1, 5, 3},
        {"vfp.dbf", "vfp.fpt", "课程名", "h", 0, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        FixtureCopy copy({utf8(c.table), utf8(c.memoFile)});
        const QString path = copy.path(utf8(c.table));
        // In GBK this is 12 + 600 = 612 bytes. In the foxpro and dbase tables it replaces a memo
        // of 240 bytes, so the write has to cope with a memo that grows.
        const std::string memo = "改过的帮助：" + repeated("长文本", 100);
        {
            auto table = Table::open(path);
            // The last record must not be a marked one, or the pack below would drop it together
            // with the edits.
            const int last = table->recordCount();
            table->setText(last, c.memoField, gbk(memo));
            table->setText(last, c.textField, gbk("新值"));
            const int added = table->appendBlank();
            table->setText(added, c.textField, gbk("追加"));
            table->setText(added, c.memoField, gbk("追加的备注"));
            table->pack();
        }
        const QJsonObject dump = readWithPythonDbf(path);
        const QJsonArray records = dump[QStringLiteral("records")].toArray();
        // Checked before the indexing below. A wrong count ends the whole test, so the remaining
        // tables are not tried.
        ASSERT_EQ(records.size(), c.liveRecordsAfterPack);
        // Pack keeps the order, so the edited record is second to last and the appended one last:
        // indexes 1 and 2 of three. In foxpro.dbf the edited record was number 3 and has moved up
        // to 2.
        const QJsonArray edited = valuesOf(dump, c.liveRecordsAfterPack - 2);
        EXPECT_EQ(edited[c.textColumn].toString().trimmed(), utf8("新值"));
        EXPECT_EQ(edited[c.memoColumn].toString(), QString::fromStdString(memo));
        const QJsonArray appended = valuesOf(dump, c.liveRecordsAfterPack - 1);
        EXPECT_EQ(appended[c.textColumn].toString().trimmed(), utf8("追加"));
        EXPECT_EQ(appended[c.memoColumn].toString(), utf8("追加的备注"));
    }
}

} // namespace
} // namespace tavrin
