#pragma once

#include <QString>

namespace tavrin {

// What the system's print server says about a printer's queue. The printer engine hands a job to the
// server and reports no failure of its own when the server refuses it (a printer that rejects jobs) or is
// gone (a print server stopped while the print dialog was open), so a job that never reaches the printer
// would look printed. Where the system has no print server of this kind both answers are true, and the
// printer's own state is all there is to read.

// Whether the server answers and knows the printer as one that takes jobs. It also makes the server's
// last answer to this thread a fresh one, which printServerTookLastJob() reads after the job was sent.
bool printerTakesJobs(const QString& printerName);
// Whether the server took the job the printer engine sent last from this thread.
bool printServerTookLastJob();

} // namespace tavrin
