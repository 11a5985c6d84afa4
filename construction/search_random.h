#pragma once

#include <cstdint>

namespace tavrin {

// A small generator of its own for the searches over the timetable, so that a search takes the same steps
// on every machine and library: the same tables give the same timetable.
class SearchRandom {
  public:
    explicit SearchRandom(std::uint64_t seed) : state_(seed) {}
    // A number in [0, bound).
    int below(int bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }
    // A number in [0, 1).
    double fraction() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) * 0x1.0p-53;
    }

  private:
    std::uint64_t state_;
};

} // namespace tavrin
