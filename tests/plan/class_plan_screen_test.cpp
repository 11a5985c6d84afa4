#include "plan/class_plan_entry.h"

#include "tests/plan/class_code_cases.h"
#include "tests/support/help_quotes.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/temp_folder.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/failure.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"
#include "plan/class_plan_model.h"
#include "ui/guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
// Failures show the texts, not their code units.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '"' << list.join(QStringLiteral("\", \"")).toStdString() << '"';
}
QT_END_NAMESPACE

namespace tavrin {
namespace {

using namespace test;

QTableView* grid(QWidget* screen) {
    return findAs<QTableView>(screen, QStringLiteral("classGrid"));
}

QString cell(QWidget* screen, int row, int column) {
    return grid(screen)->model()->index(row, column).data().toString();
}

// The grid's rows as "full code name".
QStringList rows(QWidget* screen) {
    QStringList shown;
    for (int row = 0; row < grid(screen)->model()->rowCount(); ++row)
        shown << cell(screen, row, 1) + QLatin1Char(' ') + cell(screen, row, 2);
    return shown;
}

QString checkedStage(QWidget* screen) {
    for (const char* name : {"primaryStageOption", "juniorStageOption", "seniorStageOption"})
        if (auto* option = findAs<QAbstractButton>(screen, QString::fromLatin1(name)); option->isChecked())
            return option->text();
    return {};
}

const char* stageOption(const std::string& stage) {
    return stage == "小学"   ? "primaryStageOption"
           : stage == "初中" ? "juniorStageOption"
                             : "seniorStageOption";
}

// Puts the cursor on a cell as a click would and opens its editor as F2 does.
void editCell(QWidget* screen, int row, int column) {
    QTableView* view = grid(screen);
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
}

// The editor open in the cell under the cursor.
QLineEdit* cellEditor(QWidget* screen) {
    QTableView* view = grid(screen);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    if (!editor)
        ADD_FAILURE() << "no editor open in the current cell";
    return editor;
}

// Types into the open cell editor, as keys for ASCII text and as the input method's commit for Chinese,
// then leaves the cell with Tab.
void typeAndLeave(QWidget* screen, const QString& text) {
    QLineEdit* editor = cellEditor(screen);
    if (!editor)
        return;
    editor->setFocus(Qt::OtherFocusReason);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(editor, text);
    } else {
        editor->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(editor, &typed);
    }
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
}

std::vector<std::string> storedKeys(Table& table) {
    std::vector<std::string> keys;
    for (int record : table.order())
        keys.push_back(fieldText(table, record, fields::ClassCode));
    return keys;
}

class ClassPlanScreenTest : public test::ScreenFixture {
  protected:
    void runScreen(const std::function<void(QWidget*)>& act) {
        runWithWindow(
            QStringLiteral("ki11"), [&] { ki11(context); },
            [&](QWidget* screen) {
                // Focus moves as it does for the user only in the active window.
                screen->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
                act(screen);
            });
        folder.closeAll();
    }
    Table& classPlan() { return folder.table(tables::ClassPlan); }
};

TEST_F(ClassPlanScreenTest, ShowsItsColumnsAndToolTips) {
    runScreen([](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("开班建库"));
        QTableView* view = grid(screen);
        const QAbstractItemModel* model = view->model();
        EXPECT_EQ(model->columnCount(), 3);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("班级代码"));
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("全班级代码"));
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("班级名称"));
        EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
                  QStringLiteral("输入三位数:一位年级号,二三位班级号"));
        EXPECT_EQ(view->toolTip(), QStringLiteral("在‘班级代码’栏输入三位数：一位表示年级，两位表示班级"));
        EXPECT_FALSE(view->verticalHeader()->isVisible());
        EXPECT_EQ(findAs<QWidget>(screen, QStringLiteral("stageGroupBox"))->property("title").toString(),
                  QStringLiteral("学段选择"));
        clickButton(screen, QStringLiteral("quitButton"));
    });
}

