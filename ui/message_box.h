#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

// The message box of the program: a text, a title and a Windows style code (button set + icon + default
// button), answering with the Windows answer code. Every message of every screen goes through here.
namespace tavrin::ui {

enum MessageAnswer {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7
};

// Style codes used by the program.
enum MessageStyle {
    StyleOk = 0,
    StyleYesNoQuestion = 36,
    StyleOkExclamation = 48,
    StyleRetryCancelExclamation = 53,
    StyleOkInformation = 64,
    StyleYesNoQuestionDefaultNo = 292
};

// Shows the message box over `parent` (the active window when null) and returns the answer code.
int messageBox(const QString& text, const QString& title, int style, QWidget* parent = nullptr);

// The answer codes of a style's buttons in the order shown, and the answer of its default button.
std::vector<int> styleAnswers(int style);
int defaultAnswer(int style);

// The real dialog of a style, not yet shown (messageBox() runs it; tests read its buttons, icon and
// default button). answerOf() gives the answer code of the button that closed it.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, int style,
                                            QWidget* parent = nullptr);
int answerOf(const QMessageBox& box);

// A message made of pieces with a number of line breaks between them ("A" + 2 breaks + "B").
QString joinLines(const QString& first, int lineBreaks, const QString& second);

// What one shown message looked like, for tests.
struct ShownMessage {
    QString text;
    QString title;
    int style;
};

// Tests replace the real dialog: the responder gets every message and returns its answer.
using MessageResponder = std::function<int(const ShownMessage&)>;
void setMessageResponder(MessageResponder responder); // empty restores the real dialog

} // namespace tavrin::ui
