#pragma once

#include "maint/drive.h"

#include "tests/support/screen_fixture.h"
#include "tests/support/scripted_messages.h"

#include "ui/folder_chooser.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <functional>

namespace tavrin::test {

// A message as the screen showed it, with the transient notice standing at that moment.
struct SeenMessage {
    QString text;
    QString title;
    int style;
    QString notice;
};

// A screen test of the backup and restore screens: drive A is an empty temporary folder, drive B one that
// does not exist (no disk); the pictures are in the program folder; messages are answered from a script
// (each answer may first do something, as a user who inserts a disk before pressing Retry).
class MaintScreenFixture : public ScreenFixture {
  protected:
    QTemporaryDir drives;
    QString driveA = drives.filePath(QStringLiteral("a"));
    QString driveB = drives.filePath(QStringLiteral("b"));
    std::vector<SeenMessage> seen;
    std::deque<std::pair<int, std::function<void()>>> answers;

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(driveA));
        qputenv("TAVRIN_DRIVE_A", QFile::encodeName(driveA));
        qputenv("TAVRIN_DRIVE_B", QFile::encodeName(driveB));
        const QString pictures = QStringLiteral(TAVRIN_TEST_SOURCE_DIR "/../../resources/pictures/");
        for (const QString& name :
             {QStringLiteral("1.ico"), QStringLiteral("2.ico"), QStringLiteral("3.ico")})
            QFile::copy(pictures + name, folder.filePath(name));
        ui::setMessageResponder([this](const ui::ShownMessage& message) {
            seen.push_back({message.text, message.title, message.style, ui::currentNotice()});
            if (answers.empty())
                return ui::defaultAnswer(message.style);
            auto [answer, before] = answers.front();
            answers.pop_front();
            if (before)
                before();
            return answer;
        });
    }
    void TearDown() override {
        ui::setMessageResponder({});
        ui::setFolderResponder({});
        tavrin::testing::setFreeSpaceProbe({});
        qunsetenv("TAVRIN_DRIVE_A");
        qunsetenv("TAVRIN_DRIVE_B");
    }

    void answer(int code, std::function<void()> before = {}) {
        answers.emplace_back(code, std::move(before));
    }
    QStringList seenTexts() const {
        QStringList texts;
        for (const SeenMessage& message : seen)
            texts << message.text;
        return texts;
    }
};

} // namespace tavrin::test
