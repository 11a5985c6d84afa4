#pragma once

#include <QPageRanges>
#include <QPrintDialog>

class QPageLayout;
class QPrinter;

namespace tavrin {

// The system's print dialog for a report of `pageCount` pages: the user may print all of them or a
// range ("3-5", from 3 to 5). It leaves the printer on the paper, orientation and margins it was given
// (those the preview shows) unless the user changes them in the dialog's page properties and confirms;
// the page properties open on that paper. Qt's own dialog would otherwise put the printer's default
// paper in their place, and show it.
class PrintDialogScreen : public QPrintDialog {
    Q_OBJECT
  public:
    PrintDialogScreen(QPrinter* printer, int pageCount, QWidget* parent);

    void accept() override;

    // The pages the program paints for the print the dialog was confirmed for: those of the range chosen,
    // or all (empty ranges) where the print server picks the pages itself. Qt's own dialog hands a range
    // typed as pages ("3-5") to the print server as well as to the printer; painting only those pages
    // too would leave the server to pick pages 3 to 5 of three.
    QPageRanges pagesToPaint() const;
};

// Gives the printer the page layout as far as it can take it: the paper where the printer has it, the
// orientation, and the margins, each no smaller than the printer can print.
void applyPageLayout(QPrinter& printer, const QPageLayout& layout);

} // namespace tavrin
