#pragma once

#include <cstdint>
#include <functional>

namespace tavrin {

class CompletionModel;

// Moves the units of an improvement's model within their classes, so that first every course meets on as
// many days as it can and on none too often, and then the teachers have as few free periods between their
// lessons as the search finds. Every move keeps the clash rule by construction: the lessons of an
// alternating chain of two times (a lesson of a class moves to the other time, the lesson of the class or
// of the teacher standing there moves back, and so on) change times together, and a chain that would
// reach a held lesson or a slot the class has no record for is not taken. So every class keeps its lessons,
// no teacher gets a second lesson at a time and no held lesson moves.
//
// The search is a simulated annealing over a number of chains that grows with the school, ending early
// once nothing is left to mend; `seed` fixes its steps, so the same model and seed give the same timetable.
// Returns true when it found a timetable better by its aims (the units' times are then the new ones);
// otherwise every unit is left where it was. `progress`, when given, is told now and then how far the
// search is, from 0 to 100.
bool improveLessons(CompletionModel& model, std::uint64_t seed, const std::function<void(int)>& progress);

} // namespace tavrin
