#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;

namespace tavrin::ui {

// For a group of options whose choice changes no data (how to print, not what is stored): only the chosen
// option takes the Tab focus, so that Tab and Shift+Tab into the group land on it, and from there the
// arrow keys choose as they move, as in every desktop program (Qt's own keys for an exclusive group,
// which choose only when they start from the chosen option). It holds through choices by the program, the
// mouse and the keys. Options whose choice writes a table use OptionArrowKeys instead.
class ChosenOptionFocus : public QObject {
    Q_OBJECT
  public:
    // Watches the options of one exclusive group; owned by the first.
    static void install(const std::vector<QAbstractButton*>& options);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ChosenOptionFocus(const std::vector<QAbstractButton*>& options, QObject* parent);
    void giveTabFocusToChosen();

    // Held as objects: an option being destroyed (which loses the focus on its way) is no button any more.
    std::vector<QPointer<QObject>> options_;
};

} // namespace tavrin::ui
