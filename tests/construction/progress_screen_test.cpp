/*
 * Checks that a modal progress screen runs the work handed to it while it is on show and closes
 * once the work ends, even by an exception. The work is a lambda run from within exec(), so the
 * checks on the visible screen sit inside it, and those on the outcome follow exec(). Locals
 * captured by reference carry results from one to the other.
 */
#include "construction/progress_screen.h"

#include "dbf/failure.h"
#include "tests/support/temp_folder.h"
#include "ui/guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>
#include <vector>

namespace tavrin {
namespace {

class ProgressScreenTest : public testing::Test {
  protected:
    test::TempFolder temp;
    QWidget mainWindow;

    ProgressScreenTest() {
        mainWindow.resize(800, 600);
        mainWindow.show();
    }
    // The failure handler outlasts a single test and may refer to locals of the test body, so it
    // is replaced after each test, whether or not that test set one.
    ~ProgressScreenTest() override { ui::setFailureHandler({}); }

    QString labelText(QWidget* screen, const char* name) {
        auto* label = screen->findChild<QLabel*>(QLatin1String(name));
        // A missing label gives a text that fails the comparison instead of a null dereference.
        return label ? label->text() : QStringLiteral("(none)");
    }
};

TEST_F(ProgressScreenTest, RunsTheWorkWhileShownAndThenClosesItself) {
    int runs = 0;
    ProgressScreen* shown = nullptr;
    ProgressScreen screen(&mainWindow, temp.folder(), QStringLiteral("ki99"), QStringLiteral("第一行"),
                          QStringLiteral("第二行"), [&] {
                              ++runs;
                              shown = qobject_cast<ProgressScreen*>(QApplication::activeModalWidget());
                              // A failed ASSERT leaves only this lambda: the checks below it are
                              // skipped, but the test body still goes on after exec().
                              ASSERT_NE(shown, nullptr);
                              EXPECT_TRUE(shown->isVisible());
                              EXPECT_EQ(shown->objectName(), QStringLiteral("ki99"));
                              EXPECT_EQ(shown->windowTitle(), QStringLiteral("提示"));
                              EXPECT_EQ(labelText(shown, "firstLineLabel"), QStringLiteral("第一行"));
                              EXPECT_EQ(labelText(shown, "secondLineLabel"), QStringLiteral("第二行"));
                              const Qt::WindowFlags flags = shown->windowFlags();
                              EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
                              EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
                              EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
                              // It neither moves nor closes in the middle of the work.
                              const QPoint placed = shown->pos();
                              // The offset is not zero, so a move that took effect would show in
                              // pos().
                              shown->move(placed + QPoint(40, 30));
                              EXPECT_EQ(shown->pos(), placed);
                              EXPECT_FALSE(shown->close());
                              EXPECT_TRUE(shown->isVisible());
                          });

    EXPECT_EQ(screen.exec(), QDialog::Accepted);

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shown, &screen);
    EXPECT_FALSE(screen.isVisible());
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    std::map<QObject*, int> paints;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        // False passes the event on, so the watched widget still paints itself.
        return false;
    }
};

// The work holds the event loop: the window, its picture and its two lines must all have been painted
// before it starts, or the user sees an empty window for as long as the work runs.
TEST_F(ProgressScreenTest, IsPaintedInFullBeforeTheWorkStarts) {
    PaintCounter counter;
    // Filled only after the screen is built, since its labels must exist first; the lambda holds a
    // reference and so sees the full list when exec() runs it.
    std::vector<QObject*> parts;
    bool ran = false;
    ProgressScreen screen(&mainWindow, temp.folder(), QStringLiteral("ki99"), QStringLiteral("第一行"),
                          QStringLiteral("第二行"), [&] {
                              ran = true;
                              EXPECT_TRUE(screen.windowHandle()->isExposed());
                              // A part that was never painted has no entry yet, and the lookup
                              // then yields 0, which fails the check.
                              for (QObject* part : parts)
                                  EXPECT_GE(counter.paints[part], 1) << part->objectName().toStdString();
                          });
    parts.push_back(&screen);
    for (const char* name : {"pictureLabel", "firstLineLabel", "secondLineLabel"})
        parts.push_back(screen.findChild<QLabel*>(QLatin1String(name)));
    // The filters must be in place before exec(), or the first paints would go uncounted.
    for (QObject* part : parts)
        part->installEventFilter(&counter);

    screen.exec();

    // Without this, work that never ran would skip the checks inside it and the test would still
    // pass.
    EXPECT_TRUE(ran);
}

TEST_F(ProgressScreenTest, AFailureInTheWorkGoesToTheErrorHandlerAndTheScreenCloses) {
    int failures = 0;
    ui::setFailureHandler([&](std::exception_ptr) { ++failures; });
    ProgressScreen screen(&mainWindow, temp.folder(), QStringLiteral("ki99"), QStringLiteral("a"),
                          QStringLiteral("b"), [] { throw Failure(FailureKind::DamagedFile, "pckb3.dbf"); });

    // Nothing here catches the exception, so exec() has to return normally for the checks below to
    // be reached.
    screen.exec();

    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(screen.isVisible());
}

} // namespace
} // namespace tavrin
