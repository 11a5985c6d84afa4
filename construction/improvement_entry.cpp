#include "improvement_entry.h"

#include "generation_messages.h"
#include "progress_screen.h"
#include "timetable_improvement.h"

#include "ui/message_box.h"
#include "ui/timetable_required.h"

#include "data/program_folder.h"
#include "dbf/gbk_text.h"

#include <QStringList>

#include <optional>

namespace tavrin {

namespace {

QString questionText() {
    return ui::joinLines(
        ui::joinLines(QStringLiteral("课表优化将重新安排每个班的课：每门课尽量分散到一周的不同日子，"
                                     "老师两节课之间的空堂尽量减少。"),
                      1,
                      QStringLiteral("固定课时（设置的和保留的固定课）原位不动；手工调整过的课也会被调动。")),
        2, QStringLiteral("是否优化课表？"));
}

QString figuresText(const ImprovementReport& report) {
    const TimetableFigures& before = report.before;
    const TimetableFigures& after = report.after;
    if (report.changed)
        return QStringLiteral("课表优化完成！同一天重复的课由 %1 节减为 %2 节；老师空堂由 %3 节减为 %4 节。")
            .arg(before.repeats)
            .arg(after.repeats)
            .arg(before.gaps)
            .arg(after.gaps);
    if (before.repeats == 0 && before.gaps == 0)
        return QStringLiteral("课表优化完成！课表已经符合要求：没有同一天重复的课，老师也没有空堂，"
                              "所以没有调动任何课。");
    return QStringLiteral(
               "课表优化完成！没有找到更好的安排，课表没有改动：同一天重复的课 %1 节，老师空堂 %2 节。")
        .arg(before.repeats)
        .arg(before.gaps);
}

// One line per class, "初一(1)班：体育、音乐", of the courses still repeated for the reason asked.
QStringList classLines(const std::vector<UnspreadCourse>& unspread, bool heldByFixedLessonsOrWeek) {
    QStringList lines;
    QString className;
    QStringList courses;
    const auto flush = [&] {
        if (!courses.isEmpty())
            lines << className + QStringLiteral("：") + courses.join(QStringLiteral("、"));
        courses.clear();
    };
    for (const UnspreadCourse& course : unspread) {
        if (course.heldByFixedLessonsOrWeek != heldByFixedLessonsOrWeek)
            continue;
        const QString name = toQString(course.className);
        if (name != className)
            flush();
        className = name;
        courses << toQString(course.course);
    }
    flush();
    return lines;
}

// The text followed by a heading and its class lines, when there are any.
QString withClassLines(const QString& text, const QString& heading, const QStringList& lines) {
    return lines.isEmpty() ? text : ui::joinLines(text, 2, ui::joinLines(heading, 1, namedItems(lines)));
}

// The notice: the figures before and after, then the courses that still meet twice on a day, those whose
// fixed lessons or week leave no other way first.
QString noticeText(const ImprovementReport& report) {
    return withClassLines(
        withClassLines(figuresText(report),
                       QStringLiteral("以下班级的课因固定课时或一周的课时所限，无法分散到不同的日子："),
                       classLines(report.unspread, true)),
        QStringLiteral("以下班级的课受任课老师在其他班的课所限，仍有同一天重复："),
        classLines(report.unspread, false));
}

} // namespace

void ki26(ui::EntryContext& context) {
    if (ui::refusedWithoutTimetable(context))
        return;
    if (ui::messageBox(questionText(), QStringLiteral("询问"), ui::StyleYesNoQuestionDefaultNo,
                       context.mainWindow) != ui::AnswerYes) {
        context.folder.closeAll();
        return;
    }
    std::optional<ImprovementReport> report;
    ProgressScreen progress(
        context.mainWindow, context.folder, QStringLiteral("ki26"), QStringLiteral("计算机正在优化课表!"),
        QStringLiteral("请 等 待......"),
        [&] {
            report = improveTimetable(context.folder, [&](int percent) { progress.showProgress(percent); });
        },
        ProgressScreen::Bar::With);
    progress.exec();
    // Without a report the work ended in the run-time error handler, which has said all there is to say.
    if (report)
        ui::messageBox(noticeText(*report), QStringLiteral("提示"), ui::StyleOkInformation,
                       context.mainWindow);
    context.folder.closeAll();
}

} // namespace tavrin
