// Files that cannot be parsed are the damaged-file failure: never a crash, never a silently short table.
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {
namespace {

std::string readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// ASSERT_TRUE needs a function that returns void and leaves only this one, so the caller goes on
// after a failed open. The bytes are flushed when the QFile goes out of scope.
void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Overwrites bytes in place, lowest first, without changing the length: 1000 (0x3E8) in 4 bytes
// becomes E8 03 00 00. The range from at to at + size must lie inside the string.
void putLittleEndian(std::string& bytes, std::size_t at, unsigned value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The intact table: fields 全班级代码 C(4), 人数 N(3), 备注 M(10); header 32 + 3 * 32 + 1 = 129 bytes,
// records of 18 bytes, three of them, each with a memo text.
constexpr std::size_t headerLength = 129;
constexpr std::size_t recordLength = 18;
// 129 + 8 = 137: the first record starts right after the header, and its memo pointer follows the
// deletion mark, the code and the number. The pointer is 10 characters of decimal text, so a
// replacement must be 10 long too, or the later records would shift.
constexpr std::size_t firstMemoPointer = headerLength + 1 + 4 + 3;
// Descriptors are 32 bytes long, so the second starts at 64. Within one, the name fills the first
// 11 bytes and the width is at offset 16.
constexpr std::size_t firstDescriptor = 32;

struct Damage {
    const char* name;
    std::function<void(std::string& dbf, std::string& fpt)> apply;
    bool removeMemoFile = false;
};

TEST(TableDamagedTest, EveryUnparsableFileIsTheDamagedFileFailure) {
    QTemporaryDir dir;
    const QString intact = dir.filePath(QStringLiteral("intact.dbf"));
    {
        auto table = Table::create(
            intact, {{textField("全班级代码", 4), numberField("人数", 3), memoField("备注")}, {}});
        for (const char* code : {"1101", "1102", "1103"}) {
            const int number = table->appendBlank();
            table->setText(number, "全班级代码", code);
            table->setText(number, "备注", gbk("备注文字"));
        }
    }
    const std::string dbf = readFile(intact);
    const std::string fpt = readFile(dir.filePath(QStringLiteral("intact.fpt")));
    // 129 + 3 * 18 + 1 = 184, the last byte being the end mark. If the layout ever changes, this
    // stops the test before the offsets above damage the wrong bytes.
    ASSERT_EQ(dbf.size(), headerLength + 3 * recordLength + 1);
    ASSERT_EQ(Table::open(intact)->recordCount(), 3);

    // In the table header, offset 4 holds the record count, 8 the header length and 10 the record
    // length. With a header length of 149, three records would end at 149 + 54 = 203, past the 184
    // bytes of the file. A first field of width 200 gives 1 + 200 + 3 + 10 = 214 where the header
    // says 18. Memo block lengths are big-endian, so 0xFFFFFF7F written lowest byte first lands as
    // 7F FF FF FF and reads as 2147483647.
    const std::vector<Damage> damages = {
        {"empty file", [](std::string& d, std::string&) { d.clear(); }},
        {"truncated header", [](std::string& d, std::string&) { d.resize(20); }},
        {"truncated in the field descriptors", [](std::string& d, std::string&) { d.resize(80); }},
        {"truncated record area",
         [](std::string& d, std::string&) { d.resize(headerLength + 2 * recordLength + 5); }},
        {"record count beyond the file",
         [](std::string& d, std::string&) { putLittleEndian(d, 4, 1000, 4); }},
        {"record count of four billion",
         [](std::string& d, std::string&) { putLittleEndian(d, 4, 0xFFFFFFFF, 4); }},
        {"header length beyond the file",
         [](std::string& d, std::string&) { putLittleEndian(d, 8, 60000, 2); }},
        {"header length too small", [](std::string& d, std::string&) { putLittleEndian(d, 8, 16, 2); }},
        {"header length moves the records past the end",
         [](std::string& d, std::string&) { putLittleEndian(d, 8, headerLength + 20, 2); }},
        {"descriptor past the header",
         [](std::string& d, std::string&) { putLittleEndian(d, 8, firstDescriptor + 32 + 20, 2); }},
        {"no field descriptors", [](std::string& d, std::string&) { d[firstDescriptor] = 0x0D; }},
        {"field widths add up to less than the record",
         [](std::string& d, std::string&) { putLittleEndian(d, 10, recordLength + 1, 2); }},
        {"field widths add up to more than the record",
         [](std::string& d, std::string&) { d[firstDescriptor + 16] = static_cast<char>(200); }},
        {"field of width zero", [](std::string& d, std::string&) { d[firstDescriptor + 32 + 16] = 0; }},
        {"field without a name",
         [](std::string& d, std::string&) { std::fill_n(d.begin() + firstDescriptor, 11, '\0'); }},
        {"not a table at all", [](std::string& d, std::string&) { d[0] = '\x89'; }},
        {"memo pointer beyond the memo file",
         [](std::string& d, std::string&) { d.replace(firstMemoPointer, 10, "    999999"); }},
        {"memo pointer into the memo header",
         [](std::string& d, std::string&) { d.replace(firstMemoPointer, 10, "         2"); }},
        {"memo pointer not a number",
         [](std::string& d, std::string&) { d.replace(firstMemoPointer, 10, "   12abc  "); }},
        {"memo block longer than the memo file",
         [](std::string&, std::string& f) { putLittleEndian(f, 512 + 4, 0xFFFFFF7F, 4); }},
        {"memo file with a truncated header", [](std::string&, std::string& f) { f.resize(100); }},
        {"memo file missing", [](std::string&, std::string&) {}, true},
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        const Damage& damage = damages[i];
        SCOPED_TRACE(damage.name);
        std::string damagedDbf = dbf;
        std::string damagedFpt = fpt;
        damage.apply(damagedDbf, damagedFpt);
        // The memo file is looked up beside the table under the same base name, so a name per case
        // keeps one case from finding the memo file of another, above all the case that has none.
        const QString base = dir.filePath(QStringLiteral("case%1").arg(i));
        writeFile(base + QStringLiteral(".dbf"), damagedDbf);
        if (!damage.removeMemoFile)
            writeFile(base + QStringLiteral(".fpt"), damagedFpt);
        // EXPECT_THROW would accept a Failure of any kind; catching it here lets the test check
        // the kind as well.
        try {
            auto table = Table::open(base + QStringLiteral(".dbf"));
            ADD_FAILURE() << "opened with " << table->recordCount() << " records";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DamagedFile) << failure.what();
        }
    }
}

// The next free block in a memo file's header is not believed beyond the end of the file: a damaged one
// (four billion) would send a new text to a far offset, and the next open would read a file of hundreds of
// gigabytes. Both ways of writing memo blocks are covered: a memo write and a copy over the table.
TEST(TableDamagedTest, AMemoHeaderPointingPastTheFileIsNotBelieved) {
    struct Case {
        const char* name;
        std::function<void(const QString& path, const QString& otherPath)> write;
    };
    const std::vector<Case> cases = {
        {"memo write",
         [](const QString& path, const QString&) { Table::open(path)->setText(2, "备注", gbk("新的备注")); }},
        {"copy over the table",
         [](const QString& path, const QString& otherPath) {
             auto other = Table::open(otherPath);
             other->setText(2, "备注", gbk("新的备注"));
             other->copyTo(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.dbf"));
        const QString otherPath = dir.filePath(QStringLiteral("other.dbf"));
        for (const QString& table : {path, otherPath}) {
            auto created = Table::create(table, {{textField("名", 4), memoField("备注")}, {}});
            created->appendRows({{"a", gbk("旧的备注")}, {"b", gbk("另一条")}});
        }
        const QString fptPath = dir.filePath(QStringLiteral("t.fpt"));
        std::string fpt = readFile(fptPath);
        // The first 4 bytes are the next free block, big-endian: FF FF FF F0 is 4294967280.
        fpt.replace(0, 4, "\xFF\xFF\xFF\xF0", 4);
        writeFile(fptPath, fpt);

        c.write(path, otherPath);
        // These short texts need far less than 1 MiB; a block written at the claimed offset would
        // stretch the file well past it.
        EXPECT_LT(QFileInfo(fptPath).size(), 1 << 20);
        auto table = Table::open(path);
        // The old text must survive as well: a free block number corrected too far down would put
        // the new text on top of it.
        EXPECT_EQ(table->text(1, "备注"), gbk("旧的备注"));
        EXPECT_EQ(table->text(2, "备注"), gbk("新的备注"));
    }
}

TEST(TableDamagedTest, ALongerFileIsNoDamage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    Table::create(path, {{textField("a", 2)}, {}})->appendBlank();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // 11 bytes would hold three whole records of 1 + 2 = 3 bytes, yet the count must stay 1.
    // Length alone makes no record: what follows the first one begins with 0x1A, not with the
    // blank or asterisk of a deletion mark.
    file.write("\x1A\x1A trailing", 11);
    file.close();
    auto table = Table::open(path);
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_EQ(table->appendBlank(), 2) << "an append writes over what lay past the records";
    table.reset();
    EXPECT_EQ(Table::open(path)->recordCount(), 2);
}

// Records that stand whole in the file are never dropped for a count in the header that is too low (a kill
// between writing a record and its count, or a damaged count): the table keeps them and the count is put
// right on the disk at once, so that the next rewrite keeps them too. A torn record at the end is left out.
TEST(TableDamagedTest, WholeRecordsPastTheHeaderCountAreKeptAndTheCountPutRight) {
    struct Case {
        const char* name;
        unsigned headerCount;
        bool tornRecordAtTheEnd;
    };
    const std::vector<Case> cases = {
        {"count 0 of 30", 0, false},
        {"count 29 of 30", 29, false},
        {"count 29 of 30 and a torn record after them", 29, true},
        {"count 30 and a torn record after them", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pcjh.dbf"));
        {
            auto table = Table::create(path, {{textField("全班级代码", 4), textField("班级名称", 8)}, {}});
            std::vector<std::vector<std::string>> rows;
            for (int i = 1; i <= 30; ++i)
                rows.push_back({std::to_string(2100 + i), gbk("班") + std::to_string(i)});
            table->appendRows(rows);
            // The mark makes the last record begin with an asterisk, so the recovery must accept
            // that as well as a blank, and must keep it.
            table->setDeleted(30, true);
        }
        std::string bytes = readFile(path);
        putLittleEndian(bytes, 4, c.headerCount, 4);
        // Goes in before the end mark: 7 bytes (mark, code and one character) of a record of 1 + 4
        // + 8 = 13, too few to count as whole.
        if (c.tornRecordAtTheEnd)
            bytes.insert(bytes.size() - 1, " 2199\xb0\xe0", 7);
        writeFile(path, bytes);

        {
            auto table = Table::open(path);
            ASSERT_EQ(table->recordCount(), 30);
            // Read while the table is still open, so the count must have been written by open()
            // and not on closing. 0x1E is 30; the length 4 is given because the literal contains
            // zero bytes.
            EXPECT_EQ(readFile(path).substr(4, 4), std::string("\x1e\0\0\0", 4)) << "the count on the disk";
            EXPECT_EQ(trimRight(table->text(30, "全班级代码")), "2130");
            EXPECT_TRUE(table->isDeleted(30));
            // pack() drops marked records, so the mark has to go first or 29 would be left.
            table->setDeleted(30, false);
            table->pack();
        }
        auto table = Table::open(path);
        ASSERT_EQ(table->recordCount(), 30);
        EXPECT_EQ(trimRight(table->text(1, "全班级代码")), "2101");
        EXPECT_EQ(table->text(30, "班级名称"), fitToWidth(gbk("班30"), 8));
    }
}

// A FIFO, a device or a folder where a table, memo or index file should be is a damaged file, found before
// anything is read from it: a FIFO would otherwise hold the program forever.
TEST(TableDamagedTest, AFileThatIsNoRegularFileIsDamagedAndNeverWaitedOn) {
    struct Case {
        const char* name;
        const char* extension;
        std::function<int(const QByteArray& path)> make;
    };
    // The devices are symbolic links to /dev/zero, which can be read without end, so the file type
    // has to be judged by the target and not by the link.
    const std::vector<Case> cases = {
        {"index file as a FIFO", "cdx", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0644); }},
        {"index file as a folder", "cdx", [](const QByteArray& p) { return ::mkdir(p.constData(), 0755); }},
        {"index file as a device", "cdx",
         [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()); }},
        {"memo file as a FIFO", "fpt", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0644); }},
        {"memo file as a device", "fpt",
         [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()); }},
        {"table file as a FIFO", "dbf", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0644); }},
        {"table file as a folder", "dbf", [](const QByteArray& p) { return ::mkdir(p.constData(), 0755); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kbhelp.dbf"));
        // The memo field and the tag bring the .fpt and .cdx files into being, so there is a real
        // file to replace for each extension in the cases.
        Table::create(path, {{textField("名", 4), memoField("备注")}, {{"名", "名"}}})
            ->appendRows({{"a", gbk("帮助")}});
        const QString companion = dir.filePath(QStringLiteral("kbhelp.") + QString::fromLatin1(c.extension));
        // mkfifo, mkdir and symlink refuse a path that exists, so the real file goes first; this
        // also proves that the table had such a file.
        ASSERT_TRUE(QFile::remove(companion));
        ASSERT_EQ(c.make(QFile::encodeName(companion)), 0);
        try {
            // A regression may show here as a hang and not as a failed check: opening a FIFO for
            // reading normally waits until a writer comes.
            auto table = Table::open(path, {{"名", "名"}});
            ADD_FAILURE() << "opened with " << table->recordCount() << " records";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DamagedFile) << failure.what();
        }
    }
}

} // namespace
} // namespace tavrin
