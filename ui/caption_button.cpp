#include "caption_button.h"

#include <QEvent>

namespace tavrin::ui {

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(withAccessKey(caption), parent) {}

bool CaptionButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && isEnabled() && (focusPolicy() & Qt::TabFocus) != 0) {
        setFocus(Qt::ShortcutFocusReason);
        // The box that was left refused and took the focus back: as after such a click, nothing more.
        if (!hasFocus())
            return true;
    }
    return QPushButton::event(event);
}

QString withAccessKey(const QString& caption) {
    // An ampersand in a caption is shown as itself, never taken for an access key.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    const bool startsWithLatinLetter =
        !caption.isEmpty() && caption.front().isLetter() && caption.front().unicode() < 0x80;
    return startsWithLatinLetter ? QLatin1Char('&') + shown : shown;
}

} // namespace tavrin::ui
