/*
 * Reads memo texts out of a memo file held whole in memory and adds new ones behind everything
 * already stored. load() settles the block size and the first free block, and text() turns a block
 * number into an offset in the loaded bytes. append() writes to the disk alone and leaves those
 * bytes as they were, so text() does not see what it added. The memo kind picks the block format,
 * and a flag tells length-prefixed dBase blocks from terminated ones. buildFpt() lays out a
 * complete file in memory by the same block rules.
 */
#include "memo_file.h"

#include "atomic_file.h"
#include "failure.h"

#include <QFile>

#include <algorithm>

namespace tavrin {

namespace {

constexpr std::uint32_t writtenBlockSize = 64;
constexpr std::size_t fptHeaderSize = 512;
constexpr std::uint32_t dbtBlockSize = 512;

[[noreturn]] void damaged(const QString& path, const std::string& defect) {
    throw Failure(FailureKind::DamagedFile, defect + ": " + QFile::encodeName(path).toStdString());
}

// The caller must have checked that four bytes exist at `position`.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t position) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + i]);
    return value;
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t position) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + i]);
    return value;
}

std::string bigEndianBytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 3; i >= 0; --i, value >>= 8)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
    return bytes;
}

std::string littleEndianBytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i, value >>= 8)
        bytes[i] = static_cast<char>(value & 0xFF);
    return bytes;
}

// Bytes 0-3 hold the next free block and bytes 6-7 the block size, both with the high byte first.
std::string freshFptHeader(std::uint32_t nextBlock, std::uint32_t blockSize) {
    std::string header(fptHeaderSize, '\0');
    header.replace(0, 4, bigEndianBytes(nextBlock));
    header[6] = static_cast<char>((blockSize >> 8) & 0xFF);
    header[7] = static_cast<char>(blockSize & 0xFF);
    return header;
}

// Rounds up: with 64-byte blocks, 64 bytes take 1 block and 65 take 2. `blockSize` must not be 0.
std::uint32_t blocksFor(std::uint64_t length, std::uint32_t blockSize) {
    return static_cast<std::uint32_t>((length + blockSize - 1) / blockSize);
}

// Block size of an ".fpt" header; false when the file is too short to hold one.
bool readFptBlockSize(std::string_view bytes, std::uint32_t& blockSize) {
    if (bytes.size() < fptHeaderSize)
        return false;
    blockSize = (static_cast<unsigned char>(bytes[6]) << 8) | static_cast<unsigned char>(bytes[7]);
    if (blockSize == 0)
        blockSize = 1; // FoxPro's SET BLOCKSIZE TO 0: space in single bytes
    return true;
}

// Where new blocks go: after everything the file holds (header included). The next free block that the
// header names is not used: within the file it may lie before blocks still pointed to, and past the end it
// guards nothing, while a damaged one would send a text gigabytes away.
std::uint32_t firstFreeBlock(std::size_t fileSize, std::uint32_t blockSize) {
    // With 64-byte blocks a 1000-byte file gives block 16 (byte 1024), and a file of just the
    // header gives block 8.
    return std::max(blocksFor(fileSize, blockSize), blocksFor(fptHeaderSize, blockSize));
}

} // namespace

