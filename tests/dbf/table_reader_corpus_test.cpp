// The seed corpus of the reader's fuzz target (fuzz/corpus/), run through the same entry function: every
// input is either a table or the engine's Failure, nothing else.
#include "fuzz/table_reader_entry.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(TableReaderCorpusTest, EverySeedIsATableOrAFailure) {
    const QDir corpus(QStringLiteral(TAVRIN_FUZZ_CORPUS_DIR));
    const QStringList seeds = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(seeds.isEmpty()) << "no seeds in " << TAVRIN_FUZZ_CORPUS_DIR;
    int tables = 0;
    for (const QString& seed : seeds) {
        SCOPED_TRACE(seed.toStdString());
        QFile file(corpus.filePath(seed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto outcome = fuzz::readTable(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
        tables += outcome == fuzz::ReadOutcome::Table ? 1 : 0;
    }
    EXPECT_GT(tables, 0) << "the seeds made from the fixtures read as tables";
}

} // namespace
} // namespace tavrin
