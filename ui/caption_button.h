#pragma once

#include <QPushButton>

namespace tavrin::ui {

// A button captioned as the screens show it: a caption that begins with a Latin letter ("S确定") has that
// letter as its access key (Alt+S); the caption text itself stays as given. The access key takes the
// focus as a click does, so that the box the user leaves runs its rules before the button acts.
class CaptionButton : public QPushButton {
    Q_OBJECT
  public:
    CaptionButton(const QString& caption, QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
};

// "S确定" -> "&S确定"; other captions unchanged. Also used for option buttons and labels.
QString withAccessKey(const QString& caption);

} // namespace tavrin::ui
