#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class Table;

// The weekly periods and teachers of one class at a time, as the period plan screen edits them: the
// classes of pckb1 in class-code order, every change written into the class's record at once. Courses are
// numbered 0 ... 39 in code order (k01 ... k40); each has a periods field (its code) and a teacher field
// (its code and "0").
class PeriodPlan {
  public:
    // Starts on the class stored first.
    explicit PeriodPlan(Table& plan);

    std::size_t courseCount() const;
    // The current class's record; 0 when the plan holds no class (every read is then blank, every write
    // does nothing).
    int record() const;
    std::string classCode() const; // GBK as stored
    std::string className() const; // GBK as stored, trailing blanks included
    int periods(std::size_t course) const;
    std::string teacher(std::size_t course) const; // GBK as stored
    int total() const;
    // A course's teacher is chosen only while the class has periods of it.
    bool offersTeacher(std::size_t course) const { return periods(course) > 0; }

    void first();
    void previous(); // nothing on the first class
    void next();     // nothing on the last class
    void last();

    // A digit typed into a course's periods box: stored, then refreshed.
    void enterPeriods(std::size_t course, int periods);
    // The periods box left (or clicked): its value stored, the total set to the sum of the 40 periods, then
    // refreshed.
    void leavePeriods(std::size_t course, int periods);
    void chooseTeacher(std::size_t course, std::string_view gbkName);
    // The total typed by hand; it stands until a periods box is next left.
    void enterTotal(int total);
    // A course without periods keeps no teacher.
    void refresh();

    bool onFirstClass() const { return position_ == 0; }
    // The name of the class before this one in class-code order, as stored; empty on the first class.
    std::string previousClassName() const;
    // Copies every period, teacher and the total of the previous class into this one; the code and name
    // stay. Nothing on the first class.
    void copyFromPrevious();

  private:
    int recordAt(std::size_t position) const;
    void storeTotal(int total);

    Table& plan_;
    std::vector<int> classes_; // records in class-code order
    std::size_t position_ = 0;
};

} // namespace tavrin
