#pragma once

#include <QLabel>

namespace tavrin::ui {

// The label that names a box or list on a screen, made in the field's parent with the field as its buddy:
// a screen reader names the field by it, and an access key in its text moves the focus to the field.
QLabel* labelFor(QWidget* field, const QString& text);

} // namespace tavrin::ui
