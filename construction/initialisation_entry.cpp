/*
 * Asks the user to confirm, runs initialiseTimetable() behind a progress screen and turns its
 * outcome into one message box. The work runs inside a closure that fills an optional outcome,
 * which is read only after the screen's exec() has returned. A second question, about the kept
 * fixed lessons, can come up during the work through a callback. Refusals are worded here from the
 * lists in the outcome, with long lists cut short.
 */
#include "initialisation_entry.h"

#include "initialisation.h"
#include "progress_screen.h"
#include "random_source.h"

#include "ui/message_box.h"

#include "data/program_folder.h"
#include "dbf/gbk_text.h"

#include <QStringList>

#include <optional>

namespace tavrin {

namespace {

// A refusal names at most this many places; more would not fit a message box.
constexpr int NamedAtMost = 10;

// A class without a name is shown by its code alone, so no stray blank follows it.
QString classText(const PlanClass& planClass) {
    const QString code = toQString(planClass.code);
    return planClass.name.empty() ? code : code + QLatin1Char(' ') + toQString(planClass.name);
}

QString listText(const QStringList& items) {
    QString text = items.mid(0, NamedAtMost).join(QStringLiteral("、"));
    // The number is that of the whole list, not of the places left out: 12 items give the first 10
    // and then "等12处", while exactly 10 are listed without it.
    if (items.size() > NamedAtMost)
        text += QStringLiteral("等%1处").arg(items.size());
    return text;
}

QString classesRefusalText(const QString& heading, const std::vector<PlanClass>& refused) {
    QStringList classes;
    for (const PlanClass& planClass : refused)
        classes << classText(planClass);
    return ui::joinLines(heading + listText(classes), 2,
                         QStringLiteral("请在“计划课时及任课老师选入”中改正后再初始化新课表。"));
}

// Expects one of the three refusals: whatever is not a weekly-total kind is worded as courses
// without a name, so a new kind needs its own branch here.
QString refusalText(const InitialisationOutcome& outcome) {
    // The 49 is written out in the text while the check compares with SlotsPerWeek, so the two
    // must change together.
    if (outcome.kind == InitialisationOutcome::Kind::WeeklyTotalAboveWeek)
        return classesRefusalText(QStringLiteral("以下班级的课时合计超过一周的49节，排不下："),
                                  outcome.classesAboveWeek);
    if (outcome.kind == InitialisationOutcome::Kind::WeeklyTotalBelowPeriods)
        return classesRefusalText(QStringLiteral("以下班级的课时合计少于各科课时之和，排不下："),
                                  outcome.classesBelowPeriods);
    QStringList courses;
    for (const NamelessCourse& course : outcome.namelessCourses)
        courses << classText(course.planClass) + QStringLiteral(" 的 ") + toQString(course.courseCode);
    return ui::joinLines(
        QStringLiteral("以下课程代码在课程库中没有课程名：") + listText(courses), 2,
        QStringLiteral("请在“开课科目更改”中为它起名，或在“计划课时及任课老师选入”中去掉它的课时，"
                       "再初始化新课表。"));
}

void showOutcome(const InitialisationOutcome& outcome, QWidget* parent) {
    switch (outcome.kind) {
    case InitialisationOutcome::Kind::Done:
        ui::messageBox(QStringLiteral("新课表初始化完成！"), QStringLiteral("提示"), ui::StyleOkExclamation,
                       parent);
        return;
    // Also reached when the plan has classes but no periods; the slot table has then been rebuilt
    // and the timetables emptied.
    case InitialisationOutcome::Kind::NoPlan:
        ui::messageBox(QStringLiteral("没有录入班级课时及任课老师计划！"), QStringLiteral("警告"),
                       ui::StyleOkExclamation, parent);
        return;
    case InitialisationOutcome::Kind::WeeklyTotalAboveWeek:
    case InitialisationOutcome::Kind::WeeklyTotalBelowPeriods:
    case InitialisationOutcome::Kind::CourseWithoutName:
        ui::messageBox(refusalText(outcome), QStringLiteral("警告"), ui::StyleOkExclamation, parent);
        return;
    }
}

} // namespace

void ki21(ui::EntryContext& context) {
    context.folder.closeAll();
    const QString question = ui::joinLines(QStringLiteral("新课表初始化将覆盖上次生成的课表！"), 2,
                                           QStringLiteral("是否初始化新课表？"));
    if (ui::messageBox(question, QStringLiteral("询问"), ui::StyleYesNoQuestionDefaultNo,
                       context.mainWindow) != ui::AnswerYes)
        return;

    RandomSource random = RandomSource::fromSystem();
    std::optional<InitialisationOutcome> outcome;
    // Asked in the middle of the work, over the progress screen that is showing then.
    QWidget* progressWindow = nullptr;
    // Holds the pointer by reference because the progress screen is created only after this
    // closure, which the work closure needs.
    const auto clearKeptFixedLessons = [&progressWindow] {
        return ui::messageBox(QStringLiteral("是否清除固定课时数据？"), QStringLiteral("警告"),
                              ui::StyleYesNoQuestionDefaultNo, progressWindow) == ui::AnswerYes;
    };
    ProgressScreen progress(context.mainWindow, context.folder, QStringLiteral("ki21"),
                            QStringLiteral("计算机正在初始化新课表!"), QStringLiteral("请 稍 等......"), [&] {
                                outcome = initialiseTimetable(context.folder, random, clearKeptFixedLessons);
                            });
    // Has to come before exec(), or the question would have no parent window.
    progressWindow = &progress;
    progress.exec();
    // Without an outcome the work ended in the run-time error handler, which has said all there is to say.
    if (outcome)
        showOutcome(*outcome, context.mainWindow);
    // Covers the run that ended without an outcome, where initialiseTimetable() did not get to its
    // own closing.
    context.folder.closeAll();
}

} // namespace tavrin
