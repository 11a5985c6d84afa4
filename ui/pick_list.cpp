/*
 * Fills a non-editable combo box and finds its entries by text. Both sides of the comparison pass
 * through the same trimming, so a padded value still finds its item.
 */
#include "pick_list.h"

namespace tavrin::ui {

namespace {

// Only ASCII spaces at the end go: "AB  " becomes "AB", and a text of nothing but spaces becomes
// empty.
QString withoutTrailingBlanks(const QString& text) {
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == QLatin1Char(' '))
        --length;
    return text.left(length);
}

} // namespace

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
}

void PickList::setItems(const QStringList& items) {
    clear();
    for (const QString& item : items)
        addItem(withoutTrailingBlanks(item));
}

void PickList::selectText(const QString& text) {
    const QString wanted = withoutTrailingBlanks(text);
    for (int index = 0; index < count(); ++index)
        if (itemText(index) == wanted) {
            // Of several equal items the first is selected.
            setCurrentIndex(index);
            return;
        }
    setCurrentIndex(-1);
}

void PickList::setShownLength(int characters) {
    setMinimumContentsLength(characters);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

} // namespace tavrin::ui
