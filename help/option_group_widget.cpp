/*
 * Keeps one radio button of a column marked and reports each choice by its index. A mouse click,
 * Space and Enter all end as a button click, which the button group passes to choose(), and
 * choose() emits chosen(). The widget filters the events of its buttons, so it handles Enter and
 * the arrow keys before they do. An option's index is both its position in options_ and its id in
 * the group.
 */
#include "option_group_widget.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::help {

OptionGroupWidget::OptionGroupWidget(QWidget* parent) : QFrame(parent), group_(new QButtonGroup(this)) {
    setFrameShape(QFrame::StyledPanel);
    // The group is not exclusive, so that no key marks an option by itself: choose() keeps one marked.
    group_->setExclusive(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    layout->setSpacing(10);
    connect(group_, &QButtonGroup::idClicked, this, &OptionGroupWidget::choose);
}

QRadioButton* OptionGroupWidget::addOption(const QString& caption, const QString& objectName) {
    auto* option = new QRadioButton(caption, this);
    option->setObjectName(objectName);
    option->setAutoExclusive(false);
    option->installEventFilter(this);
    // The id is the size before the push, so it equals the position the option is about to take.
    group_->addButton(option, static_cast<int>(options_.size()));
    options_.push_back(option);
    layout()->addWidget(option);
    return option;
}

// An index outside the column gives null, which lets callers step past either end without a check
// of their own.
QRadioButton* OptionGroupWidget::option(int index) const {
    if (index < 0 || index >= static_cast<int>(options_.size()))
        return nullptr;
    return options_[static_cast<std::size_t>(index)];
}

int OptionGroupWidget::chosenIndex() const {
    return chosen_;
}

bool OptionGroupWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (event->type() != QEvent::KeyPress || !option)
        return QFrame::eventFilter(watched, event);
    const auto found = std::find(options_.begin(), options_.end(), option);
    const int index = static_cast<int>(found - options_.begin());
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A click made by code takes the same path as one by mouse, through idClicked to choose().
        option->click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // On the first option the index is -1 and the focus stays put; the key is still consumed,
        // so the button's own arrow handling never runs.
        if (QRadioButton* previous = this->option(index - 1))
            previous->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (QRadioButton* next = this->option(index + 1))
            next->setFocus(Qt::TabFocusReason);
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void OptionGroupWidget::choose(int index) {
    chosen_ = index;
    // In a group that is not exclusive, clicking a marked button unmarks it, so the chosen one is
    // set again here. setChecked() does not emit a click, so this cannot call choose() again.
    for (std::size_t i = 0; i < options_.size(); ++i)
        options_[i]->setChecked(static_cast<int>(i) == index);
    // Emitted last, because a receiver may open a modal screen: the marks and chosenIndex() are
    // already right by then.
    emit chosen(index);
}

} // namespace tavrin::help
