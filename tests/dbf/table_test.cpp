/*
 * Runs Table against real files in a temporary directory: fields of every type, index orders,
 * deletion marks, copying, sorting and appending between tables. Record numbers start at 1, and 0
 * stands for no record, so a failed search can be passed on to a read or write. Text goes in and
 * comes back as GBK bytes filled to the field's width, while the test literals are UTF-8. An open
 * table holds its file against a second opening, so a table is closed, by scope or reset(), before
 * its file is opened again.
 */
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

namespace tavrin {
namespace {

using ::testing::Test;

// googletest builds a new fixture for each test, so each has its own directory and tests can reuse
// names such as every.dbf.
class TableTest : public Test {
  protected:
    QString pathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // A class list with a Chinese key field of 10 bytes and one field of every type.
    std::unique_ptr<Table> createEveryType(const char* name = "every.dbf") {
        TableSchema schema;
        // The key's name is five Chinese characters, ten bytes in GBK, which is the most a DBF
        // field name can hold.
        schema.fields = {textField("全班级代码", 4),       textField("班级名称", 10),
                         numberField("人数", 3),           numberField("pp", 9, 6),
                         {"分数", FieldType::Float, 6, 2}, {"ok", FieldType::Logical, 1, 0},
                         {"日期", FieldType::Date, 8, 0},  memoField("备注")};
        // The tag and the field it sorts by share one name, so the same string serves as a field
        // name in text() and as a tag name in order() and seek().
        schema.tags = {{"全班级代码", "全班级代码"}};
        return Table::create(pathOf(name), schema);
    }

    // Reads one field of the listed records in the given sequence. Trimming the fill blanks and
    // converting to UTF-8 lets the result be compared with plain literals.
    static std::vector<std::string> column(const Table& table, const char* field,
                                           const std::vector<int>& order) {
        std::vector<std::string> values;
        for (int number : order)
            values.push_back(utf8FromGbk(trimRight(table.text(number, field))));
        return values;
    }

