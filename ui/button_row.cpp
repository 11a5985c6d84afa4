/*
 * Creates buttons as children of the owner and switches off autoDefault, which a QPushButton in a
 * QDialog otherwise has on.
 */
#include "button_row.h"

namespace tavrin::ui {

ButtonRow::ButtonRow(QWidget* owner) : owner_(owner) {}

CaptionButton* ButtonRow::add(const QString& caption, const QString& objectName, const QString& toolTip) {
    auto* button = new CaptionButton(caption, owner_);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    addWidget(button);
    return button;
}

} // namespace tavrin::ui
