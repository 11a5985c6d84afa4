/*
 * Lets the user pick one stage or grade, copies its classes to the selection table and previews
 * that table. One class serves both kinds: `by` decides only the names and prompts, while the
 * choices come from the caller.
 */
#include "whole_school_selection_screen.h"

#include "data/table_names.h"
#include "print_work_tables.h"
#include "selection_form_widget.h"
#include "whole_school_print_screen.h"

namespace tavrin {

// The letter is the one for 5 days, and the days move it on: 'd' with 6 days gives ki43e.
WholeSchoolSelectionScreen::WholeSchoolSelectionScreen(QWidget* parent, ProgramFolder& folder, By by,
                                                       int days, std::vector<CodeAndName> choices)
    : ui::Screen(
          parent, folder, selectionScreenName(QStringLiteral("ki43"), by == By::Stage ? 'a' : 'd', days),
          by == By::Stage ? QStringLiteral("全校总课表（学段）") : QStringLiteral("全校总课表（年级）")),
      days_(days), choices_(std::move(choices)) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    form_ =
        new SelectionFormWidget(by == By::Stage ? QStringLiteral("请选择学段") : QStringLiteral("请选择年级"),
                                shownNames(choices_), this);
    form_->fill(this, [this] { confirm(); });
}

void WholeSchoolSelectionScreen::confirm() {
    const int chosen = form_->chosen();
    // Only a position inside choices_ may be looked up; any other value passes an empty code.
    const bool anyChosen = chosen >= 0 && chosen < static_cast<int>(choices_.size());
    const int classes = selectWholeSchoolPart(
        folder(), anyChosen ? choices_[static_cast<std::size_t>(chosen)].code : std::string());
    previewWholeSchool(this, folder(), tables::WholeSchoolSelection, classes, days_);
}

} // namespace tavrin
