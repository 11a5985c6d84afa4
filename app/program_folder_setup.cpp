#include "program_folder_setup.h"

#include "data/program_folder.h"
#include "dbf/failure.h"
#include "help/help_library.h"
#include "print/layout_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrin::app {

void prepareProgramFolder(ProgramFolder& folder, const QString& installedFilesDir) {
    folder.createMissingPermanentTables();
    const QDir installed(installedFilesDir);
    for (const QFileInfo& file : installed.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        const QString target = folder.filePath(file.fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(file.filePath(), target))
            // The source is readable, so it is the folder that takes no new file: full or write-protected.
            throw Failure(FailureKind::DiskFullOrReadOnly, "cannot copy " + file.fileName().toStdString() +
                                                               " into " + folder.dir().toStdString());
    }
    // The report layouts a school may change: every one the folder lacks is written from the built-in one.
    writeMissingLayoutFiles(folder);
    // A folder made by an earlier version gets the help topics it lacks; last, so that a damaged help
    // table keeps nothing else from being set up.
    help::addMissingHelpTopics(folder);
}

} // namespace tavrin::app