    // Tables are local to the test bodies, so they are destroyed, and their files closed, before
    // this member removes the directory.
    QTemporaryDir dir_;
};

TEST_F(TableTest, EveryFieldTypeSurvivesClosingAndOpening) {
    {
        // The inner scope closes the table, so the checks below read what reached the files and
        // not what was in memory.
        auto table = createEveryType();
        const int number = table->appendBlank();
        EXPECT_EQ(number, 1);
        table->setText(1, "全班级代码", gbk("2101"));
        table->setText(1, "班级名称", gbk("初一(1)班"));
        table->setNumber(1, "人数", 45);
        // Six decimals are kept: 0.1234567 is rounded to 0.123457, eight characters, and gets one
        // blank in front to fill the width of 9.
        table->setNumber(1, "PP", 0.1234567);
        table->setNumber(1, "分数", -3.5);
        table->setText(1, "OK", "t");
        table->setText(1, "日期", "20260901");
        table->setText(1, "备注", gbk("第一行\r\n第二行，较长的备注文字"));
        table->appendBlank();
        table->setText(2, "备注", gbk("短"));
        // The second write replaces the first memo text, and only the later one may be read back.
        table->setText(2, "备注", gbk("改过的"));
    }
    auto table = Table::open(pathOf("every.dbf"), {{"全班级代码", "全班级代码"}});
    ASSERT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->fields()[0].name, "全班级代码");
    EXPECT_EQ(table->fields()[3].name, "PP") << "ASCII letters of names are stored in upper case";
    EXPECT_EQ(table->text(1, "全班级代码"), "2101");
    // The name takes 2 + 2 + 3 + 2 = 9 bytes in GBK, so the field of 10 ends in one blank.
    EXPECT_EQ(table->text(1, "班级名称"), gbk("初一(1)班") + " ");
    EXPECT_EQ(table->text(1, "人数"), " 45");
    EXPECT_EQ(table->number(1, "人数"), 45);
    EXPECT_EQ(table->text(1, "pp"), " 0.123457");
    EXPECT_DOUBLE_EQ(table->number(1, "pp"), 0.123457);
    EXPECT_DOUBLE_EQ(table->number(1, "分数"), -3.5);
    EXPECT_EQ(table->text(1, "ok"), "T");
    EXPECT_EQ(table->text(1, "日期"), "20260901");
    EXPECT_EQ(table->text(1, "备注"), gbk("第一行\r\n第二行，较长的备注文字"));
    EXPECT_EQ(table->text(2, "备注"), gbk("改过的"));
    // Record 2 was given only a memo: its untouched text field reads as blanks at full width and
    // its untouched number as 0.
    EXPECT_EQ(table->text(2, "全班级代码"), "    ");
    EXPECT_EQ(table->number(2, "人数"), 0);
    EXPECT_EQ(table->record(1).integer("人数"), 45);
}

TEST_F(TableTest, NoRecordReadsBlankAndIgnoresWrites) {
    auto table = createEveryType();
    table->appendBlank();
    // With one record stored these numbers lie before, after and below the valid range. Reads must
    // look like a blank record, at full width for a text field but empty for a memo, which has no
    // fixed width.
    for (int number : {0, 2, -1}) {
        EXPECT_FALSE(table->record(number).exists());
        EXPECT_EQ(table->text(number, "班级名称"), std::string(10, ' '));
        EXPECT_EQ(table->text(number, "备注"), "");
        EXPECT_EQ(table->number(number, "人数"), 0);
        EXPECT_FALSE(table->isDeleted(number));
        table->setText(number, "班级名称", "x");
        table->setNumber(number, "人数", 1);
        table->setDeleted(number, true);
    }
    // The write to number 2, just past the end, must not create a record.
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_TRUE(table->record(1).exists());
}

TEST_F(TableTest, TextIsFilledOrCutAtAWholeCharacter) {
    auto table = createEveryType();
    table->appendBlank();
    table->setText(1, "全班级代码", gbk("初一二")); // 6 bytes into 4: two whole characters
    EXPECT_EQ(table->text(1, "全班级代码"), gbk("初一"));
    table->setText(1, "全班级代码", "a" + gbk("初一")); // 5 bytes: "a" and one character, then a blank
    EXPECT_EQ(table->text(1, "全班级代码"), "a" + gbk("初") + " ");
    // A shorter text overwrites the whole field, so nothing of the earlier value stays behind it.
    table->setText(1, "全班级代码", "1");
    EXPECT_EQ(table->text(1, "全班级代码"), "1   ");
}

TEST_F(TableTest, NumbersAreRightAlignedAndTooWideIsAFailure) {
    auto table = createEveryType();
    table->appendBlank();
    // 999 is the largest whole number that fits in three characters; 1000 needs four and must fail
    // instead of being cut.
    table->setNumber(1, "人数", 999);
    EXPECT_EQ(table->text(1, "人数"), "999");
    try {
        table->setNumber(1, "人数", 1000);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Other);
    }
    // The refused write must leave the stored value as it was.
    EXPECT_EQ(table->text(1, "人数"), "999");
    // setText() puts letters into a numeric field without a failure, and number() then reads them
    // as 0.
    table->setText(1, "人数", "abc");
    EXPECT_EQ(table->number(1, "人数"), 0);
    // The double nearest to 2.005 lies slightly below it, so plain formatting to two decimals
    // would give 2.00. The expected 2.01 asks for rounding by the decimal value.
    table->setNumber(1, "分数", 2.005);
    EXPECT_EQ(table->text(1, "分数"), "  2.01");
}

// A numeric field of ten digits or more holds more than an int: integer() reads the nearest int instead of an
// undefined conversion.
TEST_F(TableTest, IntegerReadsOfHugeNumbersStopAtTheLimitsOfInt) {
    // Twelve characters leave room for all eleven of "-3000000000", which lies beyond the range of
    // a 32-bit int.
    auto table = Table::create(pathOf("wide.dbf"), {{numberField("n", 12)}, {}});
    table->appendRows({{"3000000000"}, {"-3000000000"}, {"-12"}});
    EXPECT_EQ(table->record(1).integer("n"), std::numeric_limits<int>::max());
    EXPECT_EQ(table->record(2).integer("n"), std::numeric_limits<int>::min());
    EXPECT_EQ(table->record(3).integer("n"), -12);
    EXPECT_EQ(table->record(1).integer(0), std::numeric_limits<int>::max()) << "by field position too";
    // NaN has no nearest int and becomes 0, infinity stops at the limit, and a fraction within
    // range is dropped, so 7.9 gives 7.
    EXPECT_EQ(clampedInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clampedInt(-std::numeric_limits<double>::infinity()), std::numeric_limits<int>::min());
    EXPECT_EQ(clampedInt(7.9), 7);
}

