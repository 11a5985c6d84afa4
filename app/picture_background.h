#pragma once

#include <QPixmap>
#include <QWidget>

namespace tavrin::app {

// The main window's background: a picture scaled to fill the window (its middle kept when the window's
// shape differs from the picture's), plain when the picture file is missing.
class PictureBackground : public QWidget {
    Q_OBJECT
  public:
    PictureBackground(const QString& picturePath, QWidget* parent = nullptr);
    bool hasPicture() const { return !picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

} // namespace tavrin::app
