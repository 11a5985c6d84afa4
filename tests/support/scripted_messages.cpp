/*
 * Stands in for the user in screen tests: answers messages from a queue, works in windows while
 * the call that opened them is still blocked, and drives widgets by object name. `runWithWindow`
 * is the core for windows: its timer fires in the event loop that the opened window runs, and
 * `execWith` and `runWithWaitingNotice` build on it. The input helpers that take an object name
 * look it up with `findWidget`, which fails the test when nothing has that name.
 */
#include "scripted_messages.h"

#include "ui/notice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace tavrin::test {

// Answers are used up in order: with {1, 2} the first message gets 1, the second 2, and later ones
// the default of their style. The responder keeps `this`, so the object must stay where it is
// while it is installed.
ScriptedMessages::ScriptedMessages(std::vector<int> answers) : queue_(answers.begin(), answers.end()) {
    ui::setMessageResponder([this](const ui::ShownMessage& message) {
        int answer = ui::defaultAnswer(message.style);
        if (!queue_.empty()) {
            answer = queue_.front();
            queue_.pop_front();
        }
        shown_.push_back(message);
        answersGiven_.push_back(answer);
        return answer;
    });
}

// The responder would otherwise outlive the object it points to. An earlier responder is not put
// back, so two of these objects must not overlap.
ScriptedMessages::~ScriptedMessages() {
    ui::setMessageResponder({});
}

// Joins the end of the queue, behind answers not yet used.
void ScriptedMessages::answerNext(int answer) {
    queue_.push_back(answer);
}

QStringList ScriptedMessages::texts() const {
    QStringList texts;
    for (const ui::ShownMessage& message : shown_)
        texts << message.text;
    return texts;
}

ui::ShownMessage ScriptedMessages::last() const {
    if (shown_.empty()) {
        ADD_FAILURE() << "no message was shown";
        return {};
    }
    return shown_.back();
}

// Forgets what was shown and answered; answers still queued stay.
void ScriptedMessages::clearShown() {
    shown_.clear();
    answersGiven_.clear();
}

QWidget* topLevelNamed(const QString& objectName) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == objectName)
            return window;
    return nullptr;
}

namespace {

QWidget* shownWindowNamed(const QString& objectName) {
    // The active modal window goes before another top-level window of the same name.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == objectName)
        return modal;
    return topLevelNamed(objectName);
}

void closeWindow(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

// `open` has to run an event loop while the window is up, as QDialog::exec does; otherwise the
// timer cannot fire and the window counts as never shown.
void runWithWindow(const QString& objectName, const std::function<void()>& open,
                   const std::function<void(QWidget*)>& act) {
    bool acted = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = shownWindowNamed(objectName);
        if (!window)
            return;
        // Stopped before `act`, which may run an event loop itself; the timer would then call
        // `act` a second time.
        watch.stop();
        acted = true;
        // A window that deletes itself on closing may be gone once `act` has closed it.
        const QPointer<QWidget> shown = window;
        act(window);
        // A window left open would keep `open` from returning, so it is closed after the failure
        // is noted.
        if (shown && shown->isVisible()) {
            ADD_FAILURE() << "window " << objectName.toStdString() << " was left open";
            closeWindow(window);
        }
    });
    watch.start();
    open();
    watch.stop();
    if (!acted)
        ADD_FAILURE() << "window " << objectName.toStdString() << " was never shown";
}

WindowCloser::WindowCloser(const QString& objectName) : watch_(std::make_unique<QTimer>()) {
    // Keeps closing windows of that name for as long as the object lives. One still visible after
    // being told to close is counted again at the next tick.
    QObject::connect(watch_.get(), &QTimer::timeout, [this, objectName] {
        if (QWidget* window = shownWindowNamed(objectName)) {
            ++closed_;
            closeWindow(window);
        }
    });
    watch_->start(1);
}

// Destroying the timer also ends the connection whose function holds `this`.
WindowCloser::~WindowCloser() = default;

QString runWithWaitingNotice(const std::function<void()>& open) {
    QString seen;
    runWithWindow(QStringLiteral("noticeLabel"), open, [&](QWidget* notice) {
        // Read while the notice is still up. The key must then close it, since `runWithWindow`
        // fails the test for a window left open.
        seen = ui::currentNotice();
        pressKeyThroughTheWindowSystem(notice, Qt::Key_Space);
    });
    return seen;
}

int execWith(QDialog& dialog, const std::function<void(QWidget*)>& act) {
    // `runWithWindow` finds windows by name only, so a nameless dialog gets one, which it keeps
    // afterwards.
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QStringLiteral("dialogUnderTest"));
    int result = 0;
    runWithWindow(
        dialog.objectName(), [&] { result = dialog.exec(); }, act);
    return result;
}