TEST_F(TableTest, FieldNamesIgnoreAsciiCase) {
    // One name is the beginning of the other, so a lookup that compared only a prefix would mix up
    // the two fields.
    auto table = Table::create(pathOf("pckb1.dbf"), {{numberField("k01", 1), textField("k010", 8)}, {}});
    EXPECT_EQ(table->fieldIndex("K01"), 0);
    EXPECT_EQ(table->fieldIndex("k010"), 1);
    // fieldIndex() answers -1 for an unknown name, which lets a caller ask whether a field exists;
    // fieldWidth() and text() throw instead.
    EXPECT_EQ(table->fieldIndex("k02"), -1);
    EXPECT_EQ(table->fieldWidth("K010"), 8);
    EXPECT_EQ(table->fieldWidth("k01"), 1);
    EXPECT_THROW(table->fieldWidth("k02"), Failure);
    // The record exists, so the failure below can come only from the field name.
    table->appendBlank();
    EXPECT_THROW(table->text(1, "k02"), Failure);
}

TEST_F(TableTest, MarksReadLikeAnyRecordUntilPacked) {
    auto table = createEveryType();
    for (const char* code : {"1101", "1102", "1103", "1104"}) {
        const int number = table->appendBlank();
        table->setText(number, "全班级代码", code);
        table->setNumber(number, "人数", number * 10);
    }
    // A mark hides nothing: a marked record is still read, counted, summed and found until pack()
    // drops it.
    table->setDeleted(2, true);
    // The values are 10, 20, 30 and 40, so only record 4 matches and the returned count is 1.
    // Record 2 keeps the mark it already had.
    EXPECT_EQ(table->setDeletedWhere([](const Record& r) { return r.number("人数") >= 40; }, true), 1);
    EXPECT_TRUE(table->isDeleted(2));
    EXPECT_EQ(table->text(2, "全班级代码"), "1102");
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(table->count([](const Record& r) { return !r.deleted(); }), 2);
    // Without a predicate the marked records count too, 10 + 20 + 30 + 40 = 100; the marked ones
    // alone give 20 + 40 = 60.
    EXPECT_EQ(table->sum("人数"), 100);
    EXPECT_EQ(table->sum("人数", [](const Record& r) { return r.deleted(); }), 60);
    EXPECT_EQ(table->locate([](const Record& r) { return r.deleted(); }), 2);
    EXPECT_EQ(table->locate([](const Record& r) { return r.number("人数") > 100; }), 0);

    // Packing drops records 2 and 4 and closes the gaps, so 1103 moves from number 3 to number 2.
    // Record numbers kept from before are no longer valid.
    table->pack();
    EXPECT_EQ(column(*table, "全班级代码", table->order()), (std::vector<std::string>{"1101", "1103"}));
    table.reset();
    auto reopened = Table::open(pathOf("every.dbf"));
    EXPECT_EQ(column(*reopened, "全班级代码", reopened->order()), (std::vector<std::string>{"1101", "1103"}));
    EXPECT_FALSE(reopened->isDeleted(1));
}

TEST_F(TableTest, MemoTextsSurvivePack) {
    auto table = createEveryType();
    for (const char* text : {"甲", "乙", "丙"}) {
        const int number = table->appendBlank();
        table->setText(number, "备注", gbk(text));
    }
    // Dropping the first record shifts the others down, and each must still lead to its own memo
    // text, also after reopening.
    table->setDeleted(1, true);
    table->pack();
    table.reset();
    auto reopened = Table::open(pathOf("every.dbf"));
    EXPECT_EQ(column(*reopened, "备注", reopened->order()), (std::vector<std::string>{"乙", "丙"}));
}

