#pragma once

#include <QFrame>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace tavrin::help {

// A framed column of options, each one chosen by a click, Space or Enter. The arrow keys only move the
// focus up and down the column, so that walking past an option never opens what it stands for. The
// chosen option stays marked.
class OptionGroupWidget : public QFrame {
    Q_OBJECT
  public:
    explicit OptionGroupWidget(QWidget* parent = nullptr);

    // Adds an option under the others and returns it; its index is its position.
    QRadioButton* addOption(const QString& caption, const QString& objectName);
    QRadioButton* option(int index) const;
    int chosenIndex() const; // -1 before the first choice

  signals:
    void chosen(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(int index);

    QButtonGroup* group_;
    std::vector<QRadioButton*> options_;
    int chosen_ = -1;
};

} // namespace tavrin::help
