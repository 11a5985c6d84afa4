#pragma once

namespace tavrin {

class ProgramFolder;

// Keeps the fixed lessons for the next generation run, which writes them back into the slot table before it
// places the rest: pckb3bak becomes a copy of every taken slot record of pckb3, followed by the lessons kept
// before whose class and slot no taken record holds now (a lesson pinned since wins over a kept one there),
// written whole and put in place in one commit.
// Lessons kept at an earlier initialisation so survive pinning more; only the initialisation's question
// empties them.
void keepFixedLessons(ProgramFolder& folder);

} // namespace tavrin
