#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;

namespace tavrin::ui {

// Arrow keys on an option of a group move the focus to the option before or after it without choosing it:
// an option is chosen by a click, Space or its access key only, never as a side effect of moving through
// the group (a class's stage, written into the table at once, changed with every arrow key). Tab into the
// group lands on the chosen option.
class OptionArrowKeys : public QObject {
    Q_OBJECT
  public:
    // Watches the options, given in the order the arrow keys move through them; owned by the first.
    static void install(const std::vector<QAbstractButton*>& options);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focusChosenOption(QObject* entered, Qt::FocusReason reason);

    OptionArrowKeys(const std::vector<QAbstractButton*>& options, QObject* parent);

    std::vector<QPointer<QAbstractButton>> options_;
    bool movingByArrow_ = false;
};

} // namespace tavrin::ui
