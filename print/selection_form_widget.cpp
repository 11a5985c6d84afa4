#include "selection_form_widget.h"

#include "ui/caption_button.h"
#include "ui/pick_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

SelectionFormWidget::SelectionFormWidget(const QString& label, const QStringList& items, QWidget* parent)
    : QWidget(parent) {
    pickList_ = new ui::PickList(this);
    pickList_->setObjectName(QStringLiteral("pickList"));
    pickList_->setItems(items);
    pickList_->setCurrentIndex(-1);
    pickList_->setMinimumContentsLength(10);
    pickList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("pickLabel"));
    caption->setBuddy(pickList_);

    okButton_ = new ui::CaptionButton(QStringLiteral("S确定"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    quitButton_ = new ui::CaptionButton(QStringLiteral("C退出"), this);
    quitButton_->setObjectName(QStringLiteral("quitButton"));
    quitButton_->setAutoDefault(false);

    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(caption);
    pickRow->addWidget(pickList_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton_);
    buttonRow->addWidget(quitButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickRow);
    layout->addSpacing(12);
    layout->addLayout(buttonRow);
}

int SelectionFormWidget::chosen() const {
    return pickList_->currentIndex();
}

} // namespace tavrin
