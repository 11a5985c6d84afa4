#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tavrin::ui {

// Asks for a folder with the system's folder chooser; the folder chosen, or empty when the user cancels.
QString chooseFolder(const QString& caption, QWidget* parent = nullptr);

// Tests replace the chooser: the responder gets the caption and returns the folder (empty for Cancel).
using FolderResponder = std::function<QString(const QString& caption)>;
void setFolderResponder(FolderResponder responder); // empty restores the real chooser

} // namespace tavrin::ui
