#include "shell.h"

#include "failure_report.h"
#include "program_folder_setup.h"
#include "runtime_error_handler.h"

#include "data/program_folder.h"
#include "dbf/failure.h"
#include "dbf/table_set_commit.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace tavrin::app {

namespace {

void exitProcess(int exitCode) {
    if (exitCode == 0) {
        QCoreApplication::exit(0);
        return;
    }
    // After a failure nothing may run on: not the rest of the failing function, not the exit question.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace

bool runStartupStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        ui::messageBox(QStringLiteral("软件出现问题，请与作者联系解决。"), QStringLiteral("重要提示！"),
                       ui::StyleOk);
        return false;
    }
}

Shell::Shell(QString folderDir, QString installedFilesDir, ExitProgram exitProgram)
    : folderDir_(std::move(folderDir)), installedFilesDir_(std::move(installedFilesDir)),
      exitProgram_(exitProgram ? std::move(exitProgram) : ExitProgram(&exitProcess)) {}

Shell::~Shell() {
    ui::setFailureHandler({});
    mainWindow_.reset();
    if (folder_)
        folder_->closeAll();
}

bool Shell::start() {
    // 1. The program-wide settings, in this program's own terms. Esc never cuts a running step short (a
    //    screen closes on Esc only where it is made to); the main window has no status bar; the table
    //    engine runs silently, compares texts exactly (trailing blanks aside) and replaces files without
    //    asking; number formats follow the system; ui::messageBox serves every part. What is left to set
    //    here is that the program ends only through the exit question or the error handler.
    QApplication::setQuitOnLastWindowClosed(false);

    // 2.-4. under the start-up error handler.
    // 3. The working folder is where every file is found. One copy of the program works in it at a time.
    folder_ = std::make_unique<ProgramFolder>(folderDir_);
    if (!takeFolder() || !prepareFolder())
        return false;

    // 4. The main window: caption, picture and icon set while hidden, then shown maximised.
    runStartupStep([this] {
        mainWindow_ = std::make_unique<MainWindow>(*folder_, [this] { end(0); });
        mainWindow_->hide();
        // The whole screen also where no window manager carries out the maximised state.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            mainWindow_->setGeometry(screen->availableGeometry());
        mainWindow_->setWindowState(Qt::WindowMaximized);
        mainWindow_->showMaximized();
    });
    if (!mainWindow_)
        return false;

    // 5. From here on every failure ends in the run-time error handler.
    ui::setFailureHandler(makeRuntimeErrorHandler(mainWindow_.get(), [this] {
        mainWindow_->setExitConfirmation(false);
        end(1);
    }));
    // 6. The main menu.
    mainWindow_->installMenu(menuTable());
    // 7. The exit question for the quit pad, Alt+Q and the close box.
    mainWindow_->setExitConfirmation(true);
    // 8. The caller now waits for events.
    return true;
}

bool Shell::takeFolder() {
    lock_ = std::make_unique<FolderLock>(folderDir_);
    switch (lock_->tryLock()) {
    case FolderLock::Outcome::Locked:
        break;
    case FolderLock::Outcome::HeldByAnotherCopy:
        ui::showNoticeUntilKeyOrClick(accessDeniedText());
        return false;
    case FolderLock::Outcome::CannotWrite:
        ui::showNoticeUntilKeyOrClick(diskFullText());
        return false;
    case FolderLock::Outcome::NotAFile:
        ui::showNoticeUntilKeyOrClick(reportOfKind(FailureKind::DamagedFile).text);
        return false;
    }
    // A commit that a crash cut short is finished, or forgotten, before any table is opened. A folder that
    // cannot be brought to a whole state is not worked in: the text of the failure ends the program.
    try {
        recoverInterruptedCommit(folderDir_);
    } catch (...) {
        ui::showNoticeUntilKeyOrClick(reportOfFailure(std::current_exception()).text);
        return false;
    }
    return true;
}

bool Shell::prepareFolder() {
    // A folder without room for the permanent tables cannot keep what the user types: its own text ends the
    // program. Any other failure shows the start-up message, and start-up goes on.
    bool noRoom = false;
    runStartupStep([&] {
        try {
            prepareProgramFolder(*folder_, installedFilesDir_);
        } catch (const Failure& failure) {
            if (failure.kind() != FailureKind::DiskFullOrReadOnly)
                throw;
            noRoom = true;
        }
    });
    if (noRoom)
        ui::showNoticeUntilKeyOrClick(diskFullText());
    return !noRoom;
}

void Shell::end(int exitCode) {
    folder_->closeAll();
    lock_->unlock();
    exitProgram_(exitCode);
}

} // namespace tavrin::app
