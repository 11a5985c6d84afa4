#include "kept_fixed_lessons.h"

#include "data/gbk_text.h"
#include "data/program_folder.h"

namespace tavrin {

void keepFixedLessons(ProgramFolder& folder) {
    const Table& slotTable = folder.table("pckb3");
    Table::CopyOptions taken;
    taken.predicate = [](const Record& record) { return textEqual(record.text("w"), "*"); };
    folder.copy(slotTable, "pckb3bak", taken);
}

} // namespace tavrin
