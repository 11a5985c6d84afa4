#include "program_folder_setup.h"

#include "data/failure.h"
#include "data/program_folder.h"
#include "data/table_set_commit.h"
#include "help/help_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrin::app {

void prepareProgramFolder(ProgramFolder& folder, const QString& installedFilesDir) {
    // A restore, a delete-all or another rewrite of several tables that was cut short (a power cut, the
    // task manager) is finished or forgotten before any table is opened or created.
    recoverInterruptedCommit(folder.dir());
    folder.createMissingPermanentTables();
    const QDir installed(installedFilesDir);
    for (const QFileInfo& file : installed.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        const QString target = folder.filePath(file.fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(file.filePath(), target))
            throw Failure(FailureKind::AccessDenied, "cannot copy " + file.fileName().toStdString() +
                                                         " into " + folder.dir().toStdString());
    }
    // A folder made by an earlier version gets the help topics it lacks; last, so that a damaged help
    // table keeps nothing else from being set up.
    help::addMissingHelpTopics(folder);
}

} // namespace tavrin::app
