#pragma once

#include <cstddef>
#include <vector>

namespace tavrin {

// A number for every row (a class, a teacher, a lesson) and time, as the searches over the timetable keep
// what stands where.
class TimeGrid {
  public:
    TimeGrid(std::size_t rows, std::size_t times, int value) : times_(times), cells_(rows * times, value) {}
    int& operator()(int row, int time) {
        return cells_[static_cast<std::size_t>(row) * times_ + static_cast<std::size_t>(time)];
    }

  private:
    std::size_t times_;
    std::vector<int> cells_;
};

} // namespace tavrin
