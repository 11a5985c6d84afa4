/*
 * Paints a picture, loaded once at construction, over the whole widget and rescales it at every
 * paint.
 */
#include "picture_background.h"

#include <QPainter>

namespace tavrin::app {

PictureBackground::PictureBackground(const QString& picturePath, QWidget* parent)
    : QWidget(parent), picture_(picturePath) {
    setObjectName(QStringLiteral("backgroundPicture"));
}

void PictureBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const QPixmap scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The offsets are zero or negative: a 1000x500 picture in a 1000x800 widget grows to 1600x800
    // and starts at x = -300.
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

} // namespace tavrin::app
