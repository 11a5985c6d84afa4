#include "delete_all.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/table.h"
#include "dbf/table_set_commit.h"

namespace tavrin {

const std::vector<std::string>& tablesEmptiedByDeleteAll() {
    static const std::vector<std::string> names = {
        tables::ClassPlan,  tables::TeacherTimetables, tables::TeacherWeekView,
        tables::PeriodPlan, tables::ClassTimetables,   tables::SlotTable,
        tables::LoadList,   tables::BusyList,          tables::TeacherRegister};
    return names;
}

void deleteAllData(ProgramFolder& folder) {
    folder.closeAll();
    // One commit: a crash leaves every table emptied or none. Each keeps its own fields and tags.
    TableSetCommit commit(folder);
    for (const std::string& name : tablesEmptiedByDeleteAll())
        commit.stage(name, folder.table(name).schema());
    commit.commit();
    folder.closeAll();
}

} // namespace tavrin
