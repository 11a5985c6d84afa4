/*
 * Lays out two columns of radio buttons side by side over a row with the confirm and cancel
 * buttons. The choice is not kept in a field: range() and days() look for the checked button each
 * time they are called, so a button's place in its vector is its meaning. The constructor connects
 * neither push button; the owner reaches them through okButton() and cancelButton().
 */
#include "print_choice_widget.h"

#include "week_length.h"

#include "ui/button_row.h"
#include "ui/chosen_option_focus.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Returns the buttons in the order of `options`, which checkedIndex() relies on. `options` must
// not be empty, since the first button is checked without a test.
std::vector<QRadioButton*> addGroup(QLayout* row, const QString& label,
                                    const std::vector<PrintChoiceWidget::Range>& options, QWidget* parent) {
    auto* box = new QGroupBox(label, parent);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    std::vector<QRadioButton*> buttons;
    for (const PrintChoiceWidget::Range& option : options) {
        auto* button = new QRadioButton(option.caption, box);
        button->setObjectName(option.name + QStringLiteral("Option"));
        group->addButton(button);
        column->addWidget(button);
        buttons.push_back(button);
    }
    buttons.front()->setChecked(true);
    ui::ChosenOptionFocus::install({buttons.begin(), buttons.end()});
    row->addWidget(box);
    return buttons;
}

// Falls back to 0, the first option, when no button is checked.
int checkedIndex(const std::vector<QRadioButton*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

} // namespace

PrintChoiceWidget::PrintChoiceWidget(const QString& rangeLabel, const std::vector<Range>& ranges,
                                     const QString& sizeLabel, int days, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout;
    rangeOptions_ = addGroup(row, rangeLabel, ranges, this);
    sizeOptions_ = addGroup(row, sizeLabel,
                            {{QStringLiteral("按一周5天打印"), QStringLiteral("fiveDays")},
                             {QStringLiteral("按一周6天打印"), QStringLiteral("sixDays")},
                             {QStringLiteral("按一周7天打印"), QStringLiteral("sevenDays")}},
                            this);
    // Turns the day count into a position, so 6 days checks the second button (6 - 5 = 1). A count
    // outside 5 to 7 makes at() throw.
    sizeOptions_.at(static_cast<std::size_t>(days - FewestPrintDays))->setChecked(true);
    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    okButton_ = buttonRow->add(QStringLiteral("S确定"), QStringLiteral("okButton"));
    okButton_->setDefault(true);
    cancelButton_ = buttonRow->add(QStringLiteral("C取消"), QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
}

int PrintChoiceWidget::range() const {
    return checkedIndex(rangeOptions_);
}

int PrintChoiceWidget::days() const {
    // The reverse of the constructor's step: position 2 gives 5 + 2 = 7. The size options must
    // therefore stay consecutive and ascending.
    return FewestPrintDays + checkedIndex(sizeOptions_);
}

} // namespace tavrin
