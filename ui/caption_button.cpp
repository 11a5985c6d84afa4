#include "caption_button.h"

namespace tavrin::ui {

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(withAccessKey(caption), parent) {}

QString withAccessKey(const QString& caption) {
    // An ampersand in a caption is shown as itself, never taken for an access key.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    const bool startsWithLatinLetter =
        !caption.isEmpty() && caption.front().isLetter() && caption.front().unicode() < 0x80;
    return startsWithLatinLetter ? QLatin1Char('&') + shown : shown;
}

} // namespace tavrin::ui
