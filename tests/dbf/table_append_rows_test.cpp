#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Whole tables written in one go: every value lands as setText() would put it, and the file reads back the
// same after closing, index orders included.
TEST(TableAppendRowsTest, RowsReadBackAsWrittenThroughSetText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.dbf"));
    TableSchema schema;
    schema.fields = {textField("p", 6),
                     numberField("pp", 12, 10),
                     textField("科目", 4),
                     memoField("h"),
                     {"ok", FieldType::Logical, 1, 0}};
    schema.tags = {{"p", "p"}};
    {
        auto table = Table::create(path, schema);
        table->appendBlank();
        EXPECT_EQ(
            table->appendRows(
                {{"010102", "0.1234567891", gbk("语文课"), gbk("长文"), "T"}, {"010101", "", gbk("数")}, {}}),
            2);
        EXPECT_EQ(table->appendRows({}), 0);
        EXPECT_THROW(table->appendRows({{"1", "2", "3", "4", "5", "6"}}), Failure);
        EXPECT_EQ(table->recordCount(), 4);
    }
    auto table = Table::open(path, schema.tags);
    ASSERT_EQ(table->recordCount(), 4);
    EXPECT_EQ(table->text(2, "p"), "010102");
    EXPECT_EQ(table->text(2, "pp"), "0.1234567891");
    EXPECT_EQ(table->text(2, "科目"), gbk("语文")); // cut at a whole character
    EXPECT_EQ(table->text(2, "h"), gbk("长文"));
    EXPECT_EQ(table->text(2, "ok"), "T");
    EXPECT_EQ(table->text(3, "pp"), std::string(12, ' '));
    EXPECT_EQ(table->text(3, "科目"), gbk("数") + "  ");
    EXPECT_EQ(table->text(4, "p"), std::string(6, ' '));
    EXPECT_EQ(table->order("p"), (std::vector<int>{1, 4, 3, 2}));
}

} // namespace
} // namespace tavrin
