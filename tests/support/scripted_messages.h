#pragma once

#include "ui/message_box.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QDialog;
class QTimer;
class QWidget;

// Helpers for screen tests. Screens run offscreen; no test ever waits on a real message box.
//
//   ScriptedMessages messages({tavrin::ui::AnswerYes});        // the next question is answered Yes
//   runWithWindow("ki11", [&] { ki11(context); },             // the entry procedure runs exec() ...
//                 [](QWidget* screen) {                        // ... and once the screen is up:
//                     typeInto(screen, "codeEdit", "101");
//                     clickButton(screen, "okButton");
//                     clickButton(screen, "quitButton");       // it must be closed at the end
//                 });
//   EXPECT_EQ(messages.texts(), QStringList{"..."});
namespace tavrin::test {

// While alive, every message box is answered from a queue instead of shown: the next scripted answer, or
// the style's default button (OK for OK boxes) when the queue is empty. Every message is recorded with
// the answer it got. The real dialog comes back when the object goes.
class ScriptedMessages {
  public:
    explicit ScriptedMessages(std::vector<int> answers = {});
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Queues one more answer (an answer code: ui::AnswerYes, ui::AnswerNo, ...).
    void answerNext(int answer);

    const std::vector<ui::ShownMessage>& shown() const { return shown_; }
    const std::vector<int>& answersGiven() const { return answersGiven_; }
    QStringList texts() const;
    // The last message shown; fails the test and returns an empty message when none was shown.
    ui::ShownMessage last() const;
    // Forgets the messages shown so far (the queue stays).
    void clearShown();

  private:
    std::deque<int> queue_;
    std::vector<ui::ShownMessage> shown_;
    std::vector<int> answersGiven_;
};

// Runs `open` (a call that opens a window and returns once it is closed: an entry procedure, a click on a
// button that opens a sub-screen) and calls `act` on the window named `objectName` from inside its exec(),
// as soon as it is the active modal widget or a visible top-level window. `act` must close the window; if
// it is still open afterwards the test fails and the window is closed so that the test does not hang. When
// the window never appeared while `open` ran the test fails. Nest it inside `act` for a second screen.
// A window that is not modal (the about box) stays open after `open` returns: use topLevelNamed().
void runWithWindow(const QString& objectName, const std::function<void()>& open,
                   const std::function<void(QWidget*)>& act);

// While alive, closes every window of that name that shows up and counts it, so that a test which expects
// no such window fails instead of hanging when one opens after all.
class WindowCloser {
  public:
    explicit WindowCloser(const QString& objectName);
    ~WindowCloser();
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;
    int closed() const { return closed_; }

  private:
    std::unique_ptr<QTimer> watch_;
    int closed_ = 0;
};

// Runs `open`, which shows a waiting notice (showNoticeUntilKeyOrClick), reads the notice's text and
// presses a key on it, through the window system, to let it go; returns the text. Fails the test when no
// notice was shown.
QString runWithWaitingNotice(const std::function<void()>& open);

// Runs dialog.exec() with `act` called once it is shown; returns exec()'s result.
int execWith(QDialog& dialog, const std::function<void(QWidget*)>& act);

// The child of `root` (or `root` itself) with that objectName and type; fails the test when absent.
QWidget* findWidget(QWidget* root, const QString& objectName);
template <typename T> T* findAs(QWidget* root, const QString& objectName) {
    return qobject_cast<T*>(findWidget(root, objectName));
}
// The visible top-level window of that objectName, or nullptr.
QWidget* topLevelNamed(const QString& objectName);

// Clicks the button as a user would; false (and nothing happens) when it is disabled or hidden. Fails the
// test when there is no such button.
bool clickButton(QWidget* root, const QString& objectName);
// Gives the widget the focus and types `text` key by key (a line edit is emptied first).
void typeInto(QWidget* root, const QString& objectName, const QString& text);
// Gives the line edit the focus, empties it and types `text` through the input method, as a user types
// Chinese.
void typeThroughInputMethod(QWidget* root, const QString& objectName, const QString& text);
// Gives the line edit the focus and pastes `text` at its cursor with Ctrl+V, as a user pastes what was copied
// in another program.
void pasteInto(QWidget* root, const QString& objectName, const QString& text);
// Chooses the item of a drop-down (a PickList) whose text is `text`, as a user would (the activated
// signals are sent); false when there is no such item. Fails the test when there is no such drop-down.
bool chooseItem(QWidget* root, const QString& objectName, const QString& text);
// Presses Alt+key in the window as a user would and returns once the button of that access key has
// carried out its click (a button pressed by its access key lets go a moment later); false when no shown
// button of the window has that access key or the key did not click it.
bool pressAccessKey(QWidget* window, Qt::Key key);
// A key or a click as the user makes it: the window system hands it to the widget's window (the window
// that took the keyboard, or the one under the mouse), and the program passes it on only where no modal
// window blocks that window.
void pressKeyThroughTheWindowSystem(QWidget* widget, Qt::Key key);
void clickThroughTheWindowSystem(QWidget* widget);
// Presses one key on the widget (or the widget with the focus in `root` when objectName is empty).
void pressKey(QWidget* root, const QString& objectName, int key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace tavrin::test
