/*
 * Builds the form shared by the print selection screens and the texts they show. A screen creates
 * the form with its items, calls fill() once to put it in the dialog and connect the buttons, and
 * reads chosen() when confirmed. The form keeps only the list's index, so the screen must hold its
 * items in the same order.
 */
#include "selection_form_widget.h"

#include "ui/button_row.h"
#include "ui/field_label.h"
#include "ui/guard.h"
#include "ui/pick_list.h"

#include "dbf/gbk_text.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

SelectionFormWidget::SelectionFormWidget(const QString& label, const QStringList& items, QWidget* parent)
    : QWidget(parent) {
    pickList_ = new ui::PickList(this);
    pickList_->setObjectName(QStringLiteral("pickList"));
    pickList_->setItems(items);
    // With -1 the user has to choose; confirming at once gives chosen() == -1, which the screen
    // has to handle.
    pickList_->setCurrentIndex(-1);
    pickList_->setShownLength(10);
    QLabel* caption = ui::labelFor(pickList_, label);
    caption->setObjectName(QStringLiteral("pickLabel"));

    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    okButton_ = buttonRow->add(QStringLiteral("S确定"), QStringLiteral("okButton"));
    okButton_->setDefault(true);
    quitButton_ = buttonRow->add(QStringLiteral("C退出"), QStringLiteral("quitButton"));

    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(caption);
    pickRow->addWidget(pickList_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickRow);
    layout->addSpacing(12);
    layout->addLayout(buttonRow);
}

int SelectionFormWidget::chosen() const {
    return pickList_->currentIndex();
}

void SelectionFormWidget::fill(QDialog* screen, std::function<void()> confirm) {
    auto* layout = new QVBoxLayout(screen);
    // Adding the form to the dialog's layout also makes the dialog its parent.
    layout->addWidget(this);
    connect(okButton_, &QPushButton::clicked, screen, ui::guarded(std::move(confirm)));
    connect(quitButton_, &QPushButton::clicked, screen, &QDialog::reject);
}

// Order and count are kept, so an index in the list is also an index into `names`.
QStringList shownNames(const std::vector<std::string>& names) {
    QStringList shown;
    for (const std::string& each : names)
        shown << toQString(each);
    return shown;
}

QStringList shownNames(const std::vector<CodeAndName>& choices) {
    std::vector<std::string> names;
    for (const CodeAndName& each : choices)
        names.push_back(each.name);
    return shownNames(names);
}

// For 'd' and 7 days: 'd' + 7 - 5 is 'f'. The sum is an int, hence the cast back to char.
QString selectionScreenName(const QString& base, char fiveDayLetter, int days) {
    return base + QChar::fromLatin1(static_cast<char>(fiveDayLetter + days - 5));
}

} // namespace tavrin
