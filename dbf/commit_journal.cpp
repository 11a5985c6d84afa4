/*
 * Writes, reads and carries out the text journal that lets a commit over several files be finished
 * after an interruption. format closes the text with a hash; parse tests that hash before it looks
 * at the lines, then puts their names to the folder's own test. carryOut comes last and relies on
 * those checks, since it acts on the names as given.
 */
#include "commit_journal.h"

#include "atomic_file.h"
#include "failure.h"
#include "native_file.h"

#include <QDir>

#include <cstdio>

namespace tavrin::commit_journal {

namespace {

constexpr std::string_view magicLine = "TAVRIN-COMMIT 1\n";
constexpr std::string_view endWord = "end ";

std::string hashText(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

[[noreturn]] void damaged(const std::string& defect) {
    throw Failure(FailureKind::DamagedFile, "the commit journal " + defect);
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    // The bound includes line.size() so that the text behind the last blank is kept even when it
    // is empty. Blanks are not merged, so a doubled blank in a remove line gives three words and
    // parse rejects it.
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        result.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

QString nameOf(std::string_view word) {
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

} // namespace

bool isTemporaryTableFileName(const QString& fileName, const TableFileNameTest& isTableFileName) {
    const std::optional<QString> behind = native::nameBehindTemporaryMark(fileName);
    return behind && isTableFileName(*behind);
}

QString fileName() {
    return QStringLiteral("tavrin.jnl");
}

std::string format(const Journal& journal) {
    std::string text(magicLine);
    for (const auto& [from, to] : journal.renames)
        text += "rename " + from.toStdString() + " " + to.toStdString() + "\n";
    for (const QString& name : journal.removals)
        text += "remove " + name.toStdString() + "\n";
    // The hash covers the text from the magic line to the newline before the end line, the same
    // bytes that parse cuts out as the body.
    return text + std::string(endWord) + hashText(text) + "\n";
}

std::optional<Journal> parse(std::string_view bytes, const TableFileNameTest& isTableFileName) {
    // The leading newline makes the match start a line; for a journal without entries it is the
    // newline of the magic line itself.
    const std::size_t endLine = bytes.rfind(std::string(1, '\n') + std::string(endWord));
    if (!bytes.starts_with(magicLine) || endLine == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, endLine + 1);
    // The whole tail is compared, so bytes behind the final newline also count as torn.
    if (bytes.substr(endLine + 1) != std::string(endWord) + hashText(body) + "\n")
        return std::nullopt;

    Journal journal;
    std::string_view rest = body.substr(magicLine.size());
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        const std::vector<std::string_view> line = words(rest.substr(0, lineEnd));
        rest.remove_prefix(lineEnd + 1);
        if (line.size() == 3 && line[0] == "rename") {
            const QString from = nameOf(line[1]);
            const QString to = nameOf(line[2]);
            // The hash has matched by now, so a bad name is not a torn write and throws instead of
            // returning nothing.
            if (!isTemporaryTableFileName(from, isTableFileName) || !isTableFileName(to))
                damaged("names a rename it may not make: " + std::string(line[1]) + " " +
                        std::string(line[2]));
            journal.renames.emplace_back(from, to);
        } else if (line.size() == 2 && line[0] == "remove") {
            const QString name = nameOf(line[1]);
            if (!isTableFileName(name))
                damaged("names a file it may not remove: " + std::string(line[1]));
            journal.removals.push_back(name);
        } else {
            damaged("holds a line it does not know");
        }
    }
    return journal;
}

void carryOut(const QString& folderDir, const Journal& journal) {
    const QDir folder(folderDir);
    for (const auto& [from, to] : journal.renames) {
        const QString fromPath = folder.filePath(from);
        // A temporary that is gone is taken as renamed by an earlier run and passed over.
        if (native::exists(fromPath) && !native::renameFile(fromPath, folder.filePath(to)))
            throwWriteFailure(folder.filePath(to), "cannot put the new file in place");
    }
    for (const QString& name : journal.removals)
        if (!native::removeFile(folder.filePath(name)))
            throwWriteFailure(folder.filePath(name), "cannot remove the old file");
    if (!native::syncFolder(folderDir))
        throwWriteFailure(folderDir, "cannot flush the folder");
}

} // namespace tavrin::commit_journal
