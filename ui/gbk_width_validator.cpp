#include "gbk_width_validator.h"

#include "data/gbk_text.h"

#include <algorithm>

namespace tavrin::ui {

namespace {

std::size_t storedBytes(const QString& text) {
    return trimNameBlanks(fromQString(text)).size();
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

QValidator::State GbkWidthValidator::validate(QString& input, int& position) const {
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