TEST_F(ClassPlanScreenTest, TypedCodeIsNormalisedAndKeyAndNameDerivedWhenTheCellIsLeft) {
    ScriptedMessages messages;
    runScreen([](QWidget* screen) {
        for (const ClassCodeCase& c : classCodeCases()) {
            clickButton(screen, QStringLiteral("addButton"));
            // The new row stands at the top, the cursor in its code cell.
            EXPECT_EQ(grid(screen)->currentIndex().row(), 0);
            EXPECT_EQ(cell(screen, 0, 1), QString());
            clickButton(screen, QString::fromLatin1(stageOption(c.stage)));
            typeAndLeave(screen, QString::fromStdString(c.typed));
        }
        // Listed in class-code order.
        QStringList expected;
        std::vector<ClassCodeCase> sorted = classCodeCases();
        std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.key < b.key; });
        for (const ClassCodeCase& c : sorted)
            expected << QString::fromStdString(c.key).trimmed() + QLatin1Char(' ') +
                            QString::fromStdString(c.name);
        EXPECT_EQ(rows(screen), expected);
        clickButton(screen, QStringLiteral("quitButton"));
    });
    const std::vector<ClassCodeCase>& cases = classCodeCases();
    ASSERT_EQ(classPlan().recordCount(), static_cast<int>(cases.size()));
    for (int record = 1; record <= classPlan().recordCount(); ++record) {
        const ClassCodeCase& c = cases[static_cast<std::size_t>(record - 1)];
        EXPECT_EQ(fieldText(classPlan(), record, fields::Stage), c.stage);
        EXPECT_EQ(classPlan().text(record, fields::ClassCodeInStage), c.code)
            << c.stage << " \"" << c.typed << "\"";
        EXPECT_EQ(classPlan().text(record, fields::ClassCode), c.key) << c.stage << " \"" << c.typed << "\"";
        EXPECT_EQ(fieldText(classPlan(), record, fields::ClassName), c.name)
            << c.stage << " \"" << c.typed << "\"";
    }
    // "1" and "100" under 小学 both make 1100.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("已经有班级代码为[1100]的班级，请改用别的班级代码！")});
}

// A change of stage or code that gives a class the code of another, or leaves the plan typed under the
// old code without its class, is told at once, while it can still be undone; changing back tells nothing.
TEST_F(ClassPlanScreenTest, AKeyChangeWarnsOfADuplicateAndOfAPlanThatWouldBeDropped) {
    appendRows(classPlan(), {{{fields::Stage, "小学"},
                              {fields::ClassCodeInStage, "101"},
                              {fields::ClassCode, "1101"},
                              {fields::ClassName, "一(1)班"}},
                             {{fields::Stage, "小学"},
                              {fields::ClassCodeInStage, "102"},
                              {fields::ClassCode, "1102"},
                              {fields::ClassName, "一(2)班"}}});
    appendRows(folder.table(tables::PeriodPlan), {{{fields::ClassCode, "1102"},
                                                   {fields::ClassName, "一(2)班"},
                                                   {"k02", "5"},
                                                   {courseTeacherField("k02"), "王芳"},
                                                   {fields::WeeklyTotal, "5"}}});
    const QString dropped = QStringLiteral("原班级代码[1102]下录入的课时计划，下次进入“计划课时及任课老师选入”时将被"
                                           "删除！要保留这些计划，请把学段和班级代码改回原样。");
    ScriptedMessages messages;
    runScreen([&](QWidget* screen) {
        grid(screen)->setFocus(Qt::OtherFocusReason);
        grid(screen)->setCurrentIndex(grid(screen)->model()->index(1, 0));
        clickButton(screen, QStringLiteral("juniorStageOption"));
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{dropped});
        EXPECT_EQ(messages.last().title, QStringLiteral("警告"));
        messages.clearShown();

        clickButton(screen, QStringLiteral("primaryStageOption"));
        QApplication::processEvents();
        EXPECT_TRUE(messages.texts().isEmpty()) << "back to 1102: the plan is the class's again";

        editCell(screen, 1, 0);
        typeAndLeave(screen, QStringLiteral("101"));
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("已经有班级代码为[1101]的班级，请改用别的班级代码！\n\n") + dropped});
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(folder.table(tables::PeriodPlan).recordCount(), 1) << "the plan itself is left alone";
}

