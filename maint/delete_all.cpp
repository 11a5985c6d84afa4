#include "delete_all.h"

#include "data/program_folder.h"
#include "data/table.h"

namespace tavrin {

const std::vector<std::string>& tablesEmptiedByDeleteAll() {
    static const std::vector<std::string> names = {"pcjh",  "pcjsk", "pcjskc", "pckb1", "pckb2",
                                                   "pckb3", "pckb4", "pcmz",   "pj"};
    return names;
}

void deleteAllData(ProgramFolder& folder) {
    folder.closeAll();
    for (const std::string& name : tablesEmptiedByDeleteAll())
        folder.table(name).empty();
    folder.closeAll();
}

} // namespace tavrin
