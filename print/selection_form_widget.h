#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace tavrin::ui {
class PickList;
}

namespace tavrin {

// What every print selection screen is made of: a label over a drop-down (nothing chosen at opening),
// "S确定" (the default button, so Enter confirms) and "C退出".
class SelectionFormWidget : public QWidget {
    Q_OBJECT
  public:
    SelectionFormWidget(const QString& label, const QStringList& items, QWidget* parent = nullptr);

    ui::PickList* pickList() const { return pickList_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* quitButton() const { return quitButton_; }
    int chosen() const; // index of the chosen item, -1 when none

  private:
    ui::PickList* pickList_;
    QPushButton* okButton_;
    QPushButton* quitButton_;
};

} // namespace tavrin
