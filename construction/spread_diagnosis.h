#pragma once

#include <vector>

namespace tavrin {

class CompletionModel;

// Whether the held lessons and the slots of its week leave a class any way to meet the spread aim with
// every course of it, whatever the other classes do: each lesson that may move goes to a day on which its
// class has a usable slot that its teacher has free of held lessons. By class of an improvement's model.
// A class for which it is false cannot meet the aim; one for which it is true may still miss it where the
// teachers' other lessons stand in the way.
std::vector<bool> spreadPossibleByClass(const CompletionModel& model);

} // namespace tavrin
