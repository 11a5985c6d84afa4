#pragma once

#include <QString>

namespace tavrin {
class ProgramFolder;
}

namespace tavrin::app {

// Makes a program folder ready to work in (a rewrite of several tables that a crash cut short has been
// finished or forgotten before, under the folder lock): every permanent table that is missing is created
// with its first contents, every file installed with the program (pictures and icons, in
// `installedFilesDir`) that the folder lacks is copied in, every report layout file it lacks is written,
// and the help table gets the topics it lacks. Nothing already in the folder is changed.
void prepareProgramFolder(ProgramFolder& folder, const QString& installedFilesDir);

} // namespace tavrin::app
