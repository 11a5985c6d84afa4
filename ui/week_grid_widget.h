#pragma once

#include <QWidget>

class QTableWidget;

namespace tavrin::ui {

// The 7x7 week: days "星期一" ... "星期日" as columns, periods "第一节" ... "第七节" as rows, cells addressed
// by slot number 1-49 (slot = 7 * (day - 1) + period).
class WeekGridWidget : public QWidget {
    Q_OBJECT
  public:
    explicit WeekGridWidget(QWidget* parent = nullptr);

    void setCellText(int slot, const QString& text);
    QString cellText(int slot) const;
    void setCellToolTip(const QString& toolTip); // one tool tip for every cell
    void clearCells();
    int currentSlot() const; // 0 when none
    void setCurrentSlot(int slot);
    // Marks one cell so that it stands out whatever cell is current (a chosen cell waiting for a second
    // click); 0 removes the mark.
    void setMarkedSlot(int slot);
    int markedSlot() const { return markedSlot_; }
    QTableWidget* table() const { return table_; }

  signals:
    void leftClicked(int slot);
    void rightClicked(int slot);
    void doubleClicked(int slot);
    void enterPressed(int slot);
    void spacePressed(int slot);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget* table_;
    int markedSlot_ = 0;
};

} // namespace tavrin::ui
