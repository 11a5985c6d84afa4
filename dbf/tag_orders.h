#pragma once

#include "table_index.h"
#include "table_schema.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// The index tags of an open table and the order of each: its record numbers by key, built from the records
// when first asked for and then kept in step with every key write, append and rewrite. The records are the
// table's own, read where the table holds them.
class TagOrders {
  public:
    // Where the key of a tag stands: the listed field it orders by and that field's bytes in a record.
    struct Key {
        int field = -1;
        int offset = 0;
        int width = 0;
    };

    TagOrders() = default;
    // `records` (`count` records of `recordLength` bytes) belong to the table and outlive these orders.
    TagOrders(const std::string& records, const int& count, int recordLength, std::vector<IndexTag> tags,
              std::vector<Key> keys);

    const std::vector<IndexTag>& tags() const { return tags_; }
    bool empty() const { return tags_.empty(); }
    int field(int tag) const { return keys_[static_cast<std::size_t>(tag)].field; }
    table_index::KeyColumn keys(int tag) const;
    const std::vector<int>& order(int tag) const;

    // A key write: keyChanging() takes the record out of the orders of the field's tags, keyChanged() puts
    // it in again at the place of its new key.
    void keyChanging(int number, int field);
    void keyChanged(int number, int field);
    // Records from `first` to the end were appended.
    void recordsAppended(int first);
    // Every record was replaced (pack, empty).
    void recordsReplaced();

    // The index file that says the present orders.
    std::string indexFileContents() const;
    // Whether the orders changed since the index file was last written.
    bool stale() const { return stale_; }
    void markStale() { stale_ = true; }
    void markWritten() { stale_ = false; }

  private:
    std::vector<int>::iterator placeOf(std::size_t tag, int number);

    const std::string* records_ = nullptr;
    const int* count_ = nullptr;
    int recordLength_ = 0;
    std::vector<IndexTag> tags_;
    std::vector<Key> keys_;
    mutable std::vector<std::optional<std::vector<int>>> orders_; // per tag; built when first asked for
    bool stale_ = false;
};

} // namespace tavrin
