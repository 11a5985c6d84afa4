/*
 * Runs the venue query as a modal screen once the check for a timetable has passed, handing it the
 * course names read from the catalogue beforehand.
 */
#include "venue_query_entry.h"

#include "venue_query.h"
#include "venue_query_screen.h"

#include "ui/timetable_required.h"

#include "data/program_folder.h"
#include "data/table_names.h"

namespace tavrin {

void ki31(ui::EntryContext& context) {
    if (ui::refusedWithoutTimetable(context))
        return;
    ProgramFolder& folder = context.folder;
    VenueQueryScreen screen(context.mainWindow, folder,
                            venueQueryCourses(folder.table(tables::CourseCatalogue)));
    screen.exec();
}

} // namespace tavrin
