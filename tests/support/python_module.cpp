/*
 * Tries each candidate interpreter with a one-line import and returns the first that exits with 0.
 */
#include "python_module.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tavrin::test {

QString pythonThatImports(const QString& module) {
    QStringList candidates = {QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;
    for (const QString& candidate : candidates) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import ") + module});
        // An interpreter that does not start, crashes, needs more than 30 seconds or lacks the
        // module is passed over for the next.
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

} // namespace tavrin::test
