/*
 * Copies a widget's active text colour into its disabled colour group, leaving the other palette
 * entries alone.
 */
#include "dark_disabled_text.h"

#include <QPalette>
#include <QWidget>

namespace tavrin::ui {

void keepTextDarkWhenDisabled(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    widget->setPalette(palette);
}

} // namespace tavrin::ui
