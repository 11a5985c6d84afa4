#pragma once

#include "folder_lock.h"
#include "main_window.h"

#include <functional>
#include <memory>

namespace tavrin {
class ProgramFolder;
}

namespace tavrin::app {

// Runs `step` of start-up under the start-up error handler: a failure shows
// "软件出现问题，请与作者联系解决。" and start-up goes on with the next step. False when the step failed.
bool runStartupStep(const std::function<void()>& step);

// The program from its start until it waits for the user's choices, and its two ways to end.
class Shell {
  public:
    // How the process ends: 0 after the confirmed exit, 1 after a failure. The default quits the event
    // loop after a confirmed exit and ends the process at once after a failure; tests record instead.
    using ExitProgram = std::function<void(int exitCode)>;

    Shell(QString folderDir, QString installedFilesDir, ExitProgram exitProgram = {});
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Start-up up to waiting for events. False when the folder cannot be worked in: another copy of the
    // program holds it (the access-denied text), it cannot be written or has no room for the permanent
    // tables (the full-disk text), or what a crash left there cannot be made whole (the failure's text); the
    // text has been shown until a key or click, and the program should end.
    bool start();

    ProgramFolder& folder() { return *folder_; }
    MainWindow* mainWindow() const { return mainWindow_.get(); }

  private:
    // The folder lock, then the recovery of an interrupted commit; false (its text shown) when either fails.
    bool takeFolder();
    // The permanent tables and installed files; false (the full-disk text shown) when the folder has no room.
    bool prepareFolder();
    void end(int exitCode);

    QString folderDir_;
    QString installedFilesDir_;
    ExitProgram exitProgram_;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<MainWindow> mainWindow_;
};

} // namespace tavrin::app
