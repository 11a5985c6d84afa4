/*
 * Compares the started program's menu bar, position by position, with a hand-written list, then
 * runs bars from a small substitute table. The first test looks up each bar's entry name in
 * menuTable() too, so the shown action, its enabled state and the table row have to agree. The
 * second test installs three rows of its own and triggers two of them; the procedures report back
 * through file-level variables and the failure handler. Both tests use the window that
 * ShellFixture has started by then.
 */
#include "shell_fixture.h"

#include "app/menu_table.h"
#include "help/help_entries.h"
#include "ui/guard.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace tavrin::app {
namespace {

using namespace Qt::Literals::StringLiterals;

// The main menu as the school office knows it: "-" is a separator; the quit pad has no bars.
struct ExpectedPad {
    QString caption;
    // Compared with the mnemonic Qt derives from the pad's text, so it is Alt plus the letter
    // after the ampersand.
    QKeySequence accessKey;
    std::vector<std::pair<QString, QString>> bars; // prompt, entry
};

const std::vector<ExpectedPad>& expectedMenu() {
    // The empty entry is never read, because the test moves on as soon as it sees the "-" prompt.
    const std::pair<QString, QString> line{u"-"_s, QString()};
    static const std::vector<ExpectedPad> pads = {
        {u"排课计划(F)"_s,
         QKeySequence(Qt::ALT | Qt::Key_F),
         {{u"开班计划录入"_s, u"ki11"_s},
          line,
          {u"任课老师录入"_s, u"ki12"_s},
          line,
          {u"计划课时及任课老师选入"_s, u"ki13"_s}}},
        {u"课表安排(Y)"_s,
         QKeySequence(Qt::ALT | Qt::Key_Y),
         {{u"新课表初始化"_s, u"ki21"_s},
          line,
          {u"课表固定课时设置"_s, u"ki22"_s},
          line,
          {u"课表自动生成"_s, u"ki23"_s},
          line,
          {u"课表优化"_s, u"ki26"_s},
          line,
          {u"课表手工调整"_s, u"ki24"_s},
          line,
          {u"非重排任课老师变更"_s, u"ki25"_s}}},
        {u"排课查询(R)"_s,
         QKeySequence(Qt::ALT | Qt::Key_R),
         {{u"学科场地查询"_s, u"ki31"_s}, line, {u"老师任课情况浏览"_s, u"ki32"_s}}},
        {u"课表打印(P)"_s,
         QKeySequence(Qt::ALT | Qt::Key_P),
         {{u"打印课表"_s, u"ki41"_s},
          line,
          {u"打印任课表"_s, u"ki42"_s},
          line,
          {u"打印全校总课表"_s, u"ki43"_s}}},
        {u"数据维护(O)"_s,
         QKeySequence(Qt::ALT | Qt::Key_O),
         {{u"数据备份存盘"_s, u"ki51"_s},
          {u"恢复备份的数据"_s, u"ki51a"_s},
          line,
          {u"删除全部数据"_s, u"ki54"_s},
          line,
          {u"开课科目更改"_s, u"ki55"_s}}},
        {u"帮助(H)"_s,
         QKeySequence(Qt::ALT | Qt::Key_H),
         {{u"帮助"_s, u"ki61"_s}, line, {u"关  于"_s, u"ki63"_s}}},
        {u"退出系统(Q)"_s, QKeySequence(Qt::ALT | Qt::Key_Q), {}},
    };
    return pads;
}

// Gives the first Bar row with this entry name, skipping rows of other kinds, or null when there
// is none; callers assert on the result before they read it.
const MenuRow* rowOfEntry(const QString& entry) {
    for (const MenuRow& row : menuTable())
        if (row.kind == MenuRowKind::Bar && row.entryName == entry)
            return &row;
    return nullptr;
}

using MainMenu = ShellFixture;

TEST_F(MainMenu, HoldsExactlyTheSevenPadsWithTheirBarsSeparatorsAccessKeysAndWiring) {
    const QMenuBar* bar = shell.mainWindow()->menuBar();
    const QList<QAction*> pads = bar->actions();
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same number.
    ASSERT_EQ(pads.size(), qsizetype(expectedMenu().size()));
    for (std::size_t padIndex = 0; padIndex < expectedMenu().size(); ++padIndex) {
        const ExpectedPad& expected = expectedMenu()[padIndex];
        const QAction* pad = pads[qsizetype(padIndex)];
        SCOPED_TRACE(expected.caption.toStdString());
        // The caption is checked on a copy without the ampersand: "排课计划(&F)" becomes "排课计划(F)",
        // while the next check needs the ampersand to find Alt+F.
        EXPECT_EQ(QString(pad->text()).remove(u'&'), expected.caption);
        EXPECT_EQ(QKeySequence::mnemonic(pad->text()), expected.accessKey);
        // A pad without bars must have no menu at all, not an empty one.
        if (expected.bars.empty()) {
            EXPECT_EQ(pad->menu(), nullptr);
            continue;
        }
        ASSERT_NE(pad->menu(), nullptr);
        const QList<QAction*> bars = pad->menu()->actions();
        ASSERT_EQ(bars.size(), qsizetype(expected.bars.size()));
        for (std::size_t barIndex = 0; barIndex < expected.bars.size(); ++barIndex) {
            const auto& [prompt, entry] = expected.bars[barIndex];
            const QAction* shown = bars[qsizetype(barIndex)];
            if (prompt == u"-"_s) {
                EXPECT_TRUE(shown->isSeparator()) << "position " << barIndex;
                continue;
            }
            EXPECT_FALSE(shown->isSeparator());
            EXPECT_EQ(shown->text(), prompt);
            EXPECT_EQ(shown->data().toString(), entry);
            const MenuRow* row = rowOfEntry(entry);
            ASSERT_NE(row, nullptr) << entry.toStdString();
            // A bar is usable exactly when its function is built.
            EXPECT_EQ(shown->isEnabled(), row->procedure != nullptr) << entry.toStdString();
        }
    }
    // The loop has already asserted that ki63 has a row, so the pointer is not null here.
    EXPECT_EQ(rowOfEntry(u"ki63"_s)->procedure, &help::ki63);
    EXPECT_EQ(shell.mainWindow()->contextMenuPolicy(), Qt::NoContextMenu);
}

// A wiring table of our own shows that choosing a bar runs its procedure over the main window, guarded.
int callsOfFirst = 0;
// Procedures are plain function pointers and cannot capture, so what they see is left in
// file-level variables.
QWidget* contextWindow = nullptr;
void firstEntry(ui::EntryContext& context) {
    ++callsOfFirst;
    contextWindow = context.mainWindow;
}
void failingEntry(ui::EntryContext&) {
    throw std::runtime_error("broken");
}

TEST_F(MainMenu, ChoosingABarRunsItsEntryProcedureUnderTheGuard) {
    // One pad with three cases: a procedure that returns, one that throws, and none, which must
    // leave its bar disabled.
    const std::vector<MenuRow> rows = {
        {u"甲(A)"_s, MenuRowKind::Bar, u"一"_s, u"ki91"_s, &firstEntry},
        {u"甲(A)"_s, MenuRowKind::Bar, u"二"_s, u"ki92"_s, &failingEntry},
        {u"甲(A)"_s, MenuRowKind::Bar, u"三"_s, u"ki93"_s, nullptr},
    };
    shell.mainWindow()->installMenu(rows);
    std::vector<std::string> failures;
    // Set before the failing bar is triggered; rethrowing is the way to read the message out of an
    // exception_ptr.
    ui::setFailureHandler([&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            failures.push_back(error.what());
        }
    });
    // Actions are found by object name, the entry name followed by "Action"; findChild gives null
    // for an unknown name, hence the assertion before any trigger.
    auto* first = shell.mainWindow()->findChild<QAction*>(u"ki91Action"_s);
    auto* failing = shell.mainWindow()->findChild<QAction*>(u"ki92Action"_s);
    auto* unbuilt = shell.mainWindow()->findChild<QAction*>(u"ki93Action"_s);
    ASSERT_TRUE(first && failing && unbuilt);
    first->trigger();
    EXPECT_EQ(callsOfFirst, 1);
    EXPECT_EQ(contextWindow, shell.mainWindow());
    failing->trigger();
    // Exactly one failure also shows that the first bar reported none.
    EXPECT_EQ(failures, std::vector<std::string>{"broken"});
    EXPECT_FALSE(unbuilt->isEnabled());
}

} // namespace
} // namespace tavrin::app
