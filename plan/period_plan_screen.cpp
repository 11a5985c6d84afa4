/*
 * Builds the controls for one class and keeps them in step with a PeriodPlan. Each course widget's
 * signals carry its course number into a call on plan_, after which refreshScreen() reads the
 * whole record back, so the boxes show what was stored rather than what was typed. The copy and
 * move buttons first finish a periods box still being edited, because the plan acts on whichever
 * class is current. Edits of the total are stored without a redisplay.
 */
#include "period_plan_screen.h"

#include "course_plan_widget.h"

#include "ui/button_row.h"
#include "ui/dark_disabled_text.h"
#include "ui/field_label.h"
#include "ui/guard.h"
#include "ui/message_box.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Courses run down a column before the next one starts, so 40 courses fill four columns.
constexpr int CoursesPerGroup = 10;
constexpr int GroupSpacing = 18;

// Four courses that have no teacher of their own carry a warning in place of the usual tip.
QString periodsToolTip(const std::string& code) {
    if (code == "k15")
        return QStringLiteral("注意：输入了任课老师的才能参与自动排课。");
    if (code == "k29")
        return QStringLiteral("注意：是指“课外活动”，因没有任课老师，只能参与排固定课。");
    if (code == "k39")
        return QStringLiteral("注意：班会是活动，没有任课老师，只能参与排固定课。");
    if (code == "k40")
        return QStringLiteral("注意：是指“打扫卫生”的活动，只能参与排固定课。");
    return QStringLiteral("输入课时数");
}

QLineEdit* labelledBox(const QString& label, const QString& toolTip, const QString& objectName, int width,
                       QHBoxLayout* row, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setToolTip(toolTip);
    box->setFixedWidth(width);
    row->addWidget(ui::labelFor(box, label));
    row->addWidget(box);
    return box;
}

} // namespace

// plan_ has to exist before the body runs: makeCourseGroups() asks it for the course count and
// refreshScreen() reads the current class from it. It keeps a reference to the table, which must
// therefore outlive the screen.
PeriodPlanScreen::PeriodPlanScreen(QWidget* mainWindow, ProgramFolder& folder, const PreparedPlan& prepared)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki13"), QStringLiteral("课时计划安排及任课老师选入")),
      plan_(folder.table(tables::PeriodPlan)) {
    auto* classRow = new QHBoxLayout;
    classCodeBox_ = labelledBox(QStringLiteral("班级代码"), QStringLiteral("班级代码"),
                                QStringLiteral("classCodeBox"), 60, classRow, this);
    classRow->addSpacing(GroupSpacing);
    classNameBox_ = labelledBox(QStringLiteral("班级名称"), QStringLiteral("班级名称"),
                                QStringLiteral("classNameBox"), 110, classRow, this);
    // The class is shown, not edited; its text stays as dark as the rest so that it can be read.
    for (QLineEdit* box : {classCodeBox_, classNameBox_}) {
        ui::keepTextDarkWhenDisabled(box);
        box->setEnabled(false);
    }
    classRow->addStretch();
    totalBox_ = labelledBox(QStringLiteral("课时合计"), QStringLiteral("一周内课时总数"),
                            QStringLiteral("totalBox"), 36, classRow, this);
    totalBox_->setMaxLength(2);
    totalBox_->setAlignment(Qt::AlignCenter);
    // Digits only, at most two. An empty box is accepted as well, and toInt() then gives 0.
    totalBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), totalBox_));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(classRow);
    layout->addWidget(makeCourseGroups(prepared));
    layout->addLayout(makeButtons());

    // textEdited is sent for the user's typing but not for setText(), so refreshScreen() filling
    // the box does not write the total back. Each keystroke is stored: typing 35 stores 3, then
    // 35.
    connect(totalBox_, &QLineEdit::textEdited, this,
            ui::guarded([this](const QString& text) { plan_.enterTotal(text.toInt()); }));
    // Return moves the focus on as Tab would.
    connect(totalBox_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    refreshScreen();
    if (!courses_.empty())
        courses_.front()->focusPeriods();
}

// Members are destroyed before the QWidget base deletes the child widgets, so a signal sent during
// that deletion would find plan_ already gone. The connections are cut here, while everything
// still exists.
PeriodPlanScreen::~PeriodPlanScreen() {
    // A periods box that loses the focus while the screen goes must not reach the plan any more.
    for (CoursePlanWidget* course : courses_)
        course->disconnect(this);
}

