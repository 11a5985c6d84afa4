#pragma once

#include <string>
#include <string_view>

namespace tavrin {

class ProgramFolder;

// A new name for the teacher of record `registerRecord` of the register pj, as it would be stored: the
// typed text kept as storedName() keeps a name in the 8 bytes every table holds for a teacher's name.
struct NewTeacherName {
    enum class Refusal {
        None,
        NothingChosen, // no register record is chosen
        EmptyName,     // nothing but blanks was typed
        NameTaken,     // another teacher of the register, or another teacher's timetable, bears it
    };
    Refusal refusal = Refusal::None;
    std::string oldName; // GBK, as the register holds it
    std::string newName; // GBK, trimmed and cut
};

// Tests a replacement before anything is written. Two teachers under one name would hide every clash
// between them from the hand swap and from the next generation, so a name that another teacher bears is
// refused; giving a teacher the name it already has is no clash.
NewTeacherName checkNewTeacherName(ProgramFolder& folder, int registerRecord, std::string_view typedName);

// Puts the new name in place of the old one, as one commit: in the register record, in every teacher
// field of the period plan pckb1 that equals the old name, in the teacher part of every class timetable
// cell whose teacher equals it (course kept) and in every teacher timetable record that bears it. Names
// compare exactly; a name that only begins with the old one is not it. A blank old name is the register
// record alone: no lesson is that teacher's. `name` must have passed checkNewTeacherName().
void replaceTeacher(ProgramFolder& folder, const NewTeacherName& name, int registerRecord);

} // namespace tavrin
