/*
 * Prepares the plan first and opens the screen only when that yields a result, which stays alive
 * here until exec() returns; otherwise it warns and leaves.
 */
#include "period_plan_entry.h"

#include "period_plan_screen.h"
#include "plan_preparation.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

namespace tavrin {

void ki13(ui::EntryContext& context) {
    const std::optional<PreparedPlan> prepared = preparePlan(context.folder);
    if (!prepared) {
        ui::messageBox(QStringLiteral("没有录入开班计划！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       context.mainWindow);
        return;
    }
    PeriodPlanScreen screen(context.mainWindow, context.folder, *prepared);
    screen.exec();
}

} // namespace tavrin