TEST_F(ClassPlanScreenTest, StageClickRederivesAndOverwritesAHandTypedName) {
    appendRows(classPlan(), {{{fields::Stage, "初中"},
                              {fields::ClassCodeInStage, "203"},
                              {fields::ClassCode, "2203"},
                              {fields::ClassName, "初二(3)班"}}});
    runScreen([](QWidget* screen) {
        EXPECT_EQ(checkedStage(screen), QStringLiteral("初中"));
        editCell(screen, 0, 2);
        // 11 bytes: the cut falls inside 班, which is left out whole.
        typeAndLeave(screen, QStringLiteral(" ab高三(1)班"));
        EXPECT_EQ(cell(screen, 0, 2), QStringLiteral("ab高三(1)"));
        // Moving through the code cell without typing keeps the name; a stage click replaces it.
        grid(screen)->setCurrentIndex(grid(screen)->model()->index(0, 0));
        grid(screen)->setCurrentIndex(grid(screen)->model()->index(0, 1));
        EXPECT_EQ(cell(screen, 0, 2), QStringLiteral("ab高三(1)"));
        clickButton(screen, QStringLiteral("seniorStageOption"));
        EXPECT_EQ(rows(screen), QStringList{QStringLiteral("3203 高二(3)班")});

        // A stage clicked on a new class before its code: the digit and three blanks, a blank class number.
        clickButton(screen, QStringLiteral("addButton"));
        clickButton(screen, QStringLiteral("juniorStageOption"));
        EXPECT_EQ(rows(screen),
                  (QStringList{QStringLiteral("2 初零( )班"), QStringLiteral("3203 高二(3)班")}));
        typeAndLeave(screen, QStringLiteral("101"));
        EXPECT_EQ(rows(screen),
                  (QStringList{QStringLiteral("2101 初一(1)班"), QStringLiteral("3203 高二(3)班")}));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(classPlan().text(1, fields::ClassCode), "3203");
    EXPECT_EQ(fieldText(classPlan(), 1, fields::Stage), "高中");
    EXPECT_EQ(classPlan().text(2, fields::ClassCode), "2101");
}

TEST_F(ClassPlanScreenTest, StageOptionsFollowTheRowAndAddCopiesTheShownStage) {
    appendRows(classPlan(), {{{fields::Stage, "高中"},
                              {fields::ClassCodeInStage, "101"},
                              {fields::ClassCode, "3101"},
                              {fields::ClassName, "高一(1)班"}},
                             {{fields::Stage, "小学"},
                              {fields::ClassCodeInStage, "101"},
                              {fields::ClassCode, "1101"},
                              {fields::ClassName, "一(1)班"}}});
    runScreen([](QWidget* screen) {
        EXPECT_EQ(checkedStage(screen), QStringLiteral("小学"));
        grid(screen)->setCurrentIndex(grid(screen)->model()->index(1, 2));
        EXPECT_EQ(checkedStage(screen), QStringLiteral("高中"));
        clickButton(screen, QStringLiteral("addButton"));
        EXPECT_EQ(checkedStage(screen), QStringLiteral("高中"));
        QLineEdit* editor = cellEditor(screen);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), QStringLiteral("codeEdit"));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        // Digits only.
        QTest::keyClicks(editor, QStringLiteral("a2b0x5"));
        EXPECT_EQ(editor->displayText(), QStringLiteral("205"));
        // Enter takes the code and presses no button.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(rows(screen), (QStringList{QStringLiteral("1101 一(1)班"), QStringLiteral("3101 高一(1)班"),
                                             QStringLiteral("3205 高二(5)班")}));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(classPlan().recordCount(), 3);
    EXPECT_EQ(fieldText(classPlan(), 3, fields::Stage), "高中");
    EXPECT_EQ(fieldText(classPlan(), 3, fields::ClassCode), "3205");
}

