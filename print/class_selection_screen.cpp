/*
 * Offers a list of grades or classes and previews the timetables of the one chosen. The By value
 * decides the titles and how the work table is filled, while the layout follows from the number of
 * days alone.
 */
#include "class_selection_screen.h"

#include "built_in_layouts.h"
#include "print_work_tables.h"
#include "report_preview_screen.h"
#include "selection_form_widget.h"

#include "data/table_names.h"
#include "ui/pick_list.h"

#include <QPushButton>

namespace tavrin {

ClassSelectionScreen::ClassSelectionScreen(QWidget* parent, ProgramFolder& folder, By by, int days,
                                           std::vector<CodeAndName> choices)
    : ui::Screen(parent, folder,
                 selectionScreenName(QStringLiteral("ki41"), by == By::Grade ? 'd' : 'g', days),
                 QStringLiteral("班级课表打印")),
      by_(by), layoutName_(classLayoutName(days)), choices_(std::move(choices)) {
    // The names must stay in the order of choices_, since confirm() applies the chosen index to
    // it.
    form_ = new SelectionFormWidget(by == By::Grade ? QStringLiteral("年级选择") : QStringLiteral("班级选择"),
                                    shownNames(choices_), this);
    form_->pickList()->setToolTip(QStringLiteral("选择打印班级"));
    form_->okButton()->setToolTip(QStringLiteral("开始打印"));
    form_->quitButton()->setToolTip(QStringLiteral("退出返回"));
    form_->fill(this, [this] { confirm(); });
}

void ClassSelectionScreen::confirm() {
    const int chosen = form_->chosen();
    if (chosen < 0 || chosen >= static_cast<int>(choices_.size()))
        return;
    const CodeAndName& choice = choices_[static_cast<std::size_t>(chosen)];
    // A grade is selected by its code, a class by its name.
    if (by_ == By::Grade)
        selectGradeForPrint(folder(), choice.code);
    else
        selectClassForPrint(folder(), choice.name);
    // The work table has to be filled before this call, because the preview is given that table.
    previewReport(this, folder(), {layoutName_, tables::ClassSelection, {}, {}});
}

} // namespace tavrin
