/*
 * Sends each folder request either to an installed responder or to Qt's directory dialog. Both
 * functions work on one function-local static, which is created empty at first use, so the real
 * dialog is the default.
 */
#include "folder_chooser.h"

#include <QFileDialog>

namespace tavrin::ui {

namespace {

FolderResponder& installedResponder() {
    static FolderResponder responder;
    return responder;
}

} // namespace

QString chooseFolder(const QString& caption, QWidget* parent) {
    if (const FolderResponder& responder = installedResponder())
        return responder(caption);
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

void setFolderResponder(FolderResponder responder) {
    installedResponder() = std::move(responder);
}

} // namespace tavrin::ui