QWidget* findWidget(QWidget* root, const QString& objectName) {
    if (!root) {
        ADD_FAILURE() << "no window to look for " << objectName.toStdString() << " in";
        return nullptr;
    }
    // findChild searches the descendants only, so the root is compared here.
    if (root->objectName() == objectName)
        return root;
    QWidget* found = root->findChild<QWidget*>(objectName);
    if (!found)
        ADD_FAILURE() << "no widget named " << objectName.toStdString() << " in "
                      << root->objectName().toStdString();
    return found;
}

bool clickButton(QWidget* root, const QString& objectName) {
    auto* button = qobject_cast<QAbstractButton*>(findWidget(root, objectName));
    if (!button)
        return false;
    // A disabled or hidden button only gives false, so a test can expect it; a missing one has
    // already failed the test in `findWidget`.
    if (!button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

bool pressAccessKey(QWidget* window, Qt::Key key) {
    // A button takes its shortcut from the & in its text: "&Save" answers to Alt+S, so `key` is
    // Qt::Key_S.
    const QKeySequence sequence(QKeyCombination(Qt::AltModifier, key));
    QAbstractButton* named = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->shortcut() == sequence)
            named = button;
    if (!named)
        return false;
    bool clicked = false;
    // Connected before the key is sent, because the click may come during keyClick.
    const QMetaObject::Connection watch =
        QObject::connect(named, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    QTest::keyClick(window, key, Qt::AltModifier);
    // A button that refuses to act (the box left keeps the focus) is never clicked: false after the wait.
    const bool acted = QTest::qWaitFor([&] { return clicked; });
    // The function refers to a local variable and must not be called after the return.
    QObject::disconnect(watch);
    return acted;
}

void typeInto(QWidget* root, const QString& objectName, const QString& text) {
    QWidget* widget = findWidget(root, objectName);
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    // Only a line edit is emptied first; in another widget the text is typed into what is already
    // there.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->clear();
    QTest::keyClicks(widget, text);
}

void typeThroughInputMethod(QWidget* root, const QString& objectName, const QString& text) {
    auto* box = qobject_cast<QLineEdit*>(findWidget(root, objectName));
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    box->clear();
    // The whole text arrives in one event without key presses, so code that listens for keys does
    // not see it.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(box, &typed);
}

void pasteInto(QWidget* root, const QString& objectName, const QString& text) {
    auto* box = qobject_cast<QLineEdit*>(findWidget(root, objectName));
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    // Replaces what the clipboard held and does not put it back.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

bool chooseItem(QWidget* root, const QString& objectName, const QString& text) {
    auto* list = qobject_cast<QComboBox*>(findWidget(root, objectName));
    if (!list)
        return false;
    const int index = list->findText(text);
    if (index < 0)
        return false;
    // Changing the index in code does not emit the two signals of a user's choice, so they are
    // emitted by hand after it. A text not in the list gives false without failing the test.
    list->setCurrentIndex(index);
    emit list->activated(index);
    emit list->textActivated(list->itemText(index));
    return true;
}

namespace {

QWindow* windowOnTheScreen(QWidget* widget) {
    // The handle is null until the window has been created on the screen, so the window must be
    // shown first.
    QWindow* window = widget->window()->windowHandle();
    if (!window)
        ADD_FAILURE() << "no window on the screen for " << widget->objectName().toStdString();
    return window;
}

} // namespace

void pressKeyThroughTheWindowSystem(QWidget* widget, Qt::Key key) {
    // The key goes to the window, and Qt passes it to the widget with the focus there, which need
    // not be `widget`.
    if (QWindow* window = windowOnTheScreen(widget))
        QTest::keyClick(window, key);
}

void clickThroughTheWindowSystem(QWidget* widget) {
    // The position is counted from the window's corner: a 40 by 20 button at (100, 50) has its
    // centre at (19, 9) and is clicked at (119, 59).
    if (QWindow* window = windowOnTheScreen(widget))
        QTest::mouseClick(window, Qt::LeftButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
}

void pressKey(QWidget* root, const QString& objectName, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* widget =
        objectName.isEmpty() ? (root ? root->focusWidget() : nullptr) : findWidget(root, objectName);
    // With an empty name the key goes to the focused widget, or to the root when nothing has the
    // focus. For a name not found the test has already failed, and the root still gets the key.
    if (!widget)
        widget = root;
    if (!widget) {
        ADD_FAILURE() << "no widget to press a key on";
        return;
    }
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

} // namespace tavrin::test
