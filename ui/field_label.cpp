/*
 * Builds a label as a sibling of its field and ties the two together.
 */
#include "field_label.h"

#include <QLabel>

namespace tavrin::ui {

QLabel* labelFor(QWidget* field, const QString& text) {
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

} // namespace tavrin::ui