MemoFile MemoFile::load(const QString& path, dbf::MemoKind kind, bool dbaseFour) {
    MemoFile memo;
    memo.path_ = path;
    memo.kind_ = kind;
    memo.dbaseFour_ = dbaseFour;
    native::OpenError error;
    native::File file = native::File::openForReading(path, error);
    if (!file.isOpen()) {
        // A missing file is not a failure: path and kind are already set, so append() can create
        // the file later.
        if (error == native::OpenError::Missing)
            return memo;
        damaged(path, "cannot read the memo file");
    }
    if (!file.readAll(memo.bytes_))
        damaged(path, "cannot read the memo file");
    memo.present_ = true;
    if (kind == dbf::MemoKind::Fpt) {
        if (!readFptBlockSize(memo.bytes_, memo.blockSize_))
            damaged(path, "the memo file header is damaged");
    } else {
        if (memo.bytes_.size() < 4)
            damaged(path, "the memo file header is damaged");
        memo.blockSize_ = dbtBlockSize;
        if (dbaseFour && memo.bytes_.size() >= 22) {
            const std::uint32_t declared = static_cast<unsigned char>(memo.bytes_[20]) |
                                           (static_cast<unsigned char>(memo.bytes_[21]) << 8);
            // A declared size below 64 is not used, and the 512-byte default stands.
            if (declared >= 64)
                memo.blockSize_ = declared;
        }
    }
    memo.nextBlock_ = firstFreeBlock(memo.bytes_.size(), memo.blockSize_);
    return memo;
}

std::string MemoFile::text(std::uint32_t block) const {
    if (block == 0)
        return {};
    if (!present_)
        damaged(path_, "a record points into a memo file that is missing");
    // Multiplied in 64 bits: a damaged block number could otherwise wrap round to an offset that
    // passes the checks below.
    const std::uint64_t start = static_cast<std::uint64_t>(block) * blockSize_;
    if (kind_ == dbf::MemoKind::Fpt) {
        // A start below 512 would lie in the file header. The 8 bytes are the block's own header,
        // which must be there before the length in it can be read.
        if (start < fptHeaderSize || start + 8 > bytes_.size())
            damaged(path_, "a memo block pointer is outside the memo file");
        const std::uint32_t length = bigEndian32(bytes_, static_cast<std::size_t>(start) + 4);
        if (start + 8 + length > bytes_.size())
            damaged(path_, "a memo block is longer than the memo file");
        return bytes_.substr(static_cast<std::size_t>(start) + 8, length);
    }
    if (start >= bytes_.size())
        damaged(path_, "a memo block pointer is outside the memo file");
    const std::string_view rest = std::string_view(bytes_).substr(static_cast<std::size_t>(start));
    // The length in this block header counts the header's own 8 bytes: a 5-byte text is stored
    // with 13. A block without the mark is read as a terminated text instead.
    if (dbaseFour_ && rest.size() >= 8 && rest.substr(0, 4) == std::string_view("\xFF\xFF\x08\x00", 4)) {
        const std::uint32_t length = littleEndian32(rest, 4);
        if (length < 8 || length > rest.size())
            damaged(path_, "a memo block is longer than the memo file");
        return std::string(rest.substr(8, length - 8));
    }
    // A pair of end marks is looked for first, a single one only when the rest of the file holds
    // no pair. With neither, `end` stays npos and the text runs to the end of the file.
    std::size_t end = rest.find("\x1A\x1A");
    if (end == std::string_view::npos)
        end = rest.find('\x1A');
    return std::string(rest.substr(0, end));
}

void MemoFile::releaseBytes() {
    // Swapping with an empty string gives the memory back, which clear() need not do. After this
    // text() throws for every block but 0.
    std::string().swap(bytes_);
}

