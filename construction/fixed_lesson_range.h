#pragma once

#include <string>

namespace tavrin {

// A class or a grade as the fixed-lessons screen offers it: its code (4-byte class code, or 2-byte grade
// code) and its name, GBK as stored.
struct CodeAndName {
    std::string code;
    std::string name;
    bool operator==(const CodeAndName&) const = default;
};

// The classes a pin is made for: the whole school, every class of one grade, or one class. For a grade or
// a class, `chosen` is what the drop-down holds; an empty code means nothing is chosen yet, and then nothing
// is pinned.
struct FixedLessonRange {
    enum class Kind { WholeSchool, Grade, Class };
    Kind kind = Kind::WholeSchool;
    CodeAndName chosen;
};

} // namespace tavrin
