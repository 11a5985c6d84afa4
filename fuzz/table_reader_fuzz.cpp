// libFuzzer target for the table reader. Build with clang (see CMakeLists.txt here) and run, for example:
//     build-fuzz/fuzz/table_reader_fuzz -max_total_time=60 fuzz/corpus-work fuzz/corpus
#include "table_reader_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin::fuzz::readTable(data, size);
    return 0;
}
