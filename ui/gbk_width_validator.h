#pragma once

#include <QValidator>

class QLineEdit;

namespace tavrin::ui {

// A text box for a table field takes at most the field's width in GBK bytes (a Chinese character takes
// two) while the user types, so that the cut is seen at once instead of happening when the box is left.
// The width is measured on what is stored, the text without the blanks at its ends (ASCII and
// full-width). What does not fit of what was just typed or pasted (the text before the cursor) is left
// out, at a whole character. A control character (a tab or a line break pasted with a name) cannot be
// seen in a box, a table or a printout: text that holds one is refused, and the box keeps what it held.
class GbkWidthValidator : public QValidator {
    Q_OBJECT
  public:
    GbkWidthValidator(int widthInBytes, QObject* parent);

    // Holds the box to the width and tells a refused control character in a message that names the box
    // by its caption, then gives the box the focus back.
    static void install(QLineEdit* box, int widthInBytes, const QString& caption);

    State validate(QString& input, int& position) const override;

  private:
    int width_;
};

} // namespace tavrin::ui
