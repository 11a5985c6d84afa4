#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace tavrin::ui {
class PickList;
}

namespace tavrin {

// One course of the period plan screen: its caption, a one-digit periods box and the drop-down of the
// teachers who teach it. The screen holds one per course, in four column groups under the headings that
// headings() makes at the same widths.
class CoursePlanWidget : public QWidget {
    Q_OBJECT
  public:
    // `code` names the child widgets ("k01PeriodsBox", "k01TeacherList"); `teachers` are the GBK names the
    // course's teacher list holds, in stored order.
    CoursePlanWidget(const QString& code, const QString& caption, const QString& periodsToolTip,
                     std::vector<std::string> teachers, QWidget* parent = nullptr);

    // "学科", "课时", "任课老师" over a column group.
    static QWidget* headings(QWidget* parent);

    // Shows a class's periods and stored teacher; the drop-down only while `teacherShown`. A stored name
    // the course's list no longer holds is shown as the current choice all the same.
    void display(int periods, bool teacherShown, const std::string& storedTeacher);
    // The cursor into the periods box.
    void focusPeriods();
    // Whether the periods box is being edited (has the focus), and what it holds (nothing is 0).
    bool editingPeriods() const;
    int boxPeriods() const;

  signals:
    void periodsTyped(int periods);
    // The periods box left or clicked, with what it holds (nothing is 0).
    void periodsLeft(int periods);
    void teacherChosen(const std::string& gbkName);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chooseItem(int index);

    std::vector<std::string> teachers_;
    QLabel* caption_;
    QLineEdit* periodsBox_;
    ui::PickList* teacherList_;
};

} // namespace tavrin
