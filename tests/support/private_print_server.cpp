/*
 * Runs a cupsd in a temporary folder, manages its queues and reads back what they printed. `start`
 * writes the configuration, points CUPS_SERVER and the print library at the socket, launches the
 * daemon and waits until lpstat finds it running. The queue methods call the command line tools
 * through `run`; the results are read from the folder, the printed output in `out` and the
 * documents as sent in `spool`. CUPS_SERVER and the library's setting belong to the whole process,
 * so two servers must not live at the same time.
 */
#include "private_print_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cups/cups.h>

#include <sys/prctl.h>
#include <sys/stat.h>

#include <csignal>

namespace tavrin::test {

namespace {

// In milliseconds. StartMs limits the start-up, each run of a tool and each wait in `stop`; JobMs
// limits the wait for a queue to empty.
constexpr int StartMs = 15000;
constexpr int JobMs = 30000;
constexpr int PollMs = 100;

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

std::unique_ptr<PrivatePrintServer> PrivatePrintServer::start(QString& whyNot) {
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    // Tested before anything is created, so the environment is still untouched when there is no
    // cupsd.
    if (!QFileInfo(cupsd).isExecutable()) {
        whyNot = QStringLiteral("cupsd is not installed (Debian package cups)");
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique. From here on an early return
    // destroys the server.
    std::unique_ptr<PrivatePrintServer> server(new PrivatePrintServer);
    const QString root = server->folder_.path();
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The queues' files are written by the print system's own user.
    ::chmod(QFile::encodeName(root).constData(), 0755);
    ::chmod(QFile::encodeName(root + QStringLiteral("/out")).constData(), 0777);
    server->socket_ = root + QStringLiteral("/cups.sock");
    const QByteArray files =
        QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                       "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                       "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                       "Printcap %1/printcap\nServerBin /usr/lib/cups\nDataDir "
                       "/usr/share/cups\nFileDevice Yes\n")
            .arg(root)
            .toUtf8();
    // The documents of the jobs are kept, so that a test can read what the program sent.
    const QByteArray daemon =
        QStringLiteral("Listen %1\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
                       "PreserveJobFiles Yes\nLogLevel info\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                       "</Policy>\n")
            .arg(server->socket_)
            .toUtf8();
    if (!writeFile(root + QStringLiteral("/etc/cups-files.conf"), files) ||
        !writeFile(root + QStringLiteral("/etc/cupsd.conf"), daemon)) {
        whyNot = QStringLiteral("the print server's configuration cannot be written");
        return nullptr;
    }
    // Read before the next line overwrites it. It is null when the variable was not set, and the
    // destructor then removes the variable instead of setting it.
    server->previousServer_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server->socket_.toLocal8Bit());
    // The print library keeps the server it was first told of; this process's printing goes to this one.
    cupsSetServer(server->socket_.toLocal8Bit().constData());
    server->cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
    // The server ends with the test, also when the test itself is ended.
    server->cupsd_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground. Otherwise it would go on as a background process of its
    // own, and `cupsd_`, through which it is watched and stopped, would see only the launcher end.
    server->cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                                 root + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
                                 root + QStringLiteral("/etc/cups-files.conf")});
    if (!server->waitUntilRunning()) {
        // The end of the error log, at most 400 bytes, goes into the reason; without a log the
        // bare message remains.
        QFile log(root + QStringLiteral("/log/error_log"));
        log.open(QIODevice::ReadOnly);
        whyNot =
            QStringLiteral("cupsd does not start here: ") + QString::fromLocal8Bit(log.readAll().right(400));
        return nullptr;
    }
    return server;
}

PrivatePrintServer::~PrivatePrintServer() {
    stop();
    if (previousServer_.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", previousServer_);
    // Follows the change of the environment, because the library looks there again once its own
    // setting is cleared.
    cupsSetServer(nullptr); // back to the one the environment names
}

bool PrivatePrintServer::waitUntilRunning() {
    const QDeadlineTimer deadline(StartMs);
    while (!deadline.hasExpired()) {
        if (cupsd_.state() == QProcess::NotRunning)
            return false;
        QString status;
        // The socket file alone does not show that anyone answers on it, so lpstat must get a
        // reply as well. Its English wording can be relied on because `run` sets LC_ALL to C.
        if (QFileInfo::exists(socket_) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &status) &&
            status.contains(QStringLiteral("is running")))
            return true;
        QThread::msleep(PollMs);
    }
    return false;
}

