#include "chosen_option_focus.h"

#include <QAbstractButton>
#include <QEvent>

#include <algorithm>

namespace tavrin::ui {

void ChosenOptionFocus::install(const std::vector<QAbstractButton*>& options) {
    if (options.empty())
        return;
    auto* watch = new ChosenOptionFocus(options, options.front());
    for (QAbstractButton* option : options) {
        option->installEventFilter(watch);
        connect(option, &QAbstractButton::toggled, watch, [watch] { watch->giveTabFocusToChosen(); });
    }
    watch->giveTabFocusToChosen();
}

ChosenOptionFocus::ChosenOptionFocus(const std::vector<QAbstractButton*>& options, QObject* parent)
    : QObject(parent), options_(options.begin(), options.end()) {}

bool ChosenOptionFocus::eventFilter(QObject*, QEvent* event) {
    // An option that took the focus without being chosen (a mouse press let go elsewhere) gets the Tab
    // focus from Qt; it gives it back once the focus leaves.
    if (event->type() == QEvent::FocusOut)
        giveTabFocusToChosen();
    return false;
}

void ChosenOptionFocus::giveTabFocusToChosen() {
    const bool anyChosen =
        std::any_of(options_.begin(), options_.end(),
                    [](const QPointer<QAbstractButton>& option) { return option && option->isChecked(); });
    for (QAbstractButton* option : options_) {
        if (!option)
            continue;
        const bool takesTab = !anyChosen || option->isChecked();
        const int policy =
            takesTab ? option->focusPolicy() | Qt::TabFocus : option->focusPolicy() & ~Qt::TabFocus;
        option->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

} // namespace tavrin::ui