// Moving through the stage options with the arrow keys after a click rewrote the class's stage, code and
// name on disk; only a click, Space or an access key chooses a stage.
TEST_F(ClassPlanScreenTest, ArrowKeysOnTheStageOptionsChooseNothing) {
    appendRows(classPlan(), {{{fields::Stage, "初中"},
                              {fields::ClassCodeInStage, "103"},
                              {fields::ClassCode, "2103"},
                              {fields::ClassName, "初一(3)班"}}});
    runScreen([](QWidget* screen) {
        auto* junior = findAs<QAbstractButton>(screen, QStringLiteral("juniorStageOption"));
        // Tab leads from the grid to the class's stage and on to the buttons, without the mouse.
        grid(screen)->setFocus(Qt::OtherFocusReason);
        QStringList reached;
        for (int tab = 0; tab < 4; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(reached, (QStringList{QStringLiteral("juniorStageOption"), QStringLiteral("addButton"),
                                        QStringLiteral("deleteButton"), QStringLiteral("quitButton")}));
        QTest::mouseClick(junior, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), junior);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(checkedStage(screen), QStringLiteral("初中"));
            EXPECT_EQ(rows(screen), QStringList{QStringLiteral("2103 初一(3)班")});
        }
        // Round the group and back: 高中 has the focus; Space chooses it.
        EXPECT_EQ(QApplication::focusWidget(), findWidget(screen, QStringLiteral("seniorStageOption")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(rows(screen), QStringList{QStringLiteral("3103 高一(3)班")});
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(classPlan().text(1, fields::ClassCode), "3103");
}

// Enter takes what was typed and goes on to the next cell, code then name, row after row; the name cell
// holds no more than the field while typing.
TEST_F(ClassPlanScreenTest, EnterGoesOnToTheNextCellAndTheNameHoldsWhatItsFieldHolds) {
    appendRows(classPlan(),
               {{{fields::Stage, "小学"}, {fields::ClassCodeInStage, "101"}, {fields::ClassCode, "1101"}},
                {{fields::Stage, "小学"}, {fields::ClassCodeInStage, "102"}, {fields::ClassCode, "1102"}}});
    runScreen([](QWidget* screen) {
        QTableView* view = grid(screen);
        const auto at = [&](int row, int column) { return view->model()->index(row, column); };
        editCell(screen, 0, 0);
        cellEditor(screen)->selectAll();
        QTest::keyClicks(cellEditor(screen), QStringLiteral("100"));
        QTest::keyClick(cellEditor(screen), Qt::Key_Return);
        EXPECT_EQ(view->currentIndex(), at(0, 2));
        EXPECT_EQ(cell(screen, 0, 1), QStringLiteral("1100"));

        QTest::keyClick(view, Qt::Key_F2);
        QLineEdit* editor = cellEditor(screen);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("一年级零班甲"));
        QApplication::sendEvent(editor, &typed);
        EXPECT_EQ(editor->text(), QStringLiteral("一年级零班"));
        QTest::keyClick(editor, Qt::Key_Enter);
        QApplication::processEvents();
        EXPECT_EQ(view->currentIndex(), at(1, 0));
        EXPECT_EQ(QApplication::focusWidget(), view);

        // Enter on a cell not being edited goes on as well; the last cell stays where it is.
        for (const QModelIndex& next : {at(1, 2), at(1, 2)}) {
            QTest::keyClick(view, Qt::Key_Return);
            EXPECT_EQ(view->currentIndex(), next);
        }
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(fieldText(classPlan(), 1, fields::ClassCode), "1100");
    EXPECT_EQ(fieldText(classPlan(), 1, fields::ClassName), "一年级零班");
}

// A class name typed by hand loses full-width blanks at its ends; a pasted line break is refused with its
// message, and the cell keeps what it held.
TEST_F(ClassPlanScreenTest, InvisibleBlanksNeverBecomePartOfAClassName) {
    appendRows(classPlan(),
               {{{fields::Stage, "小学"}, {fields::ClassCodeInStage, "101"}, {fields::ClassCode, "1101"}}});
    ScriptedMessages messages;
    runScreen([&](QWidget* screen) {
        editCell(screen, 0, 2);
        typeAndLeave(screen, QStringLiteral("\u3000实验班\u3000"));
        EXPECT_EQ(cell(screen, 0, 2), QStringLiteral("实验班"));

        editCell(screen, 0, 2);
        ASSERT_NE(cellEditor(screen), nullptr);
        const QString held = cellEditor(screen)->text();
        pasteInto(screen, QStringLiteral("nameEdit"), QStringLiteral("二班\r\n"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown().empty(); }));
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("班级名称中不能有制表符、换行符等控制字符！")});
        EXPECT_TRUE(helpQuotes("开班计划录入", messages.last().text.toStdString()));
        ASSERT_NE(cellEditor(screen), nullptr);
        EXPECT_EQ(cellEditor(screen)->text(), held);
        QTest::keyClick(cellEditor(screen), Qt::Key_Return);
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(classPlan().text(1, fields::ClassName), gbk("实验班") + "    ");
}

// A name is corrected where it stands: the editor opens on the name without the blanks that fill the
// field, so what is typed at its end is not held back by them.
TEST_F(ClassPlanScreenTest, TextTypedAtTheEndOfANameIsKept) {
    appendRows(classPlan(), {{{fields::Stage, "小学"},
                              {fields::ClassCodeInStage, "101"},
                              {fields::ClassCode, "1101"},
                              {fields::ClassName, "实验班"}}});
    runScreen([&](QWidget* screen) {
        editCell(screen, 0, 2);
        QLineEdit* editor = cellEditor(screen);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_End);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("甲"));
        QApplication::sendEvent(editor, &typed);
        EXPECT_EQ(editor->text(), QStringLiteral("实验班甲"));
        QTest::keyClick(editor, Qt::Key_Return);
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(fieldText(classPlan(), 1, fields::ClassName), "实验班甲");
}

TEST_F(ClassPlanScreenTest, DeletedClassesVanishAtOnceAndLeaveTheFileWhenTheScreenCloses) {
    appendRows(classPlan(),
               {{{fields::Stage, "小学"}, {fields::ClassCodeInStage, "302"}, {fields::ClassCode, "1302"}},
                {{fields::Stage, "小学"}, {fields::ClassCodeInStage, "101"}, {fields::ClassCode, "1101"}},
                {{fields::Stage, "小学"}, {fields::ClassCodeInStage, "201"}, {fields::ClassCode, "1201"}}});
    ScriptedMessages messages({ui::AnswerNo, ui::AnswerYes});
    runScreen([&](QWidget* screen) {
        grid(screen)->setCurrentIndex(grid(screen)->model()->index(1, 0));
        clickButton(screen, QStringLiteral("deleteButton"));
        EXPECT_EQ(grid(screen)->model()->rowCount(), 3);
        clickButton(screen, QStringLiteral("deleteButton"));
        EXPECT_EQ(rows(screen), (QStringList{QStringLiteral("1101 "), QStringLiteral("1302 ")}));
        EXPECT_EQ(grid(screen)->currentIndex(), grid(screen)->model()->index(1, 0));
        // Still in the file, marked, until the screen closes; it closes here by its close box.
        EXPECT_EQ(folder.table(tables::ClassPlan).recordCount(), 3);
        clickButton(screen, QStringLiteral("addButton"));
        typeAndLeave(screen, QStringLiteral("1"));
        screen->close();
    });
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的删除此班级吗？"));
    EXPECT_EQ(messages.last().title, QStringLiteral("询问"));
    EXPECT_EQ(messages.last().style, ui::StyleYesNoQuestionDefaultNo);
    // The file keeps the order the entry gave it, the new class at the end.
    EXPECT_EQ(storedKeys(classPlan()), (std::vector<std::string>{"1101", "1302", "1100"}));

    // The next entry stores them in class-code order.
    runScreen([](QWidget* screen) { clickButton(screen, QStringLiteral("quitButton")); });
    EXPECT_EQ(storedKeys(classPlan()), (std::vector<std::string>{"1100", "1101", "1302"}));
    EXPECT_EQ(classPlan().seek(fields::ClassCode, "1302"), 3);
}

TEST_F(ClassPlanScreenTest, StageChosenOnAnEmptyListGoesToTheFirstClass) {
    runScreen([](QWidget* screen) {
        EXPECT_EQ(checkedStage(screen), QStringLiteral("小学"));
        clickButton(screen, QStringLiteral("seniorStageOption"));
        clickButton(screen, QStringLiteral("addButton"));
        typeAndLeave(screen, QStringLiteral("201"));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    ASSERT_EQ(classPlan().recordCount(), 1);
    EXPECT_EQ(classPlan().text(1, fields::ClassCode), "3201");
}

TEST_F(ClassPlanScreenTest, DeletingFromAnEmptyListAsksAndChangesNothing) {
    ScriptedMessages messages({ui::AnswerYes});
    runScreen([](QWidget* screen) {
        clickButton(screen, QStringLiteral("deleteButton"));
        clickButton(screen, QStringLiteral("quitButton"));
    });
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("真的删除此班级吗？")});
    EXPECT_EQ(classPlan().recordCount(), 0);
}

// A class plan whose field 班级名称 is gone (damaged field names, or a foreign table under the name): the
// table is a damaged file as it is opened, before the screen reads it; and should a read of the grid fail
// all the same, it reaches the error handler and never crosses the view's paint code.
class ClassPlanWithoutNameFieldTest : public ClassPlanScreenTest {
  protected:
    void SetUp() override {
        folder.remove(tables::ClassPlan);
        folder.create(tables::ClassPlan,
                      {{textField(fields::ClassCodeInStage, 3), textField(fields::ClassCode, 4)}, {}});
        test::appendRows(folder.table(tables::ClassPlan),
                         {{{fields::ClassCodeInStage, "101"}, {fields::ClassCode, "2101"}}});
        folder.closeAll();
        ui::setFailureHandler([this](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const Failure& known) {
                failures.push_back(known.kind());
            } catch (...) {
                failures.push_back(FailureKind::Other);
            }
        });
    }
    void TearDown() override { ui::setFailureHandler({}); }
    std::vector<FailureKind> failures;
};

TEST_F(ClassPlanWithoutNameFieldTest, OpeningTheScreenEndsInTheDamagedFileFailure) {
    // Should the screen open all the same, it is closed again rather than waited on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* screen = topLevelNamed(QStringLiteral("ki11")))
            screen->close();
    });
    closer.start(20);
    ui::runGuarded([&] { ki11(context); });
    EXPECT_EQ(failures, std::vector<FailureKind>{FailureKind::DamagedFile});
}

TEST_F(ClassPlanWithoutNameFieldTest, AGridReadThatFailsReachesTheHandlerNotThePaintCode) {
    const auto foreign =
        Table::open(folder.tablePath(tables::ClassPlan), findTableSpec(tables::ClassPlan)->schema.tags);
    ClassPlanModel model(*foreign, &ui::runGuarded);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.grab(); // paints every cell, the missing 班级名称 among them
    EXPECT_FALSE(failures.empty());
    EXPECT_EQ(model.index(0, ClassPlanModel::KeyColumn).data().toString(), QStringLiteral("2101"));
}

} // namespace
} // namespace tavrin
