#include "message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace tavrin::ui {

namespace {

// A Windows style code is the sum of a button set (low four bits), an icon (next four) and the number of
// the default button (next four).
constexpr int ButtonSetMask = 0x00F;
constexpr int IconMask = 0x0F0;
constexpr int DefaultButtonMask = 0xF00;
constexpr int DefaultButtonShift = 8;

constexpr const char* AnswerProperty = "answerCode";

MessageResponder& installedResponder() {
    static MessageResponder responder;
    return responder;
}

QString buttonCaption(int answer) {
    switch (answer) {
    case AnswerOk:
        return QStringLiteral("确定");
    case AnswerCancel:
        return QStringLiteral("取消");
    case AnswerAbort:
        return QStringLiteral("中止(&A)");
    case AnswerRetry:
        return QStringLiteral("重试(&R)");
    case AnswerIgnore:
        return QStringLiteral("忽略(&I)");
    case AnswerYes:
        return QStringLiteral("是(&Y)");
    default:
        return QStringLiteral("否(&N)");
    }
}

QMessageBox::Icon iconOfStyle(int style) {
    switch (style & IconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer a box gives when it is closed without a button: Cancel where the box has one, otherwise the
// safe answer of the set (No for Yes/No, OK for OK alone).
int closeAnswer(const std::vector<int>& answers) {
    for (int wanted : {int(AnswerCancel), int(AnswerNo), int(AnswerIgnore)})
        for (int answer : answers)
            if (answer == wanted)
                return answer;
    return answers.front();
}

} // namespace

std::vector<int> styleAnswers(int style) {
    switch (style & ButtonSetMask) {
    case 1:
        return {AnswerOk, AnswerCancel};
    case 2:
        return {AnswerAbort, AnswerRetry, AnswerIgnore};
    case 3:
        return {AnswerYes, AnswerNo, AnswerCancel};
    case 4:
        return {AnswerYes, AnswerNo};
    case 5:
        return {AnswerRetry, AnswerCancel};
    default:
        return {AnswerOk};
    }
}

int defaultAnswer(int style) {
    const std::vector<int> answers = styleAnswers(style);
    const auto position = static_cast<std::size_t>((style & DefaultButtonMask) >> DefaultButtonShift);
    return position < answers.size() ? answers[position] : answers.front();
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, int style,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
    box->setObjectName(QStringLiteral("messageBox"));
    box->setText(text);
    box->setWindowTitle(title);
    box->setIcon(iconOfStyle(style));
    box->setTextFormat(Qt::PlainText);
    const std::vector<int> answers = styleAnswers(style);
    const int preferred = defaultAnswer(style);
    const int onClose = closeAnswer(answers);
    for (int answer : answers) {
        // One role for every button keeps them in the order of the style, as the user knows them.
        QPushButton* button = box->addButton(buttonCaption(answer), QMessageBox::AcceptRole);
        button->setProperty(AnswerProperty, answer);
        if (answer == preferred)
            box->setDefaultButton(button);
        if (answer == onClose)
            box->setEscapeButton(button);
    }
    return box;
}

int answerOf(const QMessageBox& box) {
    const QAbstractButton* closing = box.clickedButton() ? box.clickedButton() : box.escapeButton();
    return closing ? closing->property(AnswerProperty).toInt() : int(AnswerOk);
}

int messageBox(const QString& text, const QString& title, int style, QWidget* parent) {
    if (const MessageResponder& responder = installedResponder())
        return responder(ShownMessage{text, title, style});
    std::unique_ptr<QMessageBox> box = makeMessageBox(text, title, style, parent);
    box->exec();
    return answerOf(*box);
}

QString joinLines(const QString& first, int lineBreaks, const QString& second) {
    return first + QString(std::max(lineBreaks, 0), QLatin1Char('\n')) + second;
}

void setMessageResponder(MessageResponder responder) {
    installedResponder() = std::move(responder);
}

} // namespace tavrin::ui
