/*
 * Runs timetable generation on hand-written cases and compares the resulting class and teacher
 * timetables with expected ones, slot by slot. A case is a directory of text files: its classes,
 * load, slot orders, pinned and kept lessons are written into a fresh program folder, the
 * generation runs once, and the two expected files are then checked against the stored tables. The
 * files share one line reader, so blanks, comments and the "-" placeholder mean the same in inputs
 * and expectations. Slot orders are given in the case itself, not drawn at random.
 */
#include "construction/generation.h"
#include "generation_fixture.h"

#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sstream>

namespace tavrin::test {
namespace {

// The macro has to be a string literal, as it is joined to "/golden" at compile time.
const QString GoldenDir = QString::fromUtf8(TAVRIN_TEST_SOURCE_DIR "/golden");

using Line = std::vector<std::string>;

// The lines of a case file split at blanks, comments and empty lines left out; "-" stands for empty.
std::vector<Line> readLines(const QString& caseDir, const char* name) {
    QFile file(QDir(caseDir).filePath(QString::fromUtf8(name)));
    std::vector<Line> lines;
    // A file that cannot be opened reads as an empty one, so a case without pins or kept lessons
    // can leave out pinned.txt or kept.txt.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    std::istringstream text(file.readAll().toStdString());
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        Line words;
        // Words end at any blank, so a name cannot contain one. The "-" keeps later words at their
        // index: "3 语文 -" gives "3", "语文" and an empty third word.
        for (std::string word; fields >> word;)
            words.push_back(word == "-" ? std::string() : word);
        if (!words.empty() && !words.front().starts_with("#"))
            lines.push_back(std::move(words));
    }
    return lines;
}

void writeCase(ProgramFolder& folder, const QString& caseDir) {
    std::vector<std::pair<std::string, std::string>> classes;
    for (const Line& line : readLines(caseDir, "classes.txt"))
        classes.push_back({line.at(0), line.at(1)});
    writeClasses(folder, classes);
    std::vector<Lesson> load;
    for (const Line& line : readLines(caseDir, "load.txt"))
        load.push_back(
            {line.at(0), line.at(1), std::stoi(line.at(2)), line.size() > 3 ? line[3] : std::string()});
    writeLoad(folder, load);
    std::vector<ClassSlots> slotOrders;
    for (const Line& line : readLines(caseDir, "slots.txt")) {
        // The first word is the class code, the rest its slots in the order wanted: "0101 3 1 2"
        // gives the order 3, 1, 2.
        ClassSlots one{line.at(0), {}};
        for (std::size_t i = 1; i < line.size(); ++i)
            one.order.push_back(std::stoi(line[i]));
        slotOrders.push_back(one);
    }
    writeSlots(folder, slotOrders);
    for (const Line& line : readLines(caseDir, "pinned.txt"))
        pin(folder, line.at(0), std::stoi(line.at(1)), line.at(2), line.size() > 3 ? line[3] : std::string());
    std::vector<FixtureRow> kept;
    for (const Line& line : readLines(caseDir, "kept.txt"))
        kept.push_back(
            takenSlot(line.at(0), std::stoi(line.at(1)), line.at(2), line.size() > 3 ? line[3] : ""));
    appendRows(folder.table(tables::KeptFixedLessons), kept);
}

// One timetable record: the key fields and the 49 cells (UTF-8, trailing blanks removed).
struct Expected {
    Line key;
    // One element more than there are slots, so that a slot number is its own index; element 0
    // stays unused.
    Week week = Week(SlotsPerWeek + 1);
};

// A line that begins with the header word opens a record, and the cell lines after it fill that
// record, so a header has to come before the first cell line.
std::vector<Expected> readExpected(const QString& caseDir, const char* name, const char* header,
                                   bool classCells) {
    std::vector<Expected> records;
    for (const Line& line : readLines(caseDir, name)) {
        if (line.at(0) == header) {
            records.push_back({Line(line.begin() + 1, line.end())});
            // Pads or cuts the key to the number of fields expectTimetable compares, code and name
            // for a class, the name for a teacher, so its index into the key stays in range.
            records.back().key.resize(classCells ? 2 : 1);
            continue;
        }
        // A class line is slot, course and an optional teacher; a teacher line is slot, course and
        // class code, all required. Slots not listed stay empty, which makes them a check that the
        // timetable has no lesson there.
        const std::string cell = classCells ? classCell(gbk(line.at(1)), gbk(line.size() > 2 ? line[2] : ""))
                                            : teacherCell(gbk(line.at(1)), line.at(2));
        records.back().week.at(static_cast<std::size_t>(std::stoi(line.at(0)))) = utf8Trimmed(cell);
    }
    return records;
}

void expectTimetable(const Table& table, const std::vector<Expected>& expected,
                     const std::vector<const char*>& keys) {
    // Stops here on a different count, as the loop below indexes the expected records by record
    // number. Records are matched by position, so the expected file must list them in table order.
    ASSERT_EQ(table.recordCount(), static_cast<int>(expected.size()));
    for (int number = 1; number <= table.recordCount(); ++number) {
        const Expected& record = expected[static_cast<std::size_t>(number - 1)];
        for (std::size_t k = 0; k < keys.size(); ++k)
            EXPECT_EQ(utf8Trimmed(table.text(number, keys[k])), record.key[k]) << "record " << number;
        const Week week = weekOf(table, number);
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            EXPECT_EQ(week[static_cast<std::size_t>(slot)], record.week[static_cast<std::size_t>(slot)])
                << "record " << number << " (" << record.key.at(0) << "), slot " << slot;
    }
}

TEST(GoldenGenerationTest, EveryCaseGivesItsTimetablesCellByCell) {
    const QStringList cases = QDir(GoldenDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // An empty list would let the loop pass without checking a single case.
    ASSERT_GE(cases.size(), 2);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString caseDir = QDir(GoldenDir).filePath(name);
        const auto school = TempFolder::withPermanentTables();
        ProgramFolder& folder = school->folder();
        writeCase(folder, caseDir);

        // A failed generation ends the whole test, so cases later in name order are not run.
        ASSERT_TRUE(generateTimetables(folder));
        expectTimetable(folder.table(tables::ClassTimetables),
                        readExpected(caseDir, "expected_classes.txt", "class", true),
                        {fields::ClassCode, fields::ClassName});
        expectTimetable(folder.table(tables::TeacherTimetables),
                        readExpected(caseDir, "expected_teachers.txt", "teacher", false),
                        {fields::TeacherName});
    }
}

} // namespace
} // namespace tavrin::test
