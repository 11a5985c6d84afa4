#pragma once

#include <QComboBox>

namespace tavrin::ui {

// A drop-down that only offers its items (no typing). Items are shown as given (GBK turned into QString
// by the caller), trailing blanks removed.
class PickList : public QComboBox {
    Q_OBJECT
  public:
    explicit PickList(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    // Selects the item equal to `text` (trailing blanks ignored); -1 / no selection when absent.
    void selectText(const QString& text);
    // As wide as `characters` characters, whatever its items: a long name does not widen the screen, nor
    // does an empty list shrink the drop-down.
    void setShownLength(int characters);
};

} // namespace tavrin::ui
