/*
 * Asks for the range and the week length, then either previews all teachers or opens the selection
 * screen for one. Both run until the user closes them, and only then does this screen close.
 */
#include "teacher_print_screen.h"

#include "built_in_layouts.h"
#include "print_choice_widget.h"
#include "report_preview_screen.h"
#include "teacher_selection_screen.h"
#include "week_length.h"

#include "ui/guard.h"

#include "data/program_folder.h"
#include "data/table_names.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

TeacherPrintScreen::TeacherPrintScreen(QWidget* mainWindow, ProgramFolder& folder,
                                       std::vector<std::string> teachers)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki42"), QStringLiteral("任课老师课表打印")),
      teachers_(std::move(teachers)) {
    // The list order fixes what range() means in confirm(): 0 is all teachers. The week length
    // passed in is the shortest that hides no lesson, such as 6 when the latest falls on 星期六.
    choice_ =
        new PrintChoiceWidget(QStringLiteral(" 打印范围"),
                              {{QStringLiteral("全    部"), QStringLiteral("all")},
                               {QStringLiteral("选择老师"), QStringLiteral("teacher")}},
                              QStringLiteral(" 课表大小"),
                              fewestDaysShowingEveryLesson(folder.table(tables::TeacherTimetables)), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choice_);
    connect(choice_->okButton(), &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(choice_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

void TeacherPrintScreen::confirm() {
    const int days = choice_->days();
    if (choice_->range() == 0)
        previewReport(this, folder(), {teacherLayoutName(days), tables::TeacherTimetables, {}, {}});
    else
        TeacherSelectionScreen(this, folder(), days, teachers_).exec();
    // Reached also when the user left the selection screen without choosing. An exception above
    // skips it, so this screen then stays open.
    accept();
}

} // namespace tavrin
