#pragma once

#include <cstdint>
#include <random>

namespace tavrin {

// The uniform random numbers over [0, 1) that give each class its random slot order. A fixed seed gives the
// same sequence on every machine (tests and benchmarks rely on that); the program seeds from the system so
// that every initialisation gives a new order.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    static RandomSource fromSystem();

    // The next number in [0, 1), with 53 random bits.
    double next();

  private:
    std::mt19937_64 engine_;
};

} // namespace tavrin
