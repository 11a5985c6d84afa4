#include "tag_orders.h"

#include <algorithm>

namespace tavrin {

TagOrders::TagOrders(const std::string& records, const int& count, int recordLength,
                     std::vector<IndexTag> tags, std::vector<Key> keys)
    : records_(&records), count_(&count), recordLength_(recordLength), tags_(std::move(tags)),
      keys_(std::move(keys)), orders_(tags_.size()) {}

table_index::KeyColumn TagOrders::keys(int tag) const {
    const Key& key = keys_[static_cast<std::size_t>(tag)];
    return {*records_, recordLength_, key.offset, key.width};
}

const std::vector<int>& TagOrders::order(int tag) const {
    auto& cached = orders_[static_cast<std::size_t>(tag)];
    if (!cached)
        cached = table_index::orderByKey(keys(tag), *count_);
    return *cached;
}

std::vector<int>::iterator TagOrders::placeOf(std::size_t tag, int number) {
    const table_index::KeyColumn k = keys(static_cast<int>(tag));
    auto& order = *orders_[tag];
    return std::lower_bound(order.begin(), order.end(), number, [&](int a, int b) { return k.before(a, b); });
}

// A cached order follows a key change in place (remove, then insert at its new place) rather than being
// sorted again: placement writes keys thousands of times between searches.
void TagOrders::keyChanging(int number, int field) {
    for (std::size_t tag = 0; tag < tags_.size(); ++tag) {
        if (keys_[tag].field != field)
            continue;
        stale_ = true;
        if (!orders_[tag])
            continue;
        const auto at = placeOf(tag, number);
        if (at != orders_[tag]->end() && *at == number)
            orders_[tag]->erase(at);
        else
            orders_[tag].reset(); // the order was not what it should be: sort it again when asked
    }
}

void TagOrders::keyChanged(int number, int field) {
    for (std::size_t tag = 0; tag < tags_.size(); ++tag)
        if (keys_[tag].field == field && orders_[tag])
            orders_[tag]->insert(placeOf(tag, number), number);
}

void TagOrders::recordsAppended(int first) {
    const int count = *count_;
    for (std::size_t tag = 0; tag < tags_.size(); ++tag) {
        if (!orders_[tag])
            continue;
        if (count - first >= 64) { // many at once (append from a table): sort again when asked
            orders_[tag].reset();
            continue;
        }
        for (int number = first; number <= count; ++number)
            orders_[tag]->insert(placeOf(tag, number), number);
    }
    if (!tags_.empty())
        stale_ = true;
}

void TagOrders::recordsReplaced() {
    for (auto& cached : orders_)
        cached.reset();
    stale_ = !tags_.empty();
}

std::string TagOrders::indexFileContents() const {
    std::vector<table_index::TagOrder> tagOrders;
    for (std::size_t tag = 0; tag < tags_.size(); ++tag)
        tagOrders.push_back({tags_[tag], table_index::keyHash(keys(static_cast<int>(tag)), *count_),
                             &order(static_cast<int>(tag))});
    return table_index::indexFileContents(*count_, tagOrders);
}

} // namespace tavrin
