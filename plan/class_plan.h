#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class ProgramFolder;
class Table;

// The class plan pcjh: one record per class, keyed by 全班级代码 (stage digit + the 3-byte 班级代码). The
// user chooses the stage and types the code; full code and class name are derived from these two.

// Puts pcjh into class-code order: the stored order afterwards is the 全班级代码 order (equal codes keep
// their order), the index fits the new file. The table is rewritten through a temporary copy, so a crash
// leaves either the old or the sorted table. Returns pcjh open again.
Table& sortClassPlan(ProgramFolder& folder);

// The records the class grid lists: 全班级代码 order, deleted records hidden.
std::vector<int> listedClasses(const Table& classPlan);

// The code as it stands once its cell is left: all blank -> "000"; one digit d -> d "00"; two digits
// d1 d2 -> d1 "0" d2; anything else unchanged. Always 3 bytes.
std::string normalisedClassCode(std::string_view code);

// Re-derives 全班级代码 and 班级名称 from 学段 and 班级代码; a record whose stage is none of 小学, 初中 and
// 高中 is left as it is.
void deriveClassKey(Table& classPlan, int record);

// The code cell left with the code as typed in it (3 positions, a blank where nothing was typed): the
// code is normalised and, when that changes the stored code, stored and key and name derived from it.
// A cell left as it was changes nothing, so that moving or tabbing through the rows never replaces a
// name typed by hand; a new class whose cell is left blank still gets "000" and its key and name.
void enterClassCode(Table& classPlan, int record, std::string_view typedCode);
// The cursor passing out of a code cell without its editor: the stored code taken as typed.
void leaveClassCode(Table& classPlan, int record);
// A click on a stage option: the stage is stored and the key and name derived (a name typed by hand
// gives way to the derived one).
void chooseStage(Table& classPlan, int record, std::string_view stageName);
// A name typed by hand, kept as storedName() keeps a name: ASCII and full-width blanks at both ends
// dropped, cut at a whole character to the field's width.
void enterClassName(Table& classPlan, int record, std::string_view typedName);

// What a change of a class's full code (by its stage or its class code) brings about, for the screen to
// tell at once while the change can still be undone: another class already bears the new code (every
// later step takes a code for one class), or the period plan typed under the old code will be dropped
// the next time the plan is prepared, as no other class keeps that code.
struct ClassKeyChange {
    bool duplicateKey = false;
    bool planDropped = false;
};
// `oldKey` is 全班级代码 of `record` before the change; `periodPlan` is pckb1.
ClassKeyChange classKeyChange(const Table& classPlan, const Table& periodPlan, int record,
                              std::string_view oldKey);

// A new class with an empty key and the given stage; returns its record number.
int appendClass(Table& classPlan, std::string_view stageName);

// Removes the records marked deleted from the file for good (nothing is rewritten when there are none).
void removeDeletedClasses(Table& classPlan);

} // namespace tavrin
