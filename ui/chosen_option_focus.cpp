/*
 * Keeps the Tab focus policy of a group of options in step with which one is checked. One watcher,
 * a child of the first option, hears each option's toggled signal and its loss of focus, and
 * either event recomputes the policies of the whole group.
 */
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
    // No signal has come yet, so the starting state is set by hand.
    watch->giveTabFocusToChosen();
}

ChosenOptionFocus::ChosenOptionFocus(const std::vector<QAbstractButton*>& options, QObject* parent)
    : QObject(parent), options_(options.begin(), options.end()) {}

bool ChosenOptionFocus::eventFilter(QObject* watched, QEvent* event) {
    // An option that took the focus without being chosen (a mouse press let go elsewhere) gets the Tab
    // focus from Qt; it gives it back once the focus leaves.
    if (event->type() == QEvent::FocusOut && qobject_cast<QAbstractButton*>(watched))
        giveTabFocusToChosen();
    // False lets the option handle the event as usual.
    return false;
}

void ChosenOptionFocus::giveTabFocusToChosen() {
    std::vector<QAbstractButton*> options;
    for (const QPointer<QObject>& option : options_)
        if (auto* button = qobject_cast<QAbstractButton*>(option.data()))
            options.push_back(button);
    const bool anyChosen = std::any_of(options.begin(), options.end(),
                                       [](const QAbstractButton* option) { return option->isChecked(); });
    for (QAbstractButton* option : options) {
        // With nothing chosen every option takes Tab, or the group could not be reached by it.
        const bool takesTab = !anyChosen || option->isChecked();
        // Only the Tab bit changes, so an option that takes focus by click still does.
        const int policy =
            takesTab ? option->focusPolicy() | Qt::TabFocus : option->focusPolicy() & ~Qt::TabFocus;
        option->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

} // namespace tavrin::ui
