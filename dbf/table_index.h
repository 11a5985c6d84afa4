#pragma once

#include "table_schema.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Index orders and the ".cdx" file beside an indexed table.
//
// The order of a tag is always derived from the records (record numbers ascending by the key bytes,
// unsigned, equal keys in stored order, which is the same as ascending by key and then record number). The
// ".cdx" file is the engine's own text format and only records what the orders are:
//
//     TAVRIN-INDEX 1
//     records <count>
//     tag <name> <field> <hash of the keys in stored order, 16 hex digits>
//     <record numbers of the order, separated by blanks>
//     ...            (one tag line and one order line per tag)
//     end
//
// Names are UTF-8. A file that does not say exactly this for the table's records and tags (missing, stale,
// another program's index) is rewritten. The hash lets another reader see at once whether the file still
// belongs to the records.
namespace tavrin::table_index {

// The keys of a table: `count` records of `recordLength` bytes, the key at `offset` with `width` bytes.
struct KeyColumn {
    std::string_view records;
    int recordLength = 0;
    int offset = 0;
    int width = 0;

    std::string_view key(int number) const {
        return records.substr(static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(recordLength) +
                                  static_cast<std::size_t>(offset),
                              static_cast<std::size_t>(width));
    }
    // Strict order of (key, record number): the order of a tag.
    bool before(int a, int b) const {
        const int c = key(a).compare(key(b));
        return c < 0 || (c == 0 && a < b);
    }
};

std::vector<int> orderByKey(const KeyColumn& keys, int count);
std::uint64_t keyHash(const KeyColumn& keys, int count);

struct TagOrder {
    IndexTag tag;
    std::uint64_t hash = 0;
    const std::vector<int>* order = nullptr;
};

std::string indexFileContents(int count, const std::vector<TagOrder>& tags);
// Rewrites the file (atomically) unless it holds exactly `contents`.
void refreshIndexFile(const QString& path, const std::string& contents);

// What a file offered as the index of a table with `tags` is, whatever records the table holds: a whole
// index file of ours naming exactly those tags; another program's index (which is never read: the orders
// are derived from the records); or neither, an empty file or one of ours that is torn or names other tags.
enum class IndexFileKind { Own, Foreign, Unusable };
IndexFileKind classifyIndexFile(std::string_view contents, const std::vector<IndexTag>& tags);

} // namespace tavrin::table_index
