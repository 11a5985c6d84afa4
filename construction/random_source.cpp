#include "random_source.h"

namespace tavrin {

RandomSource RandomSource::fromSystem() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
    return RandomSource(seed);
}

double RandomSource::next() {
    // The top 53 bits of the engine's output scaled by 2^-53: exact in a double and never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace tavrin
