#include "help_text_screen.h"

#include "data/gbk_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrin::help {

namespace {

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

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("helpTextBox"));
    text->setReadOnly(true);
    text->setPlainText(shownText(entry.text));
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    topic->setBuddy(text);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topic);
    layout->addWidget(text, 1);
    resize(600, 440);
    text->setFocus();
}

} // namespace tavrin::help
