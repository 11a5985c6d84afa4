#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tavrin::test {

// A print server of the test's own: cupsd run from a temporary folder, listening on a socket there, which
// this process and the tools it starts print through (CUPS_SERVER). Its queues print through the system's
// print filters into a file of the folder each, as a printer would get the job (PostScript). Nothing of
// the machine's own printing is touched.
class PrivatePrintServer {
  public:
    // Starts the server; nothing, with the reason in `whyNot`, where this machine cannot run one (cupsd
    // not installed, or not allowed to start).
    static std::unique_ptr<PrivatePrintServer> start(QString& whyNot);
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Adds a queue with the printer description `ppd` (a PPD file), taking jobs; the first queue added is
    // the default printer. False when the server refuses it.
    bool addQueue(const QString& name, const QString& ppd);
    // The queue becomes the default printer.
    bool makeDefault(const QString& name);
    // The queue refuses every job from now on, as a printer set to reject jobs, or takes them again.
    bool rejectJobs(const QString& name);
    bool acceptJobs(const QString& name);
    // The server ends, as a print server that stops while the program runs.
    void stop();

    // Waits until the queue has no job pending and returns what it printed last (empty when it printed
    // nothing).
    QByteArray printed(const QString& name);
    // The jobs the queue completed so far.
    int completedJobs(const QString& name);
    // The file of the document the last job was sent with (as the program sent it), empty when none.
    QString lastDocumentSent() const;

  private:
    PrivatePrintServer() = default;
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    bool waitUntilRunning();

    QTemporaryDir folder_;
    QString socket_;
    QByteArray previousServer_;
    QProcess cupsd_;
};

// The pages of a printed document and the size of its first sheet in points (width, height as the sheet
// stands); 0 where it tells none.
struct PrintedPages {
    int count = 0;
    int widthPt = 0;
    int heightPt = 0;
};
// Of a job as a PostScript printer gets it.
PrintedPages printedPages(const QByteArray& postScript);

} // namespace tavrin::test
