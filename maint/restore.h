#pragma once

namespace tavrin {

class CheckedBackupSet;
class ProgramFolder;

// Puts the eight tables of a checked backup set in place of the program folder's: every record as backed
// up (deletion marks too), the fields as the backup holds them, and an index file built from the restored
// records for every tag the catalogue gives the table (the slot table's too, whose backup is the table
// file alone, and whatever an older installation's index files said). Tables outside the set keep their
// contents.
void replaceTablesFromBackup(ProgramFolder& folder, const CheckedBackupSet& backup);

} // namespace tavrin
