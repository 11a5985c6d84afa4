#pragma once

#include "tests/support/temp_folder.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavrin::test {

// Runs `work` in a child process that is killed (SIGKILL, as a power cut or the task manager would end it)
// just before its change to a file number `operation` (counted from 0: every create, write, truncate,
// flush, rename and removal of the table engine). True when the child was killed there; false when the
// work ended before it got that far. Anything else (a failure thrown, a crash) fails the test.
bool killedAtOperation(int operation, const std::function<void()>& work);
// The same, killed `delay` after the child was started, wherever the work is then (in the middle of a
// write as well as between two).
bool killedAfter(std::chrono::microseconds delay, const std::function<void()>& work);
// How long `work` takes in a child process that is not killed, from its start to its end.
std::chrono::microseconds timeInAChild(const std::function<void()>& work);

// Everything a program folder holds, read as the program reads it: the names of its files, the bytes of
// every index and memo file, and every record of every table (deletion mark and each field's text), so
// that two folders compare equal exactly when they hold the same tables. Reads the index files before any
// table is opened (opening rewrites a stale one).
std::string snapshotOfFolder(const QString& dir);

// What a kill at each moment of `work` leaves: the work is run on a fresh folder from `prepare` and killed
// before its first change to a file, then before its second, and so on until it ends unkilled; after each
// run the start-up recovery runs and the folder is compared with the folder before the work and after it
// (work run to its end). A folder that is neither fails the test. Counts the runs that left each.
struct KillOutcomes {
    int before = 0;
    int after = 0;
};
KillOutcomes killAtEveryOperation(const std::function<std::unique_ptr<TempFolder>()>& prepare,
                                  const std::function<void(ProgramFolder&)>& work);
// The same with `runs` kills at moments drawn at random (from `seed`) over the time the work takes.
KillOutcomes killAtRandomMoments(const std::function<std::unique_ptr<TempFolder>()>& prepare,
                                 const std::function<void(ProgramFolder&)>& work, int runs,
                                 std::uint64_t seed);

} // namespace tavrin::test