TEST_F(TableTest, IndexOrderKeepsStoredOrderForEqualKeysAndSeekFindsTheFirst) {
    auto table = createEveryType();
    // Records 1 and 3 share a key, as do 2 and 5, and record 4 is blank. Blank sorts first and
    // equal keys stay in record order, giving 4, 2, 5, 1, 3, 6.
    const std::vector<const char*> codes = {"2102", "1101", "2102", "", "1101", "3101"};
    for (const char* code : codes) {
        const int number = table->appendBlank();
        table->setText(number, "全班级代码", code);
    }
    EXPECT_EQ(table->order("全班级代码"), (std::vector<int>{4, 2, 5, 1, 3, 6}));
    EXPECT_EQ(table->seek("全班级代码", "2102"), 1);
    // Trailing blanks in the searched key do not matter, but a key with a fifth real character
    // must not be cut to the field's four and then match.
    EXPECT_EQ(table->seek("全班级代码", "1101  "), 2);
    EXPECT_EQ(table->seek("全班级代码", "1101x"), 0);
    EXPECT_EQ(table->seek("全班级代码", "9999"), 0);
    // Given a tag, locate() walks in index order: it passes the blank record 4 and stops at 2,
    // where stored order would have stopped at 1.
    EXPECT_EQ(table->locate([](const Record& r) { return !isBlank(r.text("全班级代码")); }, "全班级代码"), 2);

    // The cached order follows key writes and appends.
    table->setText(6, "全班级代码", "1101");
    // The keys are now 2102, 4101, 2102, blank, 1101, 1101 and, for the appended record 7, blank.
    // Record 7 therefore follows 4, and record 2 goes last.
    table->setText(2, "全班级代码", "4101");
    table->appendBlank();
    EXPECT_EQ(table->order("全班级代码"), (std::vector<int>{4, 7, 5, 6, 1, 3, 2}));
    EXPECT_EQ(table->seek("全班级代码", "1101"), 5);
    // An empty key finds the first blank record.
    EXPECT_EQ(table->seek("全班级代码", ""), 4);

    table.reset();
    auto reopened = Table::open(pathOf("every.dbf"), {{"全班级代码", "全班级代码"}});
    EXPECT_EQ(reopened->order("全班级代码"), (std::vector<int>{4, 7, 5, 6, 1, 3, 2}));
}

TEST_F(TableTest, CachedIndexOrderAlwaysEqualsAFreshSort) {
    auto table = createEveryType();
    // The fixed seed makes the sequence the same in every run, so a reported step can be
    // reproduced.
    std::mt19937 random(7);
    // Works out the order without the index: record numbers from 1 up, stably sorted by the
    // field's text, so equal keys stay in record order. The keys are blanks and digits only, so
    // comparing bytes is enough.
    const auto expected = [&] {
        std::vector<int> numbers(static_cast<std::size_t>(table->recordCount()));
        std::iota(numbers.begin(), numbers.end(), 1);
        std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
            return table->text(a, "全班级代码") < table->text(b, "全班级代码");
        });
        return numbers;
    };
    for (int step = 0; step < 400; ++step) {
        // About one step in ten appends a blank record and the others rewrite a key. Only five key
        // values are used, so long runs of equal keys build up, where a wrongly placed record
        // would show.
        const auto choice = random() % 10;
        if (choice == 0 || table->recordCount() == 0)
            table->appendBlank();
        else
            table->setText(static_cast<int>(random() % static_cast<unsigned>(table->recordCount())) + 1,
                           "全班级代码", std::to_string(random() % 5));
        // Reading the order only at every seventh step lets several changes gather on the cached
        // order between two reads.
        if (step % 7 == 0) {
            ASSERT_EQ(table->order("全班级代码"), expected()) << "after step " << step;
        }
    }
    EXPECT_EQ(table->order("全班级代码"), expected());
}

