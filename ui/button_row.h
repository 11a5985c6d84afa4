#pragma once

#include "caption_button.h"
#include "guard.h"

#include <QHBoxLayout>

#include <utility>

namespace tavrin::ui {

// The row of buttons at the foot of a screen. Each button is a CaptionButton ("S确定" answers to Alt+S),
// made as it is added, so that Tab goes through the row in the order of the row. Enter presses none of
// them, for Enter in a box goes on to the next box, unless the screen makes one its default button; a
// click runs the button's action through the guard, so that a failure ends in the error handler.
class ButtonRow : public QHBoxLayout {
  public:
    // `owner` is the buttons' parent and the object their actions belong to.
    explicit ButtonRow(QWidget* owner);

    // A button whose click the owner's screen connects itself.
    CaptionButton* add(const QString& caption, const QString& objectName, const QString& toolTip = {});

    template <typename Action>
    CaptionButton* add(const QString& caption, const QString& objectName, const QString& toolTip,
                       Action action) {
        CaptionButton* button = add(caption, objectName, toolTip);
        connect(button, &QPushButton::clicked, owner_, guarded(std::move(action)));
        return button;
    }

  private:
    QWidget* owner_;
};

} // namespace tavrin::ui
