/*
 * Puts the main window together and passes menu choices on: a bar's row runs its entry procedure
 * under the guard, the quit pad's row closes the window. Closing ends up in closeEvent(), which
 * asks first if it has been told to and then calls the function that ends the program.
 */
#include "main_window.h"

#include "main_menu.h"
#include "picture_background.h"

#include "data/program_folder.h"
#include "ui/entry_context.h"
#include "ui/guard.h"
#include "ui/message_box.h"

#include <QCloseEvent>
#include <QIcon>

namespace tavrin::app {

// CustomizeWindowHint drops the default title bar controls, so those that are wanted are listed
// one by one; the maximise button is absent because its hint is not given.
MainWindow::MainWindow(ProgramFolder& folder, std::function<void()> endProgram, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      folder_(folder), endProgram_(std::move(endProgram)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral(" Tavrin ２００３"));
    setWindowIcon(QIcon(folder.filePath(QStringLiteral("5.ico"))));
    setCentralWidget(new PictureBackground(folder.filePath(QStringLiteral("MAIN.JPG")), this));
    setStatusBar(nullptr);
    // Nothing of the toolkit's own menus: no tool bar or dock menu on a right click.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void MainWindow::installMenu(const std::vector<MenuRow>& rows) {
    installMainMenu(*this, rows, [this](const MenuRow& row) { choose(row); });
}

void MainWindow::choose(const MenuRow& row) {
    if (row.kind == MenuRowKind::QuitPad) {
        close();
        return;
    }
    if (!row.procedure)
        return;
    const ui::EntryProcedure procedure = row.procedure;
    ui::runGuarded([this, procedure] {
        ui::EntryContext context{this, folder_};
        procedure(context);
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // With the question switched off, no box is opened at all. Any answer other than yes keeps the
    // window open.
    if (asksBeforeExit_ && ui::messageBox(QStringLiteral("您要退出吗？"), QStringLiteral("退出:"),
                                          ui::StyleYesNoQuestion, this) != ui::AnswerYes) {
        event->ignore();
        return;
    }
    event->accept();
    // Shell turns off Qt's quitting on the last closed window, so accepting the event only closes
    // the window; this call is what ends the program.
    endProgram_();
}

} // namespace tavrin::app
