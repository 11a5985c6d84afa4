#pragma once

#include "ui/screen.h"

#include <functional>
#include <string>

class QButtonGroup;
class QModelIndex;
class QTableView;

namespace tavrin {

class ClassPlanModel;
class Table;

// "开班建库": the school's classes in class-code order. The user picks a stage and types a three-digit
// code; full code and name are derived from the two. Every control shows the class of the row the cursor
// is on, every edit goes into pcjh at once, and deleted classes, hidden while the screen is open, are
// removed from the file when it closes.
class ClassPlanScreen : public ui::Screen {
    Q_OBJECT
  public:
    ClassPlanScreen(QWidget* mainWindow, ProgramFolder& folder);

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chooseStage(int option);
    void addClass();
    void deleteClass();
    void commitCell(const QModelIndex& index, const QString& text);
    void cursorMoved();
    void moveToNextCell();
    // Puts the cursor on a record's cell (no record: no cursor) and shows that record.
    void showRecord(int record, int column);
    void showStage();
    // Runs a change that may give the record another full code, and tells what that brings about.
    void changeKey(int record, const std::function<void()>& change);
    // Tells, once the edit in hand is over, what a change of the record's full code brings about.
    void tellKeyChange(int record, const std::string& oldKey);
    int currentRecord() const;

    Table& classPlan_;
    ClassPlanModel* model_;
    QTableView* grid_;
    QButtonGroup* stages_;
    // The stage the options show; a new class gets it.
    std::string shownStage_;
    // Where the cursor was, so that leaving the code cell is seen whatever moved the cursor.
    int cursorRecord_ = 0;
    bool cursorInCode_ = false;
};

} // namespace tavrin
