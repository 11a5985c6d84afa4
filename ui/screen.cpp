/*
 * Dresses the dialog once in the constructor, then centres it at each show event and decides on
 * Esc before QDialog sees it. The program folder is kept by reference, so it must outlive the
 * screen.
 */
#include "screen.h"

#include "data/program_folder.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>

namespace tavrin::ui {

Screen::Screen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName, const QString& caption)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      folder_(folder) {
    setObjectName(screenName);
    setWindowTitle(caption);
    setModal(true);
    setWindowIcon(QIcon(folder.filePath(QStringLiteral("5.ico"))));
    const QPixmap background(folder.filePath(QStringLiteral("9.bmp")));
    // When the picture cannot be loaded the pixmap is null, and the screen keeps its ordinary
    // palette.
    if (!background.isNull()) {
        QPalette shaded = palette();
        shaded.setBrush(QPalette::Window, background);
        setPalette(shaded);
        setAutoFillBackground(true);
    }
}

void Screen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class, which may place the dialog itself, so that this position is the
    // one that stays.
    if (const QWidget* over = parentWidget()) {
        QRect placed = frameGeometry();
        placed.moveCenter(over->window()->frameGeometry().center());
        move(placed.topLeft());
    }
}

void Screen::keyPressEvent(QKeyEvent* event) {
    // Esc closes only the screens made to close on it; on the others it must not cut a step short.
    if (event->key() == Qt::Key_Escape && !closesOnEscape_) {
        // Passed on to QDialog, the key would call reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tavrin::ui
