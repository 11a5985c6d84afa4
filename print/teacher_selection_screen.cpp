/*
 * Lets the user pick one teacher, copies that teacher's timetable into the selection table and
 * previews it in the layout for the week length.
 */
#include "teacher_selection_screen.h"

#include "built_in_layouts.h"
#include "data/table_names.h"
#include "print_work_tables.h"
#include "report_preview_screen.h"
#include "selection_form_widget.h"

namespace tavrin {

TeacherSelectionScreen::TeacherSelectionScreen(QWidget* parent, ProgramFolder& folder, int days,
                                               std::vector<std::string> teachers)
    : ui::Screen(parent, folder, selectionScreenName(QStringLiteral("ki42"), 'd', days),
                 QStringLiteral("任课老师课表打印")),
      layoutName_(teacherLayoutName(days)), teachers_(std::move(teachers)) {
    // Reads the member, since the parameter has been moved from by now.
    form_ = new SelectionFormWidget(QStringLiteral("姓名选择"), shownNames(teachers_), this);
    form_->fill(this, [this] { confirm(); });
}

void TeacherSelectionScreen::confirm() {
    const int chosen = form_->chosen();
    // Nothing chosen gives -1, and the screen simply waits.
    if (chosen < 0 || chosen >= static_cast<int>(teachers_.size()))
        return;
    // The copy must come first, because the report reads the selection table.
    selectTeacherForPrint(folder(), teachers_[static_cast<std::size_t>(chosen)]);
    previewReport(this, folder(), {layoutName_, tables::TeacherSelection, {}, {}});
}

} // namespace tavrin
