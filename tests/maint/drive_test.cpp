/*
 * Tests where a drive letter leads, what it is called in messages, and how free space is found.
 * Off Windows the root comes from an environment variable for each letter, with a floppy mount
 * point as the fallback. Both the variables and the free-space probe belong to the whole process,
 * so the tests that set them clear them again.
 */
#include "maint/drive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

#ifndef Q_OS_WIN
// One row of the table: both variables and the root expected for the letter.
struct DriveRootCase {
    const char* name;
    DriveLetter letter;
    const char* variableA; // nullptr: unset
    const char* variableB;
    const char* root;
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const DriveRootCase& driveCase, std::ostream* out) {
    *out << driveCase.name;
}

class DriveRootTest : public ::testing::TestWithParam<DriveRootCase> {
  protected:
    // Null removes the variable, while "" leaves it present but empty, which is what the case
    // AEmptyIsUnset depends on.
    static void set(const char* variable, const char* value) {
        if (value)
            qputenv(variable, value);
        else
            qunsetenv(variable);
    }
    // Runs after a failed case too, so no value reaches the next test.
    void TearDown() override {
        qunsetenv("TAVRIN_DRIVE_A");
        qunsetenv("TAVRIN_DRIVE_B");
    }
};

TEST_P(DriveRootTest, FollowsTheVariableOfItsLetterElseTheFloppyMountPoint) {
    set("TAVRIN_DRIVE_A", GetParam().variableA);
    set("TAVRIN_DRIVE_B", GetParam().variableB);
    EXPECT_EQ(driveRoot(GetParam().letter), QString::fromUtf8(GetParam().root));
}

// In the first four cases the other letter's variable has a value of its own or the asked one
// does, so reading the wrong variable gives a wrong root: AUnset must give /media/floppy0 and not
// /b. The names become part of the test names and so must be distinct and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveRootTest,
    ::testing::Values(DriveRootCase{"AUnset", DriveLetter::A, nullptr, "/b", "/media/floppy0"},
                      DriveRootCase{"BUnset", DriveLetter::B, "/a", nullptr, "/media/floppy1"},
                      DriveRootCase{"ASet", DriveLetter::A, "/mnt/备份", "/b", "/mnt/备份"},
                      DriveRootCase{"BSet", DriveLetter::B, "/a", "/srv/b", "/srv/b"},
                      DriveRootCase{"AEmptyIsUnset", DriveLetter::A, "", nullptr, "/media/floppy0"}),
    [](const ::testing::TestParamInfo<DriveRootCase>& info) { return info.param.name; });
#endif

TEST(DriveTest, NamesItsLetterAsTheMessagesDo) {
    EXPECT_EQ(driveName(DriveLetter::A), QStringLiteral("A:"));
    EXPECT_EQ(driveName(DriveLetter::B), QStringLiteral("B:"));
}

TEST(DriveTest, AFolderThatDoesNotExistHoldsNoDiskAndAnExistingOneHasItsStoragesFreeSpace) {
    QTemporaryDir dir;
    // No value, which is different from a disk with 0 bytes free.
    EXPECT_EQ(freeBytesAt(dir.filePath(QStringLiteral("absent"))), std::nullopt);
    // The machine's disk: other programs change its free space at any moment, so only its presence is sure.
    const std::optional<qint64> free = freeBytesAt(dir.path());
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0);
}

TEST(DriveTest, TestsGiveTheFreeSpace) {
    // The probe replaces the real query, so neither folder has to exist.
    tavrin::testing::setFreeSpaceProbe([](const QString& folder) -> std::optional<qint64> {
        return folder == QStringLiteral("/x") ? std::optional<qint64>(512) : std::nullopt;
    });
    EXPECT_EQ(freeBytesAt(QStringLiteral("/x")), 512);
    EXPECT_EQ(freeBytesAt(QStringLiteral("/y")), std::nullopt);
    // An empty probe ends the replacement; the one above would otherwise keep answering for the
    // folders of later tests.
    tavrin::testing::setFreeSpaceProbe({});
}

} // namespace
} // namespace tavrin
