#pragma once

#include "fixed_lesson_range.h"
#include "fixed_lessons.h"

#include "ui/screen.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QRadioButton;

namespace tavrin::ui {
class PickList;
class WeekGridWidget;
} // namespace tavrin::ui

namespace tavrin {

// "课表固定课时设置" (ki22): the user picks a range (the whole school, a grade or a class, fixed once
// chosen), a course that every class of the range is taught, puts it into cells of the week and confirms; the
// pins go into the slot table. Closing it, by any way, keeps every taken slot for the next generation run.
class FixedLessonsScreen : public ui::Screen {
    Q_OBJECT
  public:
    FixedLessonsScreen(QWidget* mainWindow, ProgramFolder& folder, std::vector<CodeAndName> grades,
                       std::vector<CodeAndName> classes);

    void done(int result) override;

  private:
    QRadioButton* addRangeOption(const QString& caption, const QString& objectName,
                                 FixedLessonRange::Kind kind);
    void chooseRange(FixedLessonRange::Kind kind);
    void chooseGradeOrClass(const std::vector<CodeAndName>& list, int index);
    void showCourses(std::vector<std::string> courses);
    void setCourseListShown(bool shown);
    std::string chosenCourse() const;
    void setCell(int slot, const std::string& course);
    void fix();
    QString rangeName() const;

    std::vector<CodeAndName> grades_;
    std::vector<CodeAndName> classes_;
    std::optional<FixedLessonRange::Kind> rangeKind_;
    CodeAndName chosen_; // the grade or class of the drop-down; empty code until one is chosen
    std::vector<std::string> courses_;
    FixedLessonCells cells_;

    std::vector<QRadioButton*> rangeOptions_;
    QRadioButton* wholeSchoolOption_;
    QLabel* gradeLabel_;
    ui::PickList* gradeList_;
    QLabel* classLabel_;
    ui::PickList* classList_;
    QLabel* courseLabel_;
    ui::PickList* courseList_;
    ui::WeekGridWidget* weekGrid_;
};

} // namespace tavrin
