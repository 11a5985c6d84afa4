// Records in the order of an index tag: the whole order, the first that satisfies a predicate, the first
// with a key.

#include "gbk_text.h"
#include "table_impl.h"

#include <algorithm>

namespace tavrin {

std::vector<int> Table::order(std::string_view tag) const {
    if (tag.empty())
        return impl_->storedOrder();
    return impl_->index.order(impl_->requireTag(tag));
}

int Table::locate(const RecordPredicate& predicate, std::string_view tag) const {
    if (tag.empty()) {
        for (int number = 1; number <= impl_->count; ++number)
            if (!predicate || predicate(record(number)))
                return number;
        return 0;
    }
    // A copy: the predicate may write keys, which moves records in the cached order.
    const std::vector<int> order = impl_->index.order(impl_->requireTag(tag));
    for (int number : order)
        if (!predicate || predicate(record(number)))
            return number;
    return 0;
}

int Table::seek(std::string_view tag, std::string_view gbkKey) const {
    const int tagIndex = impl_->requireTag(tag);
    const dbf::Column& c = impl_->column(impl_->index.field(tagIndex));
    const bool numeric = c.fieldType == FieldType::Numeric || c.fieldType == FieldType::Float;
    const std::string_view wanted = numeric ? trim(gbkKey) : trimRight(gbkKey);
    if (wanted.size() > static_cast<std::size_t>(c.width))
        return 0;
    const std::string padding(static_cast<std::size_t>(c.width) - wanted.size(), ' ');
    const std::string key = numeric ? padding + std::string(wanted) : std::string(wanted) + padding;
    const table_index::KeyColumn keys = impl_->index.keys(tagIndex);
    const std::vector<int>& order = impl_->index.order(tagIndex);
    const auto at = std::lower_bound(order.begin(), order.end(), key,
                                     [&](int number, const std::string& k) { return keys.key(number) < k; });
    return at != order.end() && keys.key(*at) == key ? *at : 0;
}

} // namespace tavrin
