#pragma once

#include "print_work_tables.h"

#include "ui/screen.h"

#include <string>

class QLineEdit;

namespace tavrin {

class PrintChoiceWidget;

// "全校总课表打印" (ki43): the title, the range (the whole school, a stage, a grade) and the week length.
// "S确定" takes the title as kitgbt_1 and previews the whole school or opens a stage or grade screen over
// this one, which stays open; "C取消" removes the title and closes it.
class WholeSchoolPrintScreen : public ui::Screen {
    Q_OBJECT
  public:
    WholeSchoolPrintScreen(QWidget* mainWindow, ProgramFolder& folder, WholeSchoolLists lists);

  private:
    void confirm();
    void cancel();

    WholeSchoolLists lists_;
    QLineEdit* titleEdit_;
    PrintChoiceWidget* choice_;
};

// Previews the whole-school layout of the band that holds `classes` over the table, under the title of
// the last confirmation of the choice screen; above 50 classes it says
// "班级数超过50，请按学段或年级打印总课表！" instead, also for a stage or grade (no layout holds them).
void previewWholeSchool(QWidget* parent, ProgramFolder& folder, const std::string& tableName, int classes,
                        int days);

} // namespace tavrin
