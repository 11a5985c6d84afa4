// A copy of a table sorted by some of its fields.

#include "table_impl.h"

#include <algorithm>

namespace tavrin {

// Sorts record numbers instead of records, then copies the records out in that order with all
// their fields. The first name in byFields decides and a later one only breaks ties; with no names
// the copy keeps the stored order.
void Table::sortTo(const QString& targetDbfPath, const std::vector<std::string>& byFields) const {
    std::vector<int> keys;
    for (const std::string& name : byFields)
        keys.push_back(impl_->requireField(name));
    std::vector<int> numbers = impl_->storedOrder();
    std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
        for (int key : keys) {
            const dbf::Column& c = impl_->column(key);
            if (c.fieldType == FieldType::Numeric || c.fieldType == FieldType::Float) {
                // Numbers are compared by value, because a comparison of their bytes would put -3
                // before -5.
                const double x = impl_->number(a, key);
                const double y = impl_->number(b, key);
                if (x != y)
                    return x < y;
            } else if (c.fieldType == FieldType::Memo) {
                const int order = impl_->memoText(a, c).compare(impl_->memoText(b, c));
                if (order != 0)
                    return order < 0;
            } else {
                const int order = impl_->rawField(a, c).compare(impl_->rawField(b, c));
                if (order != 0)
                    return order < 0;
            }
        }
        // Equal in every key: neither goes first, and the stable sort keeps their stored order.
        return false;
    });
    writeNewTable(targetDbfPath, impl_->copyOf(impl_->allFields(), numbers), false);
}

} // namespace tavrin
