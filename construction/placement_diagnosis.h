#pragma once

#include <string>
#include <vector>

namespace tavrin {

class CompletionModel;
class Table;

// A class with more lessons to place than slot records that no lesson held before the run.
struct OverloadedClass {
    std::string code; // GBK, trailing blanks removed
    std::string name; // from the class plan; empty when the class is not in it
    int lessons = 0;
    int usableSlots = 0;
    bool operator==(const OverloadedClass&) const = default;
};

// A teacher (or the lessons without a teacher, which never share a slot number) with more lessons than
// slot numbers left: those at which one of the teacher's classes has a usable slot (classSlots), less
// those the teacher's own pinned or kept lessons take (slotsBesidesPins).
struct OverloadedTeacher {
    std::string name; // GBK, trailing blanks removed; empty for the lessons without a teacher
    int lessons = 0;
    int classSlots = 0;
    int slotsBesidesPins = 0;
    bool operator==(const OverloadedTeacher&) const = default;
};

// What the data make impossible, where it can be shown by counting; both empty when the loads only proved
// too tight for the placement.
struct PlacementDiagnosis {
    std::vector<OverloadedClass> classes;    // in slot-table order
    std::vector<OverloadedTeacher> teachers; // in load-list order
    bool provesImpossible() const { return !classes.empty() || !teachers.empty(); }
    bool operator==(const PlacementDiagnosis&) const = default;
};

PlacementDiagnosis diagnosePlacement(const CompletionModel& model);

// Fills in the class names from the class plan pcjh (the first record of each class code).
void nameClasses(PlacementDiagnosis& diagnosis, const Table& classPlan);

} // namespace tavrin