QWidget* PeriodPlanScreen::makeCourseGroups(const PreparedPlan& prepared) {
    auto* groups = new QWidget(this);
    auto* grid = new QGridLayout(groups);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(GroupSpacing);
    grid->setVerticalSpacing(3);
    const std::size_t count = plan_.courseCount();
    // One heading for each column that has a first course: with 40 courses the columns start at 0,
    // 10, 20 and 30, and the loop stops at 40.
    for (std::size_t column = 0; column * CoursesPerGroup < count; ++column)
        grid->addWidget(CoursePlanWidget::headings(groups), 0, static_cast<int>(column));
    for (std::size_t course = 0; course < count; ++course) {
        const std::string& code = courseCodes().at(course);
        // Element 0 of the names is not a course of the plan, so course 0 (k01) takes element 1. A
        // name beyond the end of the list gives an empty caption.
        const std::string name = course + 1 < prepared.courseNames.size()
                                     ? std::string(trimRight(prepared.courseNames[course + 1]))
                                     : std::string();
        auto* widget = new CoursePlanWidget(
            QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())), toQString(name),
            periodsToolTip(code), courseTeachers(folder(), prepared, course), groups);
        // Row 0 holds the headings. Course 23 goes to row 1 + 3 = 4 in column 2.
        grid->addWidget(widget, 1 + static_cast<int>(course % CoursesPerGroup),
                        static_cast<int>(course / CoursesPerGroup));
        // The course number is captured by value, since the loop variable is gone by the time a
        // signal arrives. Typing stores the periods but leaves the total as it was.
        connect(widget, &CoursePlanWidget::periodsTyped, this, ui::guarded([this, course](int periods) {
                    plan_.enterPeriods(course, periods);
                    refreshScreen();
                }));
        // Leaving the box is what brings the total up to date, replacing one typed by hand.
        connect(widget, &CoursePlanWidget::periodsLeft, this, ui::guarded([this, course](int periods) {
                    plan_.leavePeriods(course, periods);
                    refreshScreen();
                }));
        connect(widget, &CoursePlanWidget::teacherChosen, this,
                ui::guarded([this, course](const std::string& name) {
                    plan_.chooseTeacher(course, name);
                    refreshScreen();
                }));
        courses_.push_back(widget);
    }
    return groups;
}

QLayout* PeriodPlanScreen::makeButtons() {
    auto* row = new ui::ButtonRow(this);
    row->add(QStringLiteral("复制"), QStringLiteral("copyButton"),
             QStringLiteral("如果学科及课时数与上一班相仿，可复制，然后进行修改"),
             [this] { copyFromPrevious(); });
    row->addStretch();
    row->add(QStringLiteral("T第一个"), QStringLiteral("firstButton"), QStringLiteral("第一个班级"),
             [this] { act(&PeriodPlan::first); });
    row->add(QStringLiteral("B上一个"), QStringLiteral("previousButton"), QStringLiteral("上一个班级"),
             [this] { act(&PeriodPlan::previous); });
    row->add(QStringLiteral("N下一个"), QStringLiteral("nextButton"), QStringLiteral("下一个班级"),
             [this] { act(&PeriodPlan::next); });
    row->add(QStringLiteral("E最后一个"), QStringLiteral("lastButton"), QStringLiteral("最后一个班级"),
             [this] { act(&PeriodPlan::last); });
    row->addStretch();
    row->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), QStringLiteral("退出返回"),
             [this] { reject(); });
    return row;
}

void PeriodPlanScreen::done(int result) {
    // Runs before the base class closes the screen. The quit button gets here too, through
    // reject(), so a value still being edited is stored on the way out.
    ui::runGuarded([this] { finishEditing(); });
    ui::Screen::done(result);
}

void PeriodPlanScreen::finishEditing() {
    // Only one box can have the focus, so at most one course is stored. An emptied box counts as 0
    // periods, which also takes away the course's teacher. With no periods box in use the total
    // stays untouched, even one typed by hand.
    for (std::size_t course = 0; course < courses_.size(); ++course)
        if (courses_[course]->editingPeriods())
            plan_.leavePeriods(course, courses_[course]->boxPeriods());
}

void PeriodPlanScreen::act(void (PeriodPlan::*move)()) {
    // Has to precede the move: afterwards record() is another class, and the edited periods would
    // be stored there.
    finishEditing();
    (plan_.*move)();
    refreshScreen();
}

void PeriodPlanScreen::copyFromPrevious() {
    // Done before the question, so that answering no still leaves this class with its edited
    // periods and a matching total.
    finishEditing();
    if (plan_.onFirstClass()) {
        ui::messageBox(QStringLiteral("复制无效！"), QStringLiteral("警告"), ui::StyleOkExclamation, this);
        // Needed although nothing was copied, as finishing the edit may have changed the total or
        // cleared a teacher.
        refreshScreen();
        return;
    }
    // The names go in as stored, blanks of their field included.
    const QString question =
        ui::joinLines(QStringLiteral("真的将") + toQString(plan_.previousClassName()) +
                          QStringLiteral("课时及任课老师数据"),
                      2, QStringLiteral("复制到") + toQString(plan_.className()) + QStringLiteral("吗？"));
    // A yes overwrites the periods, teachers and total of this class in the table at once; any
    // other answer copies nothing.
    if (ui::messageBox(question, QStringLiteral("警告"), ui::StyleYesNoQuestionDefaultNo, this) ==
        ui::AnswerYes)
        plan_.copyFromPrevious();
    refreshScreen();
}

void PeriodPlanScreen::refreshScreen() {
    // Comes first so that the controls show the record after teachers without periods are cleared.
    // Merely moving to a class can therefore write to its record.
    plan_.refresh();
    classCodeBox_->setText(toQString(trimRight(plan_.classCode())));
    classNameBox_->setText(toQString(trimRight(plan_.className())));
    totalBox_->setText(QString::number(plan_.total()));
    for (std::size_t course = 0; course < courses_.size(); ++course)
        courses_[course]->display(plan_.periods(course), plan_.offersTeacher(course), plan_.teacher(course));
}

} // namespace tavrin
