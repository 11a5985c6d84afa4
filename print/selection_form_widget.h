#pragma once

#include "print_work_tables.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QDialog;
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
    // Makes the form the whole content of its screen: "S确定" carries out `confirm` (a failure goes to
    // the run-time error handler), "C退出" closes the screen.
    void fill(QDialog* screen, std::function<void()> confirm);

  private:
    ui::PickList* pickList_;
    QPushButton* okButton_;
    QPushButton* quitButton_;
};

// The names (GBK) of the choices as the drop-down shows them.
QStringList shownNames(const std::vector<std::string>& names);
QStringList shownNames(const std::vector<CodeAndName>& choices);

// A selection screen's name: the base with the letter of the 5-day screen, or the next letters for 6 and
// 7 days ("ki41", 'd', 6 -> "ki41e").
QString selectionScreenName(const QString& base, char fiveDayLetter, int days);

} // namespace tavrin
