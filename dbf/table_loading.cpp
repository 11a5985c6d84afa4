// Loading: a table file read into memory, its header, fields, records and memo texts, and its tags checked
// against its fields.

#include "failure.h"
#include "table_impl.h"
#include "table_paths.h"

#include <limits>

namespace tavrin {

std::unique_ptr<Table::Impl> Table::Impl::load(const QString& path, native::File file,
                                               std::vector<IndexTag> tags, bool staged) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->staged = staged;
    std::string bytes;
    if (!file.readAll(bytes))
        throw Failure(FailureKind::DamagedFile, "cannot read the table file " + displayPath(path));
    try {
        impl->layout = dbf::parseLayout(bytes);
    } catch (const Failure& failure) {
        throw Failure(failure.kind(), std::string(failure.what()) + ": " + displayPath(path));
    }
    dbf::Layout& layout = impl->layout;
    if (layout.recordCount > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw Failure(FailureKind::DamagedFile, "record count out of range: " + displayPath(path));
    if (layout.wholeRecords > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw Failure(FailureKind::DamagedFile, "record count out of range: " + displayPath(path));
    // Records that stand whole past the count are kept; only a torn record at the end is left out.
    impl->count = static_cast<int>(layout.wholeRecords);
    impl->records =
        bytes.substr(static_cast<std::size_t>(layout.headerLength),
                     static_cast<std::size_t>(impl->count) * static_cast<std::size_t>(layout.recordLength));
    std::string().swap(bytes);

    impl->blankRecord.assign(1, dbf::liveMark);
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const dbf::Column& column = layout.columns[i];
        impl->blankRecord.append(static_cast<std::size_t>(column.width), dbf::blankByte(column));
        if (column.hidden)
            continue;
        const int index = static_cast<int>(impl->fields.size());
        impl->fields.push_back({column.name, column.fieldType, column.width,
                                column.fieldType == FieldType::Numeric || column.fieldType == FieldType::Float
                                    ? column.decimals
                                    : 0});
        impl->columnOfField.push_back(static_cast<int>(i));
        impl->fieldByUpperName.emplace(upperName(column.name), index);
    }

    if (layout.memoColumns > 0) {
        // The memo file the header's variant calls for; an installation may hold the other kind instead.
        dbf::MemoKind kind = layout.memoKind;
        QString memoPath =
            companionPath(path, kind == dbf::MemoKind::Fpt ? QStringLiteral("fpt") : QStringLiteral("dbt"));
        const QString otherPath =
            companionPath(path, kind == dbf::MemoKind::Fpt ? QStringLiteral("dbt") : QStringLiteral("fpt"));
        if (!native::exists(memoPath) && native::exists(otherPath)) {
            memoPath = otherPath;
            kind = kind == dbf::MemoKind::Fpt ? dbf::MemoKind::Dbt : dbf::MemoKind::Fpt;
            layout.memoKind = kind;
        }
        impl->memo = MemoFile::load(memoPath, kind, layout.dbaseFourMemo);
        impl->memoTexts.resize(static_cast<std::size_t>(impl->count) *
                               static_cast<std::size_t>(layout.memoColumns));
        for (int number = 1; number <= impl->count; ++number)
            for (const dbf::Column& column : layout.columns) {
                if (column.memoSlot < 0)
                    continue;
                bool valid = true;
                const std::uint32_t block =
                    dbf::parseMemoPointer(column, impl->rawField(number, column), valid);
                if (!valid)
                    throw Failure(FailureKind::DamagedFile,
                                  "a memo block pointer is not a number in record " + std::to_string(number) +
                                      ": " + displayPath(path));
                impl->memoText(number, column) = impl->memo.text(block);
            }
        impl->memo.releaseBytes();
    }

    // The tags are what the program's readers rely on; a file without the field one is built on cannot be
    // the table they want, however whole its records are.
    std::vector<TagOrders::Key> keys;
    for (const IndexTag& tag : tags) {
        const int field = impl->findField(tag.field);
        if (field < 0)
            throw Failure(FailureKind::DamagedFile, "the table lacks the field " + tag.field +
                                                        " of its index tag " + tag.name + ": " +
                                                        displayPath(path));
        const dbf::Column& column = impl->column(field);
        keys.push_back({field, column.offset, column.width});
    }
    impl->index =
        TagOrders(impl->records, impl->count, layout.recordLength, std::move(tags), std::move(keys));
    impl->file = std::move(file);
    if (layout.wholeRecords != layout.recordCount) {
        // The count is put right on the disk at once, so that no rewrite can go by the lower one.
        dbf::setRecordCount(layout.header, layout.wholeRecords);
        layout.recordCount = layout.wholeRecords;
        impl->writeAt(4, std::string_view(layout.header).substr(4, 4));
    }
    impl->writeIndexFile();
    return impl;
}

} // namespace tavrin
