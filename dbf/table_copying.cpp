// Copies of a table's records into a new table: another file, or the contents a commit stages.

#include "table_impl.h"

namespace tavrin {

NewTable Table::Impl::copyOf(const std::vector<int>& fieldIndexes, const std::vector<int>& numbers) const {
    NewTable copy;
    for (int index : fieldIndexes)
        copy.fields.push_back(fields[static_cast<std::size_t>(index)]);
    for (FieldDef& field : copy.fields)
        if (field.type == FieldType::Memo)
            field.width = 10;
    const dbf::Layout target = dbf::buildLayout(copy.fields, 0);
    copy.records.reserve(numbers.size() * static_cast<std::size_t>(target.recordLength));
    for (int number : numbers) {
        copy.records += records[recordStart(number)];
        for (std::size_t k = 0; k < fieldIndexes.size(); ++k) {
            const dbf::Column& c = column(fieldIndexes[k]);
            const auto width = static_cast<std::size_t>(target.columns[k].width);
            if (c.fieldType == FieldType::Memo) {
                copy.records.append(width, ' ');
                copy.memoTexts.push_back(memoText(number, c));
            } else {
                // The written variant fixes the width of logical and date fields; an old file may hold
                // another, so the bytes are cut or filled to the new record's layout.
                const std::string_view bytes = rawField(number, c).substr(0, width);
                copy.records += bytes;
                copy.records.append(width - bytes.size(), ' ');
            }
        }
        ++copy.count;
    }
    return copy;
}

void Table::copyTo(const QString& targetDbfPath, const CopyOptions& options) const {
    std::vector<int> fieldIndexes;
    if (options.fieldNames.empty())
        fieldIndexes = impl_->allFields();
    else
        for (const std::string& name : options.fieldNames)
            fieldIndexes.push_back(impl_->requireField(name));
    std::vector<int> numbers;
    if (options.withRecords)
        for (int number : options.order.empty() ? impl_->storedOrder() : options.order)
            if (impl_->exists(number) && (!options.predicate || options.predicate(record(number))))
                numbers.push_back(number);
    writeNewTable(targetDbfPath, impl_->copyOf(fieldIndexes, numbers), false);
}

NewTable Table::contents() const {
    return impl_->copyOf(impl_->allFields(), impl_->storedOrder());
}

} // namespace tavrin
