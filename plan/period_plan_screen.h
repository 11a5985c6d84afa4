#pragma once

#include "period_plan.h"
#include "plan_preparation.h"

#include "ui/screen.h"

#include <vector>

class QLineEdit;

namespace tavrin {

class CoursePlanWidget;

// "课时计划安排及任课老师选入" (ki13): one class at a time with all 40 courses, each with its weekly periods
// and, while it has periods, its teacher from the course's teacher list; the weekly total; copying the
// previous class's plan; moving through the classes in class-code order. Every change goes into pckb1 at
// once.
class PeriodPlanScreen : public ui::Screen {
    Q_OBJECT
  public:
    PeriodPlanScreen(QWidget* mainWindow, ProgramFolder& folder, const PreparedPlan& prepared);
    ~PeriodPlanScreen() override;

    void done(int result) override;

  private:
    QWidget* makeCourseGroups(const PreparedPlan& prepared);
    QLayout* makeButtons();
    void act(void (PeriodPlan::*move)());
    void copyFromPrevious();
    // The periods box being edited is finished as leaving it would: an access key presses a button without
    // moving the focus, and the class must not be left with a total that no longer adds up.
    void finishEditing();
    // The refresh rule on the current class, then every control redisplayed from its record.
    void refreshScreen();

    PeriodPlan plan_;
    std::vector<CoursePlanWidget*> courses_;
    QLineEdit* classCodeBox_;
    QLineEdit* classNameBox_;
    QLineEdit* totalBox_;
};

} // namespace tavrin
