/*
 * Sorts the class plan before its screen is built, so that the screen opens on records already in
 * code order.
 */
#include "class_plan_entry.h"

#include "class_plan.h"
#include "class_plan_screen.h"

#include "data/program_folder.h"

namespace tavrin {

void ki11(ui::EntryContext& context) {
    context.folder.closeAll();
    sortClassPlan(context.folder);
    ClassPlanScreen screen(context.mainWindow, context.folder);
    screen.exec();
}

} // namespace tavrin
