#pragma once

#include <string>
#include <vector>

namespace tavrin {

class ProgramFolder;

// The tables that deleting all data empties, in the order they are emptied. The course catalogue, the
// kept fixed lessons, the help texts and the course teacher lists are not among them.
const std::vector<std::string>& tablesEmptiedByDeleteAll();

// Empties those tables: every record removed for good, the files and their fields kept.
void deleteAllData(ProgramFolder& folder);

} // namespace tavrin
