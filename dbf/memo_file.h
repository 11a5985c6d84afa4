#pragma once

#include "dbf_format.h"
#include "native_file.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The memo file beside a table (".fpt" of FoxPro, ".dbt" of dBase III/IV). The table reads every memo text
// once when it opens; a changed memo text goes to new blocks at the end of the file (the header's next free
// block is moved on afterwards), as FoxPro does, so that the blocks a record points to are never overwritten.
class MemoFile {
  public:
    // The memo file at `path` (which may be missing: then every text must be empty until the first append
    // creates it). Throws Failure(DamagedFile) when the file exists and its header cannot be used.
    static MemoFile load(const QString& path, dbf::MemoKind kind, bool dbaseFour);

    MemoFile() = default;
    MemoFile(MemoFile&&) = default;
    MemoFile& operator=(MemoFile&&) = default;

    const QString& path() const { return path_; }
    bool exists() const { return present_; }
    // The text of a block of the loaded file; throws Failure(DamagedFile) for a block or length outside it.
    std::string text(std::uint32_t block) const;
    // Forgets the loaded bytes once every record's text has been read.
    void releaseBytes();
    // Writes a text into new blocks and returns the first; 0 (and nothing written) for an empty text. Throws
    // Failure(Other) when the system refuses.
    std::uint32_t append(std::string_view text);

  private:
    QString path_;
    dbf::MemoKind kind_ = dbf::MemoKind::Fpt;
    bool dbaseFour_ = false;
    bool present_ = false;
    std::uint32_t blockSize_ = 64;
    std::uint32_t nextBlock_ = 0;
    std::string bytes_;
    native::File file_;
};

// The bytes of an ".fpt" file that holds `texts`, each in blocks of its own after the blocks of `keep` (an
// old ".fpt", kept whole so that the table it belongs to stays readable until a new table is renamed in;
// ignored when it is not a usable ".fpt"). `blocks` receives the first block of each text, 0 for an empty
// one.
std::string buildFpt(std::string_view keep, const std::vector<std::string>& texts,
                     std::vector<std::uint32_t>& blocks);

} // namespace tavrin
