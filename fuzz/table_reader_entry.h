#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrin::fuzz {

enum class ReadOutcome { Table, Failure };

// Reads fuzz input as a table: the bytes up to the mark "\0--memo--\0" are the ".dbf" file, the bytes after
// it (if any) its memo file (offered both as ".fpt" and as ".dbt"). Opens the table and reads every field of
// every record. Returns whether it was a table or the engine's Failure; anything else (a crash, another
// exception) is a bug that the fuzzer or the corpus test reports.
ReadOutcome readTable(const std::uint8_t* data, std::size_t size);

} // namespace tavrin::fuzz
