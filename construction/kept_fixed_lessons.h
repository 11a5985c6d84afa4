#pragma once

namespace tavrin {

class ProgramFolder;

// Replaces the kept fixed lessons pckb3bak by a copy of every taken slot record of pckb3, which the next
// generation run writes back into the slot table before it places the rest.
void keepFixedLessons(ProgramFolder& folder);

} // namespace tavrin
