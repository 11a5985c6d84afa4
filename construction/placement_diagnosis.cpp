/*
 * Compares lesson counts with the slots left for them, to find loads that no arrangement could
 * place. diagnosePlacement only reads the model, and completePlacement skips its search when
 * either list gets an entry. Empty lists prove nothing, since each class and teacher is counted
 * alone. Class names stay empty until nameClasses looks them up by code in the class plan.
 */
#include "placement_diagnosis.h"

#include "completion_model.h"
#include "table_rows.h"

#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <algorithm>

namespace tavrin {

PlacementDiagnosis diagnosePlacement(const CompletionModel& model) {
    PlacementDiagnosis diagnosis;
    for (const CompletionModel::ClassSlots& one : model.classes())
        if (one.lessons > one.usable)
            diagnosis.classes.push_back({std::string(trimRight(one.code)), {}, one.lessons, one.usable});

    // Each class is listed once per teacher, however many lessons they share.
    std::vector<std::vector<int>> classesOfTeacher(model.teachers().size());
    for (const CompletionModel::Unit& unit : model.units()) {
        std::vector<int>& classes = classesOfTeacher[static_cast<std::size_t>(unit.teacher)];
        if (std::find(classes.begin(), classes.end(), unit.classIndex) == classes.end())
            classes.push_back(unit.classIndex);
    }
    for (std::size_t teacher = 0; teacher < model.teachers().size(); ++teacher) {
        const CompletionModel::Teacher& one = model.teachers()[teacher];
        int classSlots = 0;
        int besidesPins = 0;
        for (int time = 0; time < model.timeCount(); ++time) {
            const std::vector<int>& classes = classesOfTeacher[teacher];
            // A slot number counts once even if several classes offer it, because the teacher can
            // use it for one lesson only. With classes usable at {0,1,2} and {2,3}, classSlots is
            // 4; a pin at 2 leaves besidesPins at 3, so four lessons are reported and three are
            // not.
            if (std::none_of(classes.begin(), classes.end(),
                             [&](int classIndex) { return model.usable(classIndex, time); }))
                continue;
            ++classSlots;
            if (model.allowed(static_cast<int>(teacher), time))
                ++besidesPins;
        }
        if (one.lessons > besidesPins)
            diagnosis.teachers.push_back(
                {std::string(trimRight(one.name)), one.lessons, classSlots, besidesPins});
    }
    return diagnosis;
}

void nameClasses(PlacementDiagnosis& diagnosis, const Table& classPlan) {
    const int codeField = requiredField(classPlan, fields::ClassCode);
    const int nameField = requiredField(classPlan, fields::ClassName);
    // Record numbers start at 1; a code without a match keeps its empty name.
    for (OverloadedClass& overloaded : diagnosis.classes)
        for (int number = 1; number <= classPlan.recordCount(); ++number)
            if (textEqual(classPlan.text(number, codeField), overloaded.code)) {
                overloaded.name = std::string(trimRight(classPlan.text(number, nameField)));
                break;
            }
}

} // namespace tavrin
