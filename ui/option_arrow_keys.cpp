#include "option_arrow_keys.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>

namespace tavrin::ui {

void OptionArrowKeys::install(const std::vector<QAbstractButton*>& options) {
    if (options.empty())
        return;
    auto* filter = new OptionArrowKeys(options, options.front());
    for (QAbstractButton* option : options)
        option->installEventFilter(filter);
}

OptionArrowKeys::OptionArrowKeys(const std::vector<QAbstractButton*>& options, QObject* parent)
    : QObject(parent), options_(options.begin(), options.end()) {}

bool OptionArrowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        focusChosenOption(watched, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if (!back && !forward)
        return false;
    const auto count = static_cast<int>(options_.size());
    int at = 0;
    while (at < count && options_[static_cast<std::size_t>(at)] != watched)
        ++at;
    // The next option that can take the focus, round the group; the keys never reach the options.
    for (int step = 1; step < count; ++step) {
        const int next = ((back ? at - step : at + step) % count + count) % count;
        QAbstractButton* option = options_[static_cast<std::size_t>(next)];
        if (option && option->isEnabled() && option->isVisible()) {
            // As a keyboard move, so that the focus is shown; it stays on the option moved to.
            movingByArrow_ = true;
            option->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            movingByArrow_ = false;
            break;
        }
    }
    return true;
}

void OptionArrowKeys::focusChosenOption(QObject* entered, Qt::FocusReason reason) {
    // Tab into the group lands on the chosen option, where the arrow keys start from.
    if (movingByArrow_ || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
        return;
    for (QAbstractButton* option : options_)
        if (option && option != entered && option->isChecked() && option->isEnabled() &&
            option->isVisible()) {
            option->setFocus(reason);
            return;
        }
}

} // namespace tavrin::ui
