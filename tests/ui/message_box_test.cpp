/*
 * Checks message boxes at two levels: the dialog built for a style code, and the blocking
 * messageBox() call that returns an answer code. The dialog tests click or press keys on real
 * offscreen boxes, the blocking ones from inside exec() through runWithWindow. Another test puts
 * ScriptedMessages in place of the dialog, which pins down the behaviour that screen tests get
 * from it.
 */
#include "tests/support/scripted_messages.h"
#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavrin::ui {
namespace {

using namespace Qt::Literals::StringLiterals;

// One style and what its box must look like. captions and answers run in parallel: the button at
// index i shows captions[i] and answers answers[i].
struct StyleCase {
    int style;
    QStringList captions; // in the order shown
    std::vector<int> answers;
    QMessageBox::Icon icon;
    int defaultAnswer;
};

// Test names and failure output name the case by its style code.
void PrintTo(const StyleCase& styleCase, std::ostream* out) {
    *out << "style " << styleCase.style;
}

class MessageBoxStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxStyle, ShowsButtonsIconAndDefaultAndAnswersWithWindowsCodes) {
    const StyleCase& expected = GetParam();
    EXPECT_EQ(styleAnswers(expected.style), expected.answers);
    EXPECT_EQ(defaultAnswer(expected.style), expected.defaultAnswer);

    // Each button gets a box of its own, because a click settles the answer of the box it belongs
    // to.
    for (std::size_t clicked = 0; clicked < expected.answers.size(); ++clicked) {
        std::unique_ptr<QMessageBox> box =
            makeMessageBox(QStringLiteral("正文"), QStringLiteral("标题"), expected.style);
        EXPECT_EQ(box->text(), QStringLiteral("正文"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("标题"));
        EXPECT_EQ(box->icon(), expected.icon);
        const QList<QAbstractButton*> buttons = box->buttons();
        // Fatal on a mismatch, since the click below indexes buttons by a position in
        // expected.answers.
        ASSERT_EQ(buttons.size(), qsizetype(expected.answers.size()));
        QStringList captions;
        for (QAbstractButton* button : buttons)
            captions << button->text();
        EXPECT_EQ(captions, expected.captions);
        ASSERT_NE(box->defaultButton(), nullptr);
        // The default is known by its answer code, so its position in answers gives the caption to
        // expect. For style 292 the default AnswerNo is at index 1, which gives 否(&N).
        EXPECT_EQ(box->defaultButton()->text(),
                  expected.captions[std::find(expected.answers.begin(), expected.answers.end(),
                                              expected.defaultAnswer) -
                                    expected.answers.begin()]);
        box->show();
        buttons[qsizetype(clicked)]->click();
        EXPECT_EQ(answerOf(*box), expected.answers[clicked]) << "button " << clicked;
    }
}

// Styles 36 and 292 have the same buttons and icon and differ only in the default answer, so
// together they show that the default is read from the style.
INSTANTIATE_TEST_SUITE_P(
    StylesOfTheProgram, MessageBoxStyle,
    ::testing::Values(
        StyleCase{0, {u"确定"_s}, {AnswerOk}, QMessageBox::NoIcon, AnswerOk},
        StyleCase{36, {u"是(&Y)"_s, u"否(&N)"_s}, {AnswerYes, AnswerNo}, QMessageBox::Question, AnswerYes},
        StyleCase{48, {u"确定"_s}, {AnswerOk}, QMessageBox::Warning, AnswerOk},
        StyleCase{
            53, {u"重试(&R)"_s, u"取消"_s}, {AnswerRetry, AnswerCancel}, QMessageBox::Warning, AnswerRetry},
        StyleCase{64, {u"确定"_s}, {AnswerOk}, QMessageBox::Information, AnswerOk},
        StyleCase{292, {u"是(&Y)"_s, u"否(&N)"_s}, {AnswerYes, AnswerNo}, QMessageBox::Question, AnswerNo}));

// No ScriptedMessages is alive here, so messageBox() blocks in a real dialog and the second lambda
// has to close it. The first button is Yes while the style defaults to No, so AnswerYes can only
// come from the click.
TEST(MessageBox, RealDialogAnswersTheButtonClickedAndEscIsTheSafeAnswer) {
    int answer = 0;
    test::runWithWindow(
        QStringLiteral("messageBox"),
        [&] {
            answer = messageBox(QStringLiteral("您要退出吗？"), QStringLiteral("退出:"),
                                StyleYesNoQuestionDefaultNo);
        },
        [](QWidget* box) { static_cast<QMessageBox*>(box)->buttons().front()->click(); });
    EXPECT_EQ(answer, AnswerYes);

    // Esc does not simply take the default button: StyleYesNoQuestion defaults to Yes, yet Esc
    // must answer No. A box with only OK still answers OK.
    const std::pair<int, int> escapeCases[] = {
        {StyleYesNoQuestion, AnswerNo}, {StyleRetryCancelExclamation, AnswerCancel}, {StyleOk, AnswerOk}};
    for (const auto& [style, expected] : escapeCases) {
        // The empty object name sends Esc to whichever widget has the focus in the box.
        test::runWithWindow(
            QStringLiteral("messageBox"),
            [&, style = style] { answer = messageBox(QStringLiteral("?"), QStringLiteral("询问"), style); },
            [](QWidget* box) { test::pressKey(box, {}, Qt::Key_Escape); });
        EXPECT_EQ(answer, expected) << "style " << style;
    }
}

TEST(MessageBox, ScriptedResponderAnswersFromItsQueueThenWithTheDefaultButtonAndRecordsAll) {
    // One answer is queued for four messages. The first takes it and gets No although its default
    // is Yes; the others find the queue empty and get their style's default: Yes, No and OK.
    test::ScriptedMessages messages({AnswerNo});
    EXPECT_EQ(messageBox(QStringLiteral("一"), QStringLiteral("询问"), StyleYesNoQuestion), AnswerNo);
    EXPECT_EQ(messageBox(QStringLiteral("二"), QStringLiteral("询问"), StyleYesNoQuestion), AnswerYes);
    EXPECT_EQ(messageBox(QStringLiteral("三"), QStringLiteral("询问"), StyleYesNoQuestionDefaultNo),
              AnswerNo);
    EXPECT_EQ(messageBox(QStringLiteral("四"), QStringLiteral("提示"), StyleOkInformation), AnswerOk);
    EXPECT_EQ(messages.texts(), (QStringList{u"一"_s, u"二"_s, u"三"_s, u"四"_s}));
    EXPECT_EQ(messages.answersGiven(), (std::vector<int>{AnswerNo, AnswerYes, AnswerNo, AnswerOk}));
    EXPECT_EQ(messages.last().title, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().style, StyleOkInformation);
}

// The number is the count of line breaks between the pieces: 2 leaves one blank line, and 0 joins
// them directly.
TEST(MessageBox, MessageFromPiecesHasItsLineBreaks) {
    EXPECT_EQ(joinLines(QStringLiteral("甲"), 2, QStringLiteral("乙")), QStringLiteral("甲\n\n乙"));
    EXPECT_EQ(joinLines(QStringLiteral("甲"), 0, QStringLiteral("乙")), QStringLiteral("甲乙"));
}

} // namespace
} // namespace tavrin::ui