bool PrivatePrintServer::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socket_);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // Covers a tool that does not start as well as one that takes too long; `output` is then left
    // as it was. A tool that ends with an error code still hands over its output.
    if (!tool.waitForFinished(StartMs))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool PrivatePrintServer::addQueue(const QString& name, const QString& ppd) {
    // The file is named after the queue; `printed` builds the same path.
    const QString out = QStringLiteral("file://") + folder_.path() + QStringLiteral("/out/") + name;
    QString queues;
    // Asked before lpadmin runs, since the new queue would be in the list afterwards.
    run(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &queues);
    const bool first = queues.trimmed().isEmpty();
    // Placed after -p, -E enables the queue and lets it accept jobs; before it, the option would
    // ask for encryption. A second queue leaves the default printer as it is.
    return run(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"),
                                                     QStringLiteral("-v"), out, QStringLiteral("-P"), ppd}) &&
           (!first || makeDefault(name));
}

bool PrivatePrintServer::makeDefault(const QString& name) {
    return run(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-d"), name});
}

bool PrivatePrintServer::rejectJobs(const QString& name) {
    return run(QStringLiteral("/usr/sbin/cupsreject"), {name});
}

bool PrivatePrintServer::acceptJobs(const QString& name) {
    return run(QStringLiteral("/usr/sbin/cupsaccept"), {name});
}

void PrivatePrintServer::stop() {
    // Makes a second call harmless, as when a test has stopped the server and the destructor stops
    // it again.
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    // SIGTERM lets cupsd end in order; SIGKILL follows only after 15 seconds without an end.
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(StartMs)) {
        cupsd_.kill();
        cupsd_.waitForFinished(StartMs);
    }
}

QByteArray PrivatePrintServer::printed(const QString& name) {
    const QDeadlineTimer deadline(JobMs);
    QString pending;
    // lpstat -o lists the unfinished jobs, so an empty answer means that none is pending. When the
    // time runs out or lpstat fails, the file is read as it stands.
    while (!deadline.hasExpired() && run(QStringLiteral("lpstat"), {QStringLiteral("-o"), name}, &pending) &&
           !pending.trimmed().isEmpty())
        QThread::msleep(PollMs);
    QFile file(folder_.path() + QStringLiteral("/out/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PrivatePrintServer::lastDocumentSent() const {
    // CUPS pads the job number with zeros, so the order of the names is that of the jobs:
    // d00009-001 comes before d00010-001. The pattern takes the first document of each job.
    const QFileInfoList documents = QDir(folder_.path() + QStringLiteral("/spool"))
                                        .entryInfoList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
    return documents.isEmpty() ? QString() : documents.back().filePath();
}

int PrivatePrintServer::completedJobs(const QString& name) {
    QString jobs;
    run(QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), name}, &jobs);
    // One line stands for one job, and the empty piece after the last line break is skipped. A
    // failed lpstat without output gives 0.
    return static_cast<int>(jobs.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

PrintedPages printedPages(const QByteArray& postScript) {
    PrintedPages pages;
    // The colon and the line break before the mark keep "%%Pages: 2" and "%%PageOrder" out of the
    // count.
    pages.count = static_cast<int>(postScript.count("\n%%Page: "));
    // Takes the first entry in whole numbers: "/PageSize [595 842]" gives 595 and 842. Latin-1
    // turns each byte into one character, so binary data in the job does no harm.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/PageSize\\s*\\[\\s*(\\d+)\\s+(\\d+)\\s*\\]"))
            .match(QString::fromLatin1(postScript));
    if (size.hasMatch()) {
        pages.widthPt = size.captured(1).toInt();
        pages.heightPt = size.captured(2).toInt();
    }
    return pages;
}

} // namespace tavrin::test
