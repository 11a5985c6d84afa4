#include "help_text_screen.h"

#include "dbf/gbk_text.h"

#include <QLabel>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavrin::help {

namespace {

constexpr int ParagraphSpacing = 8;

// A memo holds its lines joined by CR LF; a damaged one may hold NUL bytes, which end a text on screen.
QString shownText(std::string_view gbkText) {
    QString text = toQString(gbkText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.remove(QChar(u'\0'));
    return text;
}

} // namespace

HelpTextScreen::HelpTextScreen(QWidget* over, ProgramFolder& folder, const HelpEntry& entry)
    : ui::Screen(over, folder, QStringLiteral("ki610"), QStringLiteral("使用帮助")) {
    setClosesOnEscape(true);
    auto* topic = new QLabel(toQString(trim(entry.topic)) + QStringLiteral("帮助:"), this);
    topic->setObjectName(QStringLiteral("topicLabel"));
    QFont bold = topic->font();
    bold.setBold(true);
    topic->setFont(bold);

    auto* text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("helpTextBox"));
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    QFont larger = text->font();
    larger.setPointSizeF(larger.pointSizeF() + 1);
    text->setFont(larger);
    text->setPlainText(shownText(entry.text));
    // Each line of a help text is a paragraph; a little room between them keeps the sections apart.
    QTextBlockFormat paragraph;
    paragraph.setBottomMargin(ParagraphSpacing);
    QTextCursor everything(text->document());
    everything.select(QTextCursor::Document);
    everything.mergeBlockFormat(paragraph);
    topic->setBuddy(text);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topic);
    layout->addWidget(text, 1);
    resize(600, 440);
    text->setFocus();
}

} // namespace tavrin::help
