/*
 * Asks CUPS whether a printer's queue takes jobs and how the last request ended; built without
 * CUPS, it answers true to both.
 */
#include "print_queue.h"

#ifdef TAVRIN_WITH_CUPS
#include <cups/cups.h>

#include <cstring>
#endif

namespace tavrin {

#ifdef TAVRIN_WITH_CUPS

bool printerTakesJobs(const QString& printerName) {
    // A printer's name may carry an instance ("printer/instance"); the queue is the printer's.
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!destination)
        return false;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    // A missing option counts as accepting. This is settled before the destination is freed,
    // because `accepting` points into it.
    const bool takesJobs = !accepting || std::strcmp(accepting, "false") != 0;
    cupsFreeDests(1, destination);
    return takesJobs;
}

bool printServerTookLastJob() {
    // Successful IPP statuses are the lowest codes, so a greater one means failure.
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

#else

bool printerTakesJobs(const QString&) {
    return true;
}

bool printServerTookLastJob() {
    return true;
}

#endif

} // namespace tavrin
