/*
 * Lets the user fill cells of the week with courses and has pinFixedLessons write them into the
 * tables. Control runs in steps: a range button fixes the range, a grade or class is picked where
 * the range needs one, the matching courses fill the course list, and clicks or keys in the grid
 * put the current course into a cell or blank it. Until the confirm button is pressed the entries
 * live only in the screen, once as strings in cells_ and once as grid text. Closing the screen
 * hands over to keepFixedLessons.
 */
#include "fixed_lessons_screen.h"

#include "fixed_lesson_courses.h"
#include "kept_fixed_lessons.h"
#include "refused_pins_text.h"

#include "ui/button_row.h"
#include "ui/field_label.h"
#include "ui/guard.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/pick_list.h"
#include "ui/week_grid_widget.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Keeps the order and length of the list, because chooseGradeOrClass uses the row picked in the
// drop-down as an index into the same vector.
QStringList namesOf(const std::vector<CodeAndName>& list) {
    QStringList names;
    for (const CodeAndName& each : list)
        names << toQString(each.name);
    return names;
}

ui::PickList* makePickList(const QString& objectName, QWidget* parent) {
    auto* list = new ui::PickList(parent);
    list->setObjectName(objectName);
    list->setShownLength(8);
    list->hide();
    return list;
}

QLabel* makeLabel(const QString& text, const QString& objectName, QWidget* buddy) {
    QLabel* label = ui::labelFor(buddy, text);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

} // namespace

FixedLessonsScreen::FixedLessonsScreen(QWidget* mainWindow, ProgramFolder& folder,
                                       std::vector<CodeAndName> grades, std::vector<CodeAndName> classes)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki22"), QStringLiteral("课表固定课时设置")),
      grades_(std::move(grades)), classes_(std::move(classes)) {
    auto* rangeRow = new QHBoxLayout;
    wholeSchoolOption_ = addRangeOption(QStringLiteral("全校"), QStringLiteral("wholeSchoolOption"),
                                        FixedLessonRange::Kind::WholeSchool);
    rangeRow->addWidget(wholeSchoolOption_);
    rangeRow->addWidget(addRangeOption(QStringLiteral("各年级"), QStringLiteral("gradeOption"),
                                       FixedLessonRange::Kind::Grade));
    rangeRow->addWidget(
        addRangeOption(QStringLiteral("各班"), QStringLiteral("classOption"), FixedLessonRange::Kind::Class));
    rangeRow->addSpacing(24);

    gradeList_ = makePickList(QStringLiteral("gradeList"), this);
    gradeList_->setItems(namesOf(grades_));
    // No row is current at first, so chosen_ keeps its empty code until the user picks one.
    gradeList_->setCurrentIndex(-1);
    gradeLabel_ = makeLabel(QStringLiteral("年级选择"), QStringLiteral("gradeLabel"), gradeList_);
    classList_ = makePickList(QStringLiteral("classList"), this);
    classList_->setItems(namesOf(classes_));
    classList_->setCurrentIndex(-1);
    classLabel_ = makeLabel(QStringLiteral("班级选择"), QStringLiteral("classLabel"), classList_);
    courseList_ = makePickList(QStringLiteral("courseList"), this);
    courseLabel_ = makeLabel(QStringLiteral("固定课时选择"), QStringLiteral("courseLabel"), courseList_);
    for (QWidget* widget : std::initializer_list<QWidget*>{gradeLabel_, gradeList_, classLabel_, classList_,
                                                           courseLabel_, courseList_})
        rangeRow->addWidget(widget);
    rangeRow->addStretch();

    weekGrid_ = new ui::WeekGridWidget(this);
    weekGrid_->setObjectName(QStringLiteral("weekGrid"));
    weekGrid_->setCellToolTip(QStringLiteral("左击(或回车)选定课时，右击(或空格)还原为空"));
    weekGrid_->setMinimumSize(640, 300);

    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    buttonRow->add(QStringLiteral("S确定"), QStringLiteral("okButton"), QStringLiteral("固定课时"),
                   [this] { fix(); });
    buttonRow->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), QStringLiteral("退出"),
                   [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rangeRow);
    layout->addWidget(weekGrid_, 1);
    layout->addLayout(buttonRow);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so code
    // can set up the lists without starting a course search.
    connect(gradeList_, &QComboBox::activated, this,
            ui::guarded([this](int index) { chooseGradeOrClass(grades_, index); }));
    connect(classList_, &QComboBox::activated, this,
            ui::guarded([this](int index) { chooseGradeOrClass(classes_, index); }));
    // The course is read at the moment of the click or key press, so changing the course list
    // affects later cells and leaves filled ones alone.
    const auto takeCourse = [this](int slot) { setCell(slot, chosenCourse()); };
    const auto emptyCell = [this](int slot) { setCell(slot, {}); };
    connect(weekGrid_, &ui::WeekGridWidget::leftClicked, this, takeCourse);
    connect(weekGrid_, &ui::WeekGridWidget::enterPressed, this, takeCourse);
    connect(weekGrid_, &ui::WeekGridWidget::rightClicked, this, emptyCell);
    connect(weekGrid_, &ui::WeekGridWidget::spacePressed, this, emptyCell);
}

QRadioButton* FixedLessonsScreen::addRangeOption(const QString& caption, const QString& objectName,
                                                 FixedLessonRange::Kind kind) {
    auto* option = new QRadioButton(caption, this);
    option->setObjectName(objectName);
    connect(option, &QRadioButton::clicked, this, ui::guarded([this, kind] { chooseRange(kind); }));
    rangeOptions_.push_back(option); // added in the order of the kinds
    return option;
}

