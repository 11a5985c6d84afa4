#pragma once

#include <QValidator>

namespace tavrin::ui {

// A text box for a table field takes at most the field's width in GBK bytes (a Chinese character takes
// two) while the user types, so that the cut is seen at once instead of happening when the box is left.
// The width is measured on what is stored, the text without the blanks at its ends (ASCII and
// full-width). What does not fit of what was just typed or pasted (the text before the cursor) is left
// out, at a whole character.
class GbkWidthValidator : public QValidator {
    Q_OBJECT
  public:
    GbkWidthValidator(int widthInBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

  private:
    int width_;
};

} // namespace tavrin::ui
