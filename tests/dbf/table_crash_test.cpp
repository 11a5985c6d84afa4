// A whole-file rewrite interrupted at the worst moment (the new file written, not yet renamed in; or the
// new file torn; or the process killed there) leaves every table readable with its old contents.
#include "dbf/atomic_file.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin {
namespace {

// Derives from no other exception type, so EXPECT_THROW with it proves that the hook stopped the
// rewrite and not a real Failure.
struct SimulatedCrash {};

class TableCrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto table = Table::create(path_, {{textField("姓名", 8), memoField("备注")}, {{"姓名", "姓名"}}});
        for (const char* name : {"王", "李", "张"}) {
            const int number = table->appendBlank();
            table->setText(number, "姓名", gbk(name));
            table->setText(number, "备注", gbk(name) + gbk("的备注"));
        }
        // Gives pack() something to remove; otherwise its result would read like the old contents
        // and a rename that did happen would go unseen.
        table->setDeleted(2, true);
    }
    // The hook does not belong to the fixture object; left in place, it would fire in the rewrites
    // of the next test.
    void TearDown() override { testing::setBeforeRenameHook({}); }

    // The table as it reads from disk: "name:memo" per record, "*" before a marked one.
    static std::vector<std::string> contentsOf(const QString& path) {
        auto table = Table::open(path, {{"姓名", "姓名"}});
        std::vector<std::string> rows;
        // order() without a tag gives the records by number, marked ones included: 王, 李, 张. By the
        // tag 姓名, 李 (C0 EE) would come before 王 (CD F5).
        for (int number : table->order())
            rows.push_back((table->isDeleted(number) ? "*" : "") +
                           utf8FromGbk(trimRight(table->text(number, "姓名"))) + ":" +
                           utf8FromGbk(table->text(number, "备注")));
        return rows;
    }
    // Only the table's own files: no new file left beside it.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files, QDir::Name))
            names.push_back(name.toStdString());
        return names;
    }

    // Must stay ahead of path_ and other_: they are built from it, and members are initialised in
    // the order of declaration.
    QTemporaryDir dir_;
    const QString path_ = dir_.filePath(QStringLiteral("pj.dbf"));
    const QString other_ = dir_.filePath(QStringLiteral("other.dbf"));
    const std::vector<std::string> original_ = {"王:王的备注", "*李:李的备注", "张:张的备注"};
};

struct Rewrite {
    const char* name;
    std::function<void(Table&, const QString& other)> run;
};

const std::vector<Rewrite>& rewrites() {
    static const std::vector<Rewrite> all = {
        {"pack", [](Table& table, const QString&) { table.pack(); }},
        {"empty", [](Table& table, const QString&) { table.empty(); }},
        {"copy over another table", [](Table& table, const QString& other) { table.copyTo(other); }},
        {"sort over another table",
         [](Table& table, const QString& other) { table.sortTo(other, {"姓名"}); }},
        {"create over another table",
         [](Table&, const QString& other) {
             // The tests put a table at other before this runs, so create() has to replace one
             // with contents, not just make a new one.
             Table::create(other, {{textField("姓名", 8), memoField("备注")}, {}});
         }},
    };
    return all;
}

TEST_F(TableCrashTest, AFailureBeforeTheRenameLeavesTheOldContents) {
    // Puts a full table at other_, so that copy, sort and create have old contents to lose. A
    // plain copy keeps the marked record with its mark, so both tables match original_.
    Table::open(path_)->copyTo(other_);
    ASSERT_EQ(contentsOf(other_), original_);
    const std::vector<std::string> files = filesInFolder();
    // Fails at the table file's rename; a memo file put in place before it (copy, sort, create) holds the
    // old blocks too, so the old table still reads its memo texts.
    testing::setBeforeRenameHook([](const QString&, const QString& target) {
        if (target.endsWith(QStringLiteral(".dbf")))
            throw SimulatedCrash{};
    });
    for (const Rewrite& rewrite : rewrites()) {
        SCOPED_TRACE(rewrite.name);
        {
            // Opened anew for each rewrite and closed by the end of the block, so that
            // contentsOf() reads what lies on the disk.
            auto table = Table::open(path_);
            EXPECT_THROW(rewrite.run(*table, other_), SimulatedCrash);
            EXPECT_EQ(table->recordCount(), 3) << "the open table keeps its records too";
        }
        EXPECT_EQ(contentsOf(path_), original_);
        EXPECT_EQ(contentsOf(other_), original_);
        EXPECT_EQ(filesInFolder(), files);
    }
}

TEST_F(TableCrashTest, ATornNewFileIsNeverRenamedIn) {
    testing::setBeforeRenameHook([](const QString& newFile, const QString&) {
        QFile::resize(newFile, QFile(newFile).size() / 2);
        throw SimulatedCrash{};
    });
    auto table = Table::open(path_);
    EXPECT_THROW(table->pack(), SimulatedCrash);
    table.reset();
    EXPECT_EQ(contentsOf(path_), original_);
}

TEST_F(TableCrashTest, AProcessKilledBeforeTheRenameLeavesTheOldContents) {
    for (const Rewrite& rewrite : rewrites()) {
        SCOPED_TRACE(rewrite.name);
        Table::open(path_)->copyTo(other_);
        const pid_t child = ::fork();
        if (child == 0) {
            // SIGKILL cannot be caught, so no destructor or handler tidies up as it can after a
            // throw. A new file may stay behind, and this test does not compare the list of files.
            testing::setBeforeRenameHook([](const QString&, const QString& target) {
                if (target.endsWith(QStringLiteral(".dbf")))
                    ::raise(SIGKILL);
            });
            // An exception must not leave this branch, or the child would go on as a second test
            // runner. If the kill does not happen, the child exits with 0 and the check on the
            // signal fails.
            try {
                auto table = Table::open(path_);
                rewrite.run(*table, QString(other_));
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
        EXPECT_EQ(contentsOf(path_), original_);
        EXPECT_EQ(contentsOf(other_), original_);
    }
}

TEST_F(TableCrashTest, WithoutAFailureTheRewriteTakesEffect) {
    {
        auto table = Table::open(path_);
        table->pack();
        // pack() has already removed 李, so record 2 is now 张; before the pack the same filter
        // would have picked 李.
        table->copyTo(other_, {{"姓名", "备注"}, [](const Record& r) { return r.number() == 2; }, {}, true});
    }
    EXPECT_EQ(contentsOf(path_), (std::vector<std::string>{"王:王的备注", "张:张的备注"}));
    EXPECT_EQ(contentsOf(other_), (std::vector<std::string>{"张:张的备注"}));
}

} // namespace
} // namespace tavrin