std::uint32_t MemoFile::append(std::string_view text) {
    if (text.empty())
        return 0;
    if (!present_) {
        // A table whose memo file was never made (every memo empty): start one in the table's own kind.
        const std::string header = kind_ == dbf::MemoKind::Fpt
                                       ? freshFptHeader(fptHeaderSize / writtenBlockSize, writtenBlockSize)
                                       : littleEndianBytes(1) + std::string(dbtBlockSize - 4, '\0');
        // The block size is set first because nextBlock_ is counted in it. The 512-byte header
        // fills 8 blocks of 64 in an ".fpt", so its first text goes to block 8; in the other kind
        // it fills one block, and the first text goes to block 1.
        blockSize_ = kind_ == dbf::MemoKind::Fpt ? writtenBlockSize : dbtBlockSize;
        nextBlock_ = blocksFor(header.size(), blockSize_);
        replaceFileContents(path_, header, false);
        present_ = true;
    }
    // Opened at the first append and kept for the later ones. openForUpdate() does not create a
    // file, so the step above must have made a missing one.
    if (!file_.isOpen()) {
        native::OpenError error;
        file_ = native::File::openForUpdate(path_, error);
        if (error == native::OpenError::NotRegular)
            damaged(path_, "the memo file is not a file");
        if (!file_.isOpen())
            throw Failure(error == native::OpenError::Denied || error == native::OpenError::NoRoom
                              ? FailureKind::DiskFullOrReadOnly
                              : FailureKind::Other,
                          "cannot write the memo file: " + QFile::encodeName(path_).toStdString());
    }
    std::string block;
    std::string nextField;
    if (kind_ == dbf::MemoKind::Fpt) {
        block = bigEndianBytes(1) + bigEndianBytes(static_cast<std::uint32_t>(text.size()));
        block += text;
    } else if (dbaseFour_) {
        block = std::string("\xFF\xFF\x08\x00", 4) +
                littleEndianBytes(static_cast<std::uint32_t>(text.size() + 8));
        block += text;
    } else {
        block = std::string(text) + "\x1A\x1A";
    }
    const std::uint32_t first = nextBlock_;
    const std::uint32_t next = first + blocksFor(block.size(), blockSize_);
    // Filled with zeros to whole blocks, so that the next text starts on a block boundary: a
    // 100-byte text with its 8-byte header takes 2 blocks of 64, or 128 bytes.
    block.resize(static_cast<std::size_t>(next - first) * blockSize_, '\0');
    // Just the four bytes of the next free block are rewritten; the block size and the rest of the
    // header stay as they are.
    const std::string header = kind_ == dbf::MemoKind::Fpt ? bigEndianBytes(next) : littleEndianBytes(next);
    // The text first, then the header that hands its blocks out: a crash in between wastes blocks only.
    if (!file_.writeAt(static_cast<std::int64_t>(first) * blockSize_, block) || !file_.writeAt(0, header))
        throwWriteFailure(path_, "cannot write the memo file");
    nextBlock_ = next;
    return first;
}

std::string buildFpt(std::string_view keep, const std::vector<std::string>& texts,
                     std::vector<std::uint32_t>& blocks) {
    std::uint32_t blockSize = writtenBlockSize;
    std::uint32_t nextBlock = 0;
    std::string bytes;
    if (readFptBlockSize(keep, blockSize)) {
        // The kept bytes stay at the front under their own block size, so block numbers that point
        // into them remain valid. The gap before the first new block is filled with zeros.
        nextBlock = firstFreeBlock(keep.size(), blockSize);
        bytes.assign(keep);
        bytes.resize(static_cast<std::size_t>(nextBlock) * blockSize, '\0');
    } else {
        blockSize = writtenBlockSize;
        nextBlock = fptHeaderSize / writtenBlockSize;
        bytes = freshFptHeader(nextBlock, blockSize);
    }
    // Receives one entry for each text in the same order, empty texts included, so blocks[i]
    // belongs to texts[i].
    blocks.clear();
    for (const std::string& text : texts) {
        if (text.empty()) {
            blocks.push_back(0);
            continue;
        }
        blocks.push_back(nextBlock);
        std::string block =
            bigEndianBytes(1) + bigEndianBytes(static_cast<std::uint32_t>(text.size())) + text;
        nextBlock += blocksFor(block.size(), blockSize);
        block.resize(static_cast<std::size_t>(blocksFor(block.size(), blockSize)) * blockSize, '\0');
        bytes += block;
    }
    // The next free block is known only after the last text is laid out; a header copied from
    // `keep` still holds its old number.
    bytes.replace(0, 4, bigEndianBytes(nextBlock));
    return bytes;
}

} // namespace tavrin
