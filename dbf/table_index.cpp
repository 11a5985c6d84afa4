/*
 * Derives a tag's order and key hash from records held in memory, lays both out as the text of the
 * index file, and writes that text when the disk holds something else. Data runs one way, from
 * records to file: classifyIndexFile checks the frame and tag names of offered contents but takes
 * no order from them. The functions keep no state between calls.
 */
#include "table_index.h"

#include "atomic_file.h"
#include "failure.h"
#include "native_file.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>

namespace tavrin::table_index {

namespace {

constexpr std::string_view magicLine = "TAVRIN-INDEX 1\n";

} // namespace

std::vector<int> orderByKey(const KeyColumn& keys, int count) {
    // A count of zero or below gives an empty order.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 1);
    // string_view::compare is memcmp: unsigned bytes. Stable, so equal keys keep stored order. Tables
    // written in key order (the slot table after a generation) need no sort at all.
    const auto byKey = [&](int a, int b) { return keys.key(a) < keys.key(b); };
    if (!std::is_sorted(order.begin(), order.end(), byKey))
        std::stable_sort(order.begin(), order.end(), byKey);
    return order;
}

// Keys are hashed in stored order, without separators since all have the same width; no records
// give the starting value.
std::uint64_t keyHash(const KeyColumn& keys, int count) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (int number = 1; number <= count; ++number)
        for (char byte : keys.key(number)) {
            // Where char is signed, a byte such as 0xB0 would be sign-extended without the cast
            // and flip the upper bits of the hash.
            hash ^= static_cast<unsigned char>(byte);
            hash *= 1099511628211ull;
        }
    return hash;
}

std::string indexFileContents(int count, const std::vector<TagOrder>& tags) {
    std::string contents(magicLine);
    contents += "records " + std::to_string(count) + "\n";
    for (const TagOrder& tag : tags) {
        // 16 hex digits and the terminating null.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(tag.hash));
        contents += "tag " + tag.tag.name + " " + tag.tag.field + " " + hash + "\n";
        // Six bytes a number is an estimate, five digits and a blank; longer numbers only make the
        // string grow.
        contents.reserve(contents.size() + tag.order->size() * 6 + 1);
        char number[16];
        for (std::size_t i = 0; i < tag.order->size(); ++i) {
            if (i > 0)
                contents += ' ';
            // An int takes at most 11 characters, so the buffer of 16 always suffices and the
            // error code needs no check.
            const auto written = std::to_chars(number, number + sizeof number, (*tag.order)[i]);
            contents.append(number, written.ptr);
        }
        contents += '\n';
    }
    contents += "end\n";
    return contents;
}

void refreshIndexFile(const QString& path, const std::string& contents) {
    native::OpenError error;
    const native::File existing = native::File::openForReading(path, error);
    if (error == native::OpenError::NotRegular)
        throw Failure(FailureKind::DamagedFile,
                      "the index file is not a file: " + QFile::encodeName(path).toStdString());
    std::string current;
    // A file that cannot be opened or read counts as different and is replaced.
    if (existing.isOpen() && existing.readAll(current) && current == contents)
        return;
    replaceFileContents(path, contents, false);
}

IndexFileKind classifyIndexFile(std::string_view contents, const std::vector<IndexTag>& tags) {
    if (contents.empty())
        return IndexFileKind::Unusable;
    // Only the word before the blank is compared, so "TAVRIN-INDEX 2" passes here and ends as
    // Unusable below, not as Foreign.
    if (!contents.starts_with(magicLine.substr(0, magicLine.find(' '))))
        return IndexFileKind::Foreign;
    if (!contents.starts_with(magicLine) || !contents.ends_with("\nend\n"))
        return IndexFileKind::Unusable;
    std::vector<std::string> lines;
    for (std::size_t start = magicLine.size(); start < contents.size();) {
        // The check for the closing "\nend\n" guarantees a line break here; without one, end + 1
        // would wrap to 0 and the loop would never finish.
        const std::size_t end = contents.find('\n', start);
        lines.emplace_back(contents.substr(start, end - start));
        start = end + 1;
    }
    // "records <count>", then a tag line and an order line per tag, then "end".
    if (lines.size() != 2 + 2 * tags.size() || !lines.front().starts_with("records "))
        return IndexFileKind::Unusable;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // The blank at the end keeps a field AB from matching ABC.
        const std::string wanted = "tag " + tags[i].name + " " + tags[i].field + " ";
        if (!lines[1 + 2 * i].starts_with(wanted))
            return IndexFileKind::Unusable;
    }
    return IndexFileKind::Own;
}

} // namespace tavrin::table_index