TEST_F(TableTest, IndexFileNamesItsTagsAndIsRewrittenWhenStaleOrForeign) {
    const QString cdx = pathOf("every.cdx");
    {
        auto table = createEveryType();
        for (const char* code : {"2", "1"})
            table->setText(table->appendBlank(), "全班级代码", code);
    }
    // Reads the whole index file as bytes, or gives an empty string when it cannot be opened.
    auto contents = [&] {
        QFile file(cdx);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    const std::string fresh = contents();
    EXPECT_EQ(fresh.rfind("TAVRIN-INDEX 1\n", 0), 0u);
    EXPECT_NE(fresh.find("tag 全班级代码 全班级代码 "), std::string::npos);
    // Record 2 holds key "1" and record 1 holds key "2", so the stored order line is "2 1".
    EXPECT_NE(fresh.find("\n2 1\n"), std::string::npos);

    // Three unusable states of the index file: bytes of another kind, the first 30 bytes of a good
    // file, and nothing at all. The explicit length keeps the two control bytes in the first
    // string.
    for (const std::string& replaced :
         {std::string("foreign CDX bytes \x01\x02", 20), fresh.substr(0, 30), std::string()}) {
        {
            QFile file(cdx);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(replaced.data(), static_cast<qint64>(replaced.size()));
        }
        // The table is dropped at once, so opening with the tag must by itself bring the file back
        // byte for byte.
        Table::open(pathOf("every.dbf"), {{"全班级代码", "全班级代码"}});
        EXPECT_EQ(contents(), fresh);
    }
    // A missing index file is built again just like an unusable one.
    QFile::remove(cdx);
    Table::open(pathOf("every.dbf"), {{"全班级代码", "全班级代码"}});
    EXPECT_EQ(contents(), fresh);
}

TEST_F(TableTest, CopyToWritesListedFieldsOfMatchingRecordsInTheGivenOrder) {
    auto table = createEveryType();
    for (int i = 1; i <= 4; ++i) {
        table->appendBlank();
        table->setText(i, "全班级代码", std::to_string(1100 + i));
        table->setNumber(i, "人数", i * 10);
        table->setText(i, "备注", gbk("备注") + std::to_string(i));
    }
    table->setDeleted(3, true);
    Table::CopyOptions options;
    options.fieldNames = {"人数", "全班级代码", "备注"};
    options.predicate = [](const Record& r) { return r.number("人数") > 10; };
    // The predicate drops record 1, whose value is 10, and the rest are written in this sequence,
    // so the copy holds 4, 3, 2.
    options.order = {4, 3, 2, 1};
    table->copyTo(pathOf("copy.dbf"), options);
    auto copy = Table::open(pathOf("copy.dbf"));
    ASSERT_EQ(copy->fields().size(), 3u);
    EXPECT_EQ(copy->fields()[0].name, "人数");
    EXPECT_EQ(column(*copy, "全班级代码", copy->order()), (std::vector<std::string>{"1104", "1103", "1102"}));
    EXPECT_EQ(column(*copy, "备注", copy->order()), (std::vector<std::string>{"备注4", "备注3", "备注2"}));
    // The marked record 3 is copied with its mark and is now the second record.
    EXPECT_TRUE(copy->isDeleted(2));
    copy.reset();

    // The empty field list stands for all fields, and the final false leaves the records out, so
    // only the structure is written.
    table->copyTo(pathOf("structure.dbf"), {{}, {}, {}, false});
    auto structure = Table::open(pathOf("structure.dbf"));
    EXPECT_EQ(structure->recordCount(), 0);
    EXPECT_EQ(structure->fields().size(), table->fields().size());

    EXPECT_THROW(table->copyTo(pathOf("every.dbf")), Failure) << "the target is open";
}

// An old file may hold a logical or date field wider than the written variant allows (L of 3 bytes, D of
// 4): copying and sorting it write those fields at their own widths, cut or filled, so the new table is
// well formed and every other field keeps its value.
TEST_F(TableTest, CopiesOfAnOldTableWithOddFieldWidthsAreWellFormed) {
    // Fields 姓名 C(4), ok L(3), 日期 D(4), 人数 N(2): header 32 + 4 * 32 + 1 = 161, records of 14 bytes.
    std::string header(32, '\0');
    // Byte 4 starts the record count, byte 8 the header length and byte 10 the record length, each
    // with its low byte first. The values here fit in one byte and the higher bytes stay zero. A
    // record is the mark byte plus 4 + 3 + 4 + 2, which makes 14.
    header[0] = 0x03;
    header[4] = 2;
    header[8] = static_cast<char>(161);
    header[10] = 14;
    // Builds one 32-byte field descriptor: the name from byte 0, ended by the zeros already there,
    // the type letter at 11 and the width at 16.
    const auto descriptor = [](const std::string& name, char type, int width) {
        std::string bytes(32, '\0');
        bytes.replace(0, name.size(), name);
        bytes[11] = type;
        bytes[16] = static_cast<char>(width);
        return bytes;
    };
    // Each record starts with a blank, meaning not marked. "T  2003 7" is the logical field in
    // three bytes, the date in four and the number in two; 0x1A ends the file.
    const std::string file = header + descriptor(gbk("姓名"), 'C', 4) + descriptor("OK", 'L', 3) +
                             descriptor(gbk("日期"), 'D', 4) + descriptor(gbk("人数"), 'N', 2) + "\r" + " " +
                             gbk("王五") + "T  2003 7" + " " + gbk("李四") + "F  200412" + "\x1A";
    {
        QFile old(pathOf("old.dbf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(file.data(), static_cast<qint64>(file.size()));
    }
    auto table = Table::open(pathOf("old.dbf"));
    table->copyTo(pathOf("copy.dbf"));
    table->sortTo(pathOf("sorted.dbf"), {"人数"});
    // The records already stand in rising order, 7 before 12, so the plain copy and the sorted one
    // must pass the same checks.
    for (const char* name : {"copy.dbf", "sorted.dbf"}) {
        SCOPED_TRACE(name);
        auto copy = Table::open(pathOf(name));
        ASSERT_EQ(copy->recordCount(), 2);
        EXPECT_EQ(column(*copy, "姓名", copy->order()), (std::vector<std::string>{"王五", "李四"}));
        EXPECT_EQ(column(*copy, "ok", copy->order()), (std::vector<std::string>{"T", "F"}));
        EXPECT_EQ(column(*copy, "日期", copy->order()), (std::vector<std::string>{"2003", "2004"}));
        EXPECT_EQ(copy->number(1, "人数"), 7);
        EXPECT_EQ(copy->number(2, "人数"), 12);
    }
}

TEST_F(TableTest, AppendFromFillsFieldsWhoseNamesAgree) {
    // The two tables differ in field order, widths and letter case, and each has a field the other
    // lacks, so values can be matched only by name.
    auto source = Table::create(
        pathOf("source.dbf"),
        {{textField("姓名", 12), numberField("节数", 5, 1), textField("其他", 2), textField("K01", 3)}, {}});
    source->setText(source->appendBlank(), "姓名", gbk("欧阳修远先生"));
    source->setNumber(1, "节数", 4);
    source->setText(1, "k01", "abc");
    source->setText(source->appendBlank(), "姓名", gbk("李白"));
    source->setNumber(2, "节数", 12.5);

    auto target = Table::create(
        pathOf("target.dbf"),
        {{numberField("节数", 2), textField("姓名", 7), textField("k01", 3), numberField("空", 1)}, {}});
    target->appendBlank();
    // Only the first source record has fewer than 10, so one is appended here. The unfiltered call
    // adds both, which makes four with the blank record.
    EXPECT_EQ(target->appendFrom(*source, [](const Record& r) { return r.number("节数") < 10; }), 1);
    EXPECT_EQ(target->appendFrom(*source), 2);
    ASSERT_EQ(target->recordCount(), 4);
    // Twelve bytes go into seven: three whole characters take six, and the last byte becomes a
    // blank.
    EXPECT_EQ(target->text(2, "姓名"), gbk("欧阳修") + " ") << "cut at a whole character";
    EXPECT_EQ(target->text(2, "节数"), " 4");
    EXPECT_EQ(target->text(2, "k01"), "abc");
    // 12.5 goes into a field without decimals and is rounded away from zero to 13.
    EXPECT_EQ(target->text(4, "节数"), "13");
    EXPECT_EQ(target->text(4, "空"), " ");
    // The count is taken before the first append; otherwise the records being added would be read
    // as source records in turn.
    EXPECT_EQ(target->appendFrom(*target), 4) << "a table appends from itself as it stood";
    EXPECT_EQ(target->recordCount(), 8);
}

TEST_F(TableTest, SortToOrdersByListedFieldsKeepingStoredOrderForEqualKeys) {
    auto table = Table::create(pathOf("load.dbf"),
                               {{textField("姓名", 8), numberField("节数", 2), textField("号", 2)}, {}});
    const std::vector<std::tuple<const char*, int>> rows = {
        {"王", 5}, {"李", 10}, {"王", 2}, {"李", 10}, {"张", 9}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int number = table->appendBlank();
        table->setText(number, "姓名", gbk(std::get<0>(rows[i])));
        table->setNumber(number, "节数", std::get<1>(rows[i]));
        // The number of the record is stored as text, so the sorted table shows where each of its
        // records came from.
        table->setText(number, "号", std::to_string(i + 1));
    }
    // The values 5, 10, 2, 10 and 9 sort to records 3, 1, 5, 2, 4. Records 2 and 4 tie and keep
    // their stored order.
    table->sortTo(pathOf("sorted.dbf"), {"节数"});
    auto sorted = Table::open(pathOf("sorted.dbf"));
    EXPECT_EQ(column(*sorted, "号", sorted->order()), (std::vector<std::string>{"3", "1", "5", "2", "4"}))
        << "numbers in numeric order (10 after 9)";
    // Closed first, because the same file is written again by the next sort.
    sorted.reset();
    table->sortTo(pathOf("sorted.dbf"), {"姓名", "节数"});
    sorted = Table::open(pathOf("sorted.dbf"));
    std::vector<std::string> expected;
    std::vector<int> numbers = {1, 2, 3, 4, 5};
    // The names are compared with textCompare() itself, so no fixed order of the characters is
    // assumed. Equal names fall back to the number, and a full tie, records 2 and 4, keeps the
    // stored order.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
        const std::string x = gbk(std::get<0>(rows[static_cast<std::size_t>(a - 1)]));
        const std::string y = gbk(std::get<0>(rows[static_cast<std::size_t>(b - 1)]));
        return x != y ? textCompare(x, y) < 0
                      : std::get<1>(rows[static_cast<std::size_t>(a - 1)]) <
                            std::get<1>(rows[static_cast<std::size_t>(b - 1)]);
    });
    for (int number : numbers)
        expected.push_back(std::to_string(number));
    EXPECT_EQ(column(*sorted, "号", sorted->order()), expected);
}

TEST_F(TableTest, EmptyRemovesEveryRecordAndRemoveDeletesTheFiles) {
    {
        auto table = createEveryType();
        table->setText(table->appendBlank(), "备注", "x");
        table->empty();
        EXPECT_EQ(table->recordCount(), 0);
        // Numbering starts again at 1, and the new record must not show the memo text of the
        // removed one.
        EXPECT_EQ(table->appendBlank(), 1);
        EXPECT_EQ(table->text(1, "备注"), "");
    }
    // The temporary table closes at the end of this statement, which frees the files for remove().
    EXPECT_EQ(Table::open(pathOf("every.dbf"))->recordCount(), 1);
    Table::remove(pathOf("every.dbf"));
    for (const char* name : {"every.dbf", "every.fpt", "every.cdx"})
        EXPECT_FALSE(QFile::exists(pathOf(name))) << name;
    // Removing a table whose files are already gone is not a failure.
    Table::remove(pathOf("every.dbf"));
}

TEST_F(TableTest, OpeningFailsForAMissingFileAndASecondHolder) {
    try {
        Table::open(pathOf("missing.dbf"));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // A missing file is reported as the same kind of failure as a damaged one.
        EXPECT_EQ(failure.kind(), FailureKind::DamagedFile);
    }
    auto table = createEveryType();
    try {
        Table::open(pathOf("every.dbf"));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // The second opening is refused even within one process, and with its own kind, so a
        // caller can tell a held file from a damaged one.
        EXPECT_EQ(failure.kind(), FailureKind::AccessDenied);
    }
    table->pack(); // the lock moves to the new file
    EXPECT_THROW(Table::open(pathOf("every.dbf")), Failure);
    // Giving up the holder releases the file, and opening works again.
    table.reset();
    EXPECT_NO_THROW(Table::open(pathOf("every.dbf")));
}

} // namespace
} // namespace tavrin
