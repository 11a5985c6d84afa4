#include "gbk_width_validator.h"

#include "message_box.h"

#include "dbf/gbk_text.h"

#include <QLineEdit>

#include <algorithm>

namespace tavrin::ui {

namespace {

std::size_t storedBytes(const QString& text) {
    return trimNameBlanks(fromQString(text)).size();
}

bool holdsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar character) { return character.category() == QChar::Other_Control; });
}

// The number of UTF-16 units of the character that ends at `position`.
int characterBefore(const QString& text, int position) {
    return position >= 2 && text.at(position - 1).isLowSurrogate() && text.at(position - 2).isHighSurrogate()
               ? 2
               : 1;
}

} // namespace

GbkWidthValidator::GbkWidthValidator(int widthInBytes, QObject* parent)
    : QValidator(parent), width_(widthInBytes) {}

void GbkWidthValidator::install(QLineEdit* box, int widthInBytes, const QString& caption) {
    box->setValidator(new GbkWidthValidator(widthInBytes, box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, caption] {
        // Told once the box has undone the refused input: a message box in the middle of the box's own
        // editing would take the focus from under it.
        QMetaObject::invokeMethod(
            box,
            [box, caption] {
                // The box undoes what was typed or pasted; a name that the screen put into it as stored
                // keeps its control character, and is not the user's input.
                if (holdsControlCharacter(box->text()))
                    return;
                messageBox(caption + QStringLiteral("中不能有制表符、换行符等控制字符！"),
                           QStringLiteral("警告"), StyleOkExclamation, box->window());
                if (box->isVisible())
                    box->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    });
}

QValidator::State GbkWidthValidator::validate(QString& input, int& position) const {
    if (holdsControlCharacter(input))
        return Invalid;
    const auto width = static_cast<std::size_t>(std::max(width_, 0));
    position = std::clamp(position, 0, static_cast<int>(input.size()));
    while (storedBytes(input) > width && position > 0) {
        const int length = characterBefore(input, position);
        position -= length;
        input.remove(position, length);
    }
    while (storedBytes(input) > width && !input.isEmpty())
        input.chop(characterBefore(input, static_cast<int>(input.size())));
    return Acceptable;
}

} // namespace tavrin::ui
