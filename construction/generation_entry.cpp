/*
 * Runs the automatic generation of the timetable from the menu entry and tells the user how it
 * ended. ki23 first asks whether a run may start and shows the reason if not. Otherwise it runs
 * the generation as the work of a progress screen, which leaves its result in two local variables,
 * the outcome and the report. The helpers above it turn those into texts: kept lessons that found
 * no way back are added to the outcome, and a failed run gets a second notice with its diagnosis.
 * The folder's tables are closed before the check and again on every way out.
 */
#include "generation_entry.h"

#include "generation.h"
#include "generation_messages.h"
#include "grade_list.h"
#include "progress_screen.h"
#include "refused_pins_text.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "dbf/gbk_text.h"

#include <QStringList>

#include <optional>

namespace tavrin {

namespace {

QString nothingToPlaceText() {
    return ui::joinLines(QStringLiteral("课表已经生成或库中无数据！"), 2, askForInitialisationText());
}

void warn(const QString& text, QWidget* parent) {
    ui::messageBox(text, QStringLiteral("警告"), ui::StyleOkExclamation, parent);
}

void tell(const QString& text, QWidget* parent) {
    ui::messageBox(text, QStringLiteral("提示"), ui::StyleOkExclamation, parent);
}

// Shows why the run may not start; false when it may.
bool refused(GenerationRefusal refusal, QWidget* parent) {
    switch (refusal) {
    case GenerationRefusal::None:
        return false;
    case GenerationRefusal::NotInitialised:
        warn(QStringLiteral("没有初始化课表!"), parent);
        return true;
    case GenerationRefusal::FailedRunLeft:
        warn(wrongDataText(), parent);
        return true;
    case GenerationRefusal::AlreadyGenerated:
    case GenerationRefusal::NoFreeSlot:
        tell(nothingToPlaceText(), parent);
        return true;
    }
    // A value outside the cases above counts as refused, though without a notice.
    return true;
}

// Kept fixed lessons the run could not put back are named with the outcome: their periods were placed
// like any other, elsewhere in the week.
QString withKeptNotMerged(ProgramFolder& folder, const QString& outcome,
                          const std::vector<RefusedPin>& keptNotMerged) {
    if (keptNotMerged.empty())
        return outcome;
    // Looks up the classes through the folder, so ki23 calls this before its last closeAll.
    return ui::joinLines(outcome, 2,
                         refusedPinsText(QStringLiteral("以下保留的固定课时没有排入："), keptNotMerged,
                                         classesInCodeOrder(folder)));
}

QString classItem(const OverloadedClass& overloaded) {
    // A class without a name is shown by its code alone, otherwise the code follows in brackets:
    // 一(1)班（1101）.
    const QString named =
        overloaded.name.empty()
            ? toQString(overloaded.code)
            : toQString(overloaded.name) + QStringLiteral("（%1）").arg(toQString(overloaded.code));
    return QStringLiteral("%1：要排%2节课，可用的课时只有%3节。")
        .arg(named)
        .arg(overloaded.lessons)
        .arg(overloaded.usableSlots);
}

// An empty name stands for the lessons that have no teacher, which get a sentence of their own.
// The other two sentences differ in whether the teacher's fixed lessons take slots away.
QString teacherItem(const OverloadedTeacher& teacher) {
    if (teacher.name.empty())
        return QStringLiteral("没有任课老师的课：共%1节，它们不能排在同一节，所在班级可用的课时只有%2节。")
            .arg(teacher.lessons)
            .arg(teacher.slotsBesidesPins);
    if (teacher.slotsBesidesPins == teacher.classSlots)
        return QStringLiteral("%1老师：要排%2节课，所教班级可用的课时只有%3节。")
            .arg(toQString(teacher.name))
            .arg(teacher.lessons)
            .arg(teacher.classSlots);
    // With 30 class slots, 26 of them left besides the pins, the text names 30 available, 30 - 26
    // = 4 taken by fixed lessons and 26 remaining.
    return QStringLiteral("%1老师：要排%2节课，所教班级可用%3节，其中%4节是该老师固定课的时间，只剩%5节。")
        .arg(toQString(teacher.name))
        .arg(teacher.lessons)
        .arg(teacher.classSlots)
        .arg(teacher.classSlots - teacher.slotsBesidesPins)
        .arg(teacher.slotsBesidesPins);
}

// What the office can do after a failed run: mend the data the counting names, or initialise again.
QString diagnosisText(const PlacementDiagnosis& diagnosis) {
    // The counting found no contradiction in the data, so the advice is another initialisation and
    // run, not a correction.
    if (!diagnosis.provesImpossible())
        return ui::joinLines(QStringLiteral("老师们的课时排得太紧，程序没能排下全部课程。"), 2,
                             QStringLiteral("请重新初始化数据，再生成一次课表。"));
    // Classes go in before teachers, and namedItems cuts the list at eight: 5 classes and 6
    // teachers show as 5 classes, 3 teachers and a count of 3 more.
    QStringList items;
    for (const OverloadedClass& overloaded : diagnosis.classes)
        items << classItem(overloaded);
    for (const OverloadedTeacher& teacher : diagnosis.teachers)
        items << teacherItem(teacher);
    return ui::joinLines(ui::joinLines(QStringLiteral("以下数据使全部课程无法排下："), 1, namedItems(items)),
                         2, QStringLiteral("请在排课计划或固定课时中改正后，重新初始化新课表。"));
}

} // namespace

void ki23(ui::EntryContext& context) {
    context.folder.closeAll();
    if (refused(generationRefusal(context.folder), context.mainWindow)) {
        context.folder.closeAll();
        return;
    }
    // Stays empty unless generateTimetables returns, which keeps a broken-off run apart from one
    // that returned false. The work writes to placed and report by reference, so both are declared
    // ahead of the screen and read after exec.
    std::optional<bool> placed;
    GenerationReport report;
    ProgressScreen progress(context.mainWindow, context.folder, QStringLiteral("ki23"),
                            QStringLiteral("计算机正在生成新课表!"), QStringLiteral("请 等 待......"),
                            [&] { placed = generateTimetables(context.folder, &report); });
    progress.exec();
    // Without an outcome the work ended in the run-time error handler, which has said all there is to say.
    if (placed) {
        const QString outcome = *placed ? QStringLiteral("新课表自动生成完成！") : wrongDataText();
        const QString text = withKeptNotMerged(context.folder, outcome, report.keptNotMerged);
        if (*placed)
            tell(text, context.mainWindow);
        else {
            // A failed run shows two notices in turn: the warning with the kept lessons, then the
            // diagnosis.
            warn(text, context.mainWindow);
            tell(diagnosisText(report.diagnosis), context.mainWindow);
        }
    }
    context.folder.closeAll();
}

} // namespace tavrin
