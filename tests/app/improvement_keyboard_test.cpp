// 课表优化 with the keyboard alone, as an office works without a mouse: the pad by its access key, the bar
// by the arrow keys, the question and the notice by their keys. The question's default is No, so Enter
// changes nothing; its Y runs the improvement.
#include "shell_fixture.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "tests/construction/improvement_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace tavrin::app {
namespace {

// Answers every message box that comes up with the next key of its queue, pressed on the box once it is
// the active window, and notes the box's text.
class KeyedAnswers {
  public:
    explicit KeyedAnswers(std::deque<QKeyCombination> keys) : keys_(std::move(keys)) {
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // An access key reaches the box only once it is the active window.
            if (!box || box == answered_ || !box->isActiveWindow() || keys_.empty())
                return;
            answered_ = box;
            texts << box->text();
            const QKeyCombination key = keys_.front();
            keys_.pop_front();
            QTest::keyClick(box, key.key(), key.keyboardModifiers());
        });
        watch_.start(1);
    }
    QStringList texts;

  private:
    std::deque<QKeyCombination> keys_;
    QTimer watch_;
    QPointer<QMessageBox> answered_;
};

class ImprovementByKeyboard : public ShellFixture {
  protected:
    // Alt+Y, three times down past 新课表初始化, 课表固定课时设置 and 课表自动生成, and Enter.
    void chooseTheBar() {
        MainWindow* window = shell.mainWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Y, Qt::AltModifier);
        auto* pad = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pad, nullptr);
        for (int down = 0; down < 3; ++down)
            QTest::keyClick(pad, Qt::Key_Down);
        ASSERT_EQ(pad->activeAction()->text(), QStringLiteral("课表优化"));
        QTest::keyClick(pad, Qt::Key_Return);
    }

    QByteArray classTimetableFile() {
        shell.folder().closeAll();
        return test::fileBytesOf(shell.folder().tablePath(tables::ClassTimetables));
    }
};

TEST_F(ImprovementByKeyboard, EnterAtTheQuestionChangesNothingAndYImprovesTheTimetable) {
    test::generateTwoDayTimetable(shell.folder(), test::twoDayLoad());
    const QByteArray before = classTimetableFile();
    {
        KeyedAnswers answers({QKeyCombination(Qt::Key_Return)});
        chooseTheBar();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts.front().endsWith(QStringLiteral("是否优化课表？")));
    }
    EXPECT_EQ(classTimetableFile(), before);

    KeyedAnswers answers({QKeyCombination(Qt::AltModifier, Qt::Key_Y), QKeyCombination(Qt::Key_Return)});
    chooseTheBar();

    ASSERT_EQ(answers.texts.size(), 2);
    EXPECT_EQ(answers.texts.back(),
              QStringLiteral("课表优化完成！同一天重复的课由 4 节减为 0 节；老师空堂由 0 节减为 0 节。"));
    EXPECT_NE(classTimetableFile(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace tavrin::app