void FixedLessonsScreen::chooseRange(FixedLessonRange::Kind kind) {
    // The chosen button stays enabled and can be clicked again. Without this return a second click
    // would hide the course list that a picked grade or class has brought up.
    if (rangeKind_)
        return;
    rangeKind_ = kind;
    // The range holds for the life of the screen: another range needs the screen opened anew.
    for (std::size_t i = 0; i < rangeOptions_.size(); ++i)
        rangeOptions_[i]->setEnabled(i == static_cast<std::size_t>(kind));
    const bool byGrade = kind == FixedLessonRange::Kind::Grade;
    const bool byClass = kind == FixedLessonRange::Kind::Class;
    gradeLabel_->setVisible(byGrade);
    gradeList_->setVisible(byGrade);
    classLabel_->setVisible(byClass);
    classList_->setVisible(byClass);
    if (kind == FixedLessonRange::Kind::WholeSchool) {
        showCourses(buildFixedLessonCourses(folder(), {kind, {}}));
        return;
    }
    // The courses depend on the grade or class, so their list stays hidden until one is picked.
    setCourseListShown(false);
    (byGrade ? gradeList_ : classList_)->setFocus();
}

void FixedLessonsScreen::chooseGradeOrClass(const std::vector<CodeAndName>& list, int index) {
    if (!rangeKind_ || index < 0 || index >= static_cast<int>(list.size()))
        return;
    // Cells filled earlier are kept when the pick changes; fix pins them all for the grade or
    // class picked last.
    chosen_ = list[static_cast<std::size_t>(index)];
    showCourses(buildFixedLessonCourses(folder(), {*rangeKind_, chosen_}));
}

void FixedLessonsScreen::showCourses(std::vector<std::string> courses) {
    // Read before courses_ is replaced, because chosenCourse looks the current row up in the old
    // list.
    const std::string wasChosen = chosenCourse();
    courses_ = std::move(courses);
    QStringList names;
    for (const std::string& course : courses_)
        names << toQString(course);
    courseList_->setItems(names);
    courseList_->selectText(toQString(wasChosen));
    // A class the plan does not hold has nothing to offer: the course drop-down stays down.
    setCourseListShown(!courses_.empty() || *rangeKind_ != FixedLessonRange::Kind::Class);
    // isVisibleTo tells whether the list would show within this screen, whether or not the screen
    // itself is on display yet.
    if (courseList_->isVisibleTo(this))
        courseList_->setFocus();
}

void FixedLessonsScreen::setCourseListShown(bool shown) {
    courseLabel_->setVisible(shown);
    courseList_->setVisible(shown);
}

std::string FixedLessonsScreen::chosenCourse() const {
    const int index = courseList_->currentIndex();
    // With the list hidden, no row current or the row out of bounds the answer is an empty string,
    // and a left click or Enter then blanks the cell.
    if (!courseList_->isVisibleTo(this) || index < 0 || index >= static_cast<int>(courses_.size()))
        return {};
    return courses_[static_cast<std::size_t>(index)];
}

void FixedLessonsScreen::setCell(int slot, const std::string& course) {
    if (slot < 1 || slot > SlotsPerWeek)
        return;
    // Slots count from 1 and the array from 0: slot 1 goes to index 0 and slot 49 to index 48. The
    // course is stored as given; only the grid text is trimmed.
    cells_[static_cast<std::size_t>(slot - 1)] = course;
    weekGrid_->setCellText(slot, toQString(trimRight(course)));
}

void FixedLessonsScreen::fix() {
    if (!rangeKind_) {
        ui::messageBox(ui::joinLines(QStringLiteral("错误！没有选择范围[全校]或[各年级]或[各班]！"), 2,
                                     QStringLiteral("请重新运行。")),
                       QStringLiteral("警告"), ui::StyleOkExclamation, this);
        wholeSchoolOption_->setFocus();
        return;
    }
    ui::showNotice(QStringLiteral("正在固定课时！"), this);
    // Where a grade or class range has no pick yet, chosen_ carries an empty code and nothing is
    // pinned.
    const PinOutcome outcome = pinFixedLessons(folder(), {*rangeKind_, chosen_}, cells_);
    // The pins a class did not get come with the completion, so that none goes missing unnoticed.
    QString text = rangeName() + QStringLiteral("课时固定已完成！");
    if (!outcome.refused.empty())
        text = ui::joinLines(
            text, 2, refusedPinsText(QStringLiteral("以下课时没有固定："), outcome.refused, classes_));
    ui::messageBox(text, QStringLiteral("提示"), ui::StyleOkInformation, this);
    // Reached only after pinFixedLessons has returned, so an exception leaves the entries
    // standing. Both copies are emptied together; a pin just made would otherwise be tried again
    // at the next confirmation and refused.
    cells_ = {};
    weekGrid_->clearCells();
}

QString FixedLessonsScreen::rangeName() const {
    if (rangeKind_ == FixedLessonRange::Kind::WholeSchool)
        return QStringLiteral("全校");
    return toQString(trim(chosen_.name));
}

void FixedLessonsScreen::done(int result) {
    // Runs on every close, even when nothing was pinned, and before the base class ends the
    // screen.
    ui::runGuarded([this] { keepFixedLessons(folder()); });
    ui::Screen::done(result);
}

} // namespace tavrin
