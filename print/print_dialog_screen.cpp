#include "print_dialog_screen.h"

#include <QChildEvent>
#include <QComboBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>

#include <algorithm>

namespace tavrin {

namespace {

// Qt's own print dialog keeps its page properties in a dialog of this class, made when the user opens
// them or, unseen, when the print dialog is confirmed; other systems' dialogs have none.
QDialog* pagePropertiesOf(QPrintDialog& dialog) {
    for (QDialog* child : dialog.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (qstrcmp(child->metaObject()->className(), "QPrintPropertiesDialog") == 0)
            return child;
    return nullptr;
}

// Qt's page setup opens on the printer's default paper whatever paper the printer is set to. Watches the
// dialogs the owner opens; each one shown with a paper choice ("pageSizeCombo", Qt's page setup) gets
// the printer's own paper chosen.
class PrinterPaperInPageSetup : public QObject {
  public:
    PrinterPaperInPageSetup(QDialog* owner, QPrinter* printer)
        : QObject(owner), owner_(owner), printer_(printer) {
        owner->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A dialog is whole once it is polished, which comes before it is shown.
        if (watched == owner_ && event->type() == QEvent::ChildPolished)
            if (auto* dialog = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                dialog->installEventFilter(this);
        if (watched != owner_ && event->type() == QEvent::Show)
            if (auto* paper = watched->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                choosePrinterPaper(*paper);
        return false;
    }

  private:
    void choosePrinterPaper(QComboBox& paper) const {
        const QPageSize wanted = printer_->pageLayout().pageSize();
        for (int index = 0; index < paper.count(); ++index)
            if (paper.itemData(index).value<QPageSize>().isEquivalentTo(wanted)) {
                paper.setCurrentIndex(index);
                return;
            }
    }

    QObject* owner_;
    QPrinter* printer_;
};

} // namespace

PrintDialogScreen::PrintDialogScreen(QPrinter* printer, int pageCount, QWidget* parent)
    : QPrintDialog(printer, parent) {
    setObjectName(QStringLiteral("printDialog"));
    setOption(QAbstractPrintDialog::PrintPageRange, true);
    setMinMax(1, std::max(pageCount, 1));
    setFromTo(1, std::max(pageCount, 1));
    new PrinterPaperInPageSetup(this, printer);
}

void PrintDialogScreen::accept() {
    const QPageLayout shown = printer()->pageLayout();
    QPrintDialog::accept();
    if (result() != QDialog::Accepted)
        return; // refused (a page range it cannot read); the dialog stays
    // The page properties put their paper on the printer even when the user never confirmed them.
    if (QDialog* properties = pagePropertiesOf(*this);
        properties && properties->result() != QDialog::Accepted)
        applyPageLayout(*printer(), shown);
}

QPageRanges PrintDialogScreen::pagesToPaint() const {
    const QPrinter& chosen = *QAbstractPrintDialog::printer();
    if (chosen.printRange() != QPrinter::PageRange)
        return {};
    const auto* typedPages = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    const bool serverPicks =
        chosen.outputFormat() == QPrinter::NativeFormat && typedPages && typedPages->isChecked();
    return serverPicks ? QPageRanges() : chosen.pageRanges();
}

void applyPageLayout(QPrinter& printer, const QPageLayout& layout) {
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    QPageLayout taken = printer.pageLayout();
    taken.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = taken.minimumMargins();
    const QMarginsF wanted = layout.margins(QPageLayout::Millimeter);
    printer.setPageMargins(
        QMarginsF(std::max(wanted.left(), least.left()), std::max(wanted.top(), least.top()),
                  std::max(wanted.right(), least.right()), std::max(wanted.bottom(), least.bottom())),
        QPageLayout::Millimeter);
}

} // namespace tavrin
