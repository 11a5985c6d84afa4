#pragma once

#include <QPushButton>

namespace tavrin::ui {

// A button captioned as the screens show it: a caption that begins with a Latin letter ("S确定") has that
// letter as its access key (Alt+S); the caption text itself stays as given.
class CaptionButton : public QPushButton {
    Q_OBJECT
  public:
    CaptionButton(const QString& caption, QWidget* parent = nullptr);
};

// "S确定" -> "&S确定"; other captions unchanged. Also used for option buttons and labels.
QString withAccessKey(const QString& caption);

} // namespace tavrin::ui
