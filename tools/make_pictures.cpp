// Draws the pictures and icons that Tavrin brings along into a folder (resources/pictures):
//   make_pictures <folder>
// MAIN.JPG (main window), 9.bmp (screen background), 5.ico (window icon), 4.ico (progress screens),
// 1.ico / 2.ico (drive A: / drive B: buttons) and 3.ico (leave button).
//   make_pictures --menu-icons <folder>
// The window icon as the desktop menu shows it, in the sizes of the icon theme:
// <folder>/48x48/apps/tavrin.png, 128x128 and 256x256 likewise.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// The default size in pixels. Changing it alone resizes the icons but not their design, since
// icon() scales from a fixed 48.
constexpr int IconSize = 48;

// A new QImage holds undefined pixels, so the fill is needed: whatever an icon leaves unpainted
// must come out transparent.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont font(const char* family, int pixelSize, bool bold) {
    QFont chosen(QString::fromLatin1(family));
    // Pixels rather than points keep the text the same size whatever the resolution, so it goes on
    // fitting the fixed rectangles it is drawn into.
    chosen.setPixelSize(pixelSize);
    chosen.setBold(bold);
    return chosen;
}

// A week of seven days and seven periods with a few lessons in pastel colours.
void drawTimetable(QPainter& painter, const QRectF& area, double alpha) {
    const QColor lessonColors[] = {QColor(255, 214, 165), QColor(189, 224, 254), QColor(202, 255, 191),
                                   QColor(255, 198, 255), QColor(253, 255, 182)};
    // Eighths, because a heading row and a heading column join the seven periods and seven days.
    // The 640 by 560 area of the main picture gives cells of 80 by 70.
    const double cellWidth = area.width() / 8;
    const double cellHeight = area.height() / 8;
    painter.setPen(Qt::NoPen);
    // Every opacity here is multiplied by alpha, which must lie between 0 and 1 to keep the
    // results within QColor's range.
    painter.setBrush(QColor(255, 255, 255, int(150 * alpha)));
    painter.drawRoundedRect(area.adjusted(-12, -12, 12, 12), 18, 18);
    painter.setBrush(QColor(46, 94, 150, int(200 * alpha)));
    painter.drawRect(QRectF(area.left(), area.top(), area.width(), cellHeight));
    // Both heading bars cover the top left cell, and as they are translucent it comes out darker
    // than the rest.
    painter.drawRect(QRectF(area.left(), area.top(), cellWidth, area.height()));
    for (int row = 1; row < 8; ++row)
        for (int column = 1; column < 8; ++column) {
            // A fixed rule, not chance, leaves cells empty, so each run draws the same week. Row
            // 1, column 1 gives 8 % 4 = 0 and stays empty; row 1, column 2 gives 13 % 4 = 1 and
            // takes colour 13 % 5 = 3, the fourth.
            if ((row * 3 + column * 5) % 4 == 0)
                continue;
            QColor color = lessonColors[(row * 7 + column * 3) % 5];
            color.setAlpha(int(230 * alpha));
            painter.setBrush(color);
            painter.drawRoundedRect(QRectF(area.left() + column * cellWidth + 3,
                                           area.top() + row * cellHeight + 3, cellWidth - 6, cellHeight - 6),
                                    6, 6);
        }
    // The grid goes over the lessons; eight cells need nine lines each way, hence the loop up to
    // and including 8.
    painter.setPen(QPen(QColor(46, 94, 150, int(120 * alpha)), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (int line = 0; line <= 8; ++line) {
        painter.drawLine(QPointF(area.left() + line * cellWidth, area.top()),
                         QPointF(area.left() + line * cellWidth, area.bottom()));
        painter.drawLine(QPointF(area.left(), area.top() + line * cellHeight),
                         QPointF(area.right(), area.top() + line * cellHeight));
    }
}

QImage mainPicture() {
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // This gradient is opaque and fills the whole image, which must happen first because the new
    // image's pixels are undefined.
    QLinearGradient sky(0, 0, 1600, 1000);
    sky.setColorAt(0, QColor(214, 234, 248));
    sky.setColorAt(0.55, QColor(174, 214, 241));
    sky.setColorAt(1, QColor(118, 176, 214));
    painter.fillRect(image.rect(), sky);
    // Soft rings of light behind the week.
    QRadialGradient glow(1080, 480, 620);
    // The glow fades to full transparency at its radius, so it shows no edge. Its centre (1080,
    // 480) lies just below that of the week, (1080, 460).
    glow.setColorAt(0, QColor(255, 255, 255, 140));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);
    drawTimetable(painter, QRectF(760, 180, 640, 560), 1.0);

    painter.setPen(QColor(31, 78, 140));
    painter.setFont(font("Noto Sans CJK SC", 104, true));
    // The text rectangle reaches to x = 820, while the week's pale panel begins at 760 - 12 = 748.
    // A longer title would therefore run onto the panel.
    painter.drawText(QRectF(120, 300, 700, 140), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrin"));
    painter.setFont(font("Noto Sans CJK SC", 56, true));
    painter.drawText(QRectF(126, 440, 700, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("２００３"));
    painter.setPen(QColor(40, 60, 90));
    painter.setFont(font("Noto Sans CJK SC", 44, false));
    painter.drawText(QRectF(126, 540, 700, 70), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("中小学课表编排"));
    painter.setPen(QPen(QColor(31, 78, 140, 160), 4));
    painter.drawLine(126, 625, 560, 625);
    return image;
}

QImage screenBackground() {
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    // Start and end share the same x, so the colour changes only from top to bottom.
    QLinearGradient soft(0, 0, 0, 600);
    soft.setColorAt(0, QColor(250, 248, 240));
    soft.setColorAt(1, QColor(226, 238, 246));
    painter.fillRect(image.rect(), soft);
    painter.setPen(QPen(QColor(200, 215, 230, 90), 1));
    // The last vertical line is at 792, so copies laid side by side would show a gap of 8 there
    // instead of 24; downwards 600 is a multiple of 24 and the lines join evenly.
    for (int x = 0; x < 800; x += 24)
        painter.drawLine(x, 0, x, 600);
    for (int y = 0; y < 600; y += 24)
        painter.drawLine(0, y, 800, y);
    return image;
}

// The icons are drawn on a 48-pixel design and scaled, so that every size shows the same picture.
QImage icon(const std::function<void(QPainter&)>& draw, int size = IconSize) {
    QImage image = blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing function works in design units. At size 256 the factor is 5.33, so
    // a shape at x = 3 lands on pixel 16, drawn afresh at that size instead of enlarged from a
    // small image.
    painter.scale(size / 48.0, size / 48.0);
    draw(painter);
    return image;
}

void windowIcon(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 94, 150));
    painter.drawRoundedRect(QRectF(3, 5, 42, 40), 7, 7);
    painter.setBrush(QColor(220, 70, 60));
    painter.drawRoundedRect(QRectF(3, 5, 42, 11), 5, 5);
    // The red band has rounded corners all round; this strip from y = 11 to 16 squares off the
    // lower two, so that the band meets the blue evenly.
    painter.drawRect(QRectF(3, 11, 42, 5));
    painter.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(8 + column * 12.5, 19.5 + row * 8.2, 10, 6.2));
    painter.setBrush(QColor(255, 200, 80));
    // This repaints the middle cell of the loop above: 8 + 12.5 = 20.5 and 19.5 + 8.2 = 27.7. It
    // must move along when the loop's figures change.
    painter.drawRect(QRectF(20.5, 27.7, 10, 6.2));
}

void progressIcon(QPainter& painter) {
    painter.setPen(QPen(QColor(46, 94, 150), 3));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QRectF(4, 4, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 190, 110));
    QPainterPath done;
    done.moveTo(24, 24);
    // Angles start at three o'clock and count anticlockwise, so the slice begins at twelve and
    // runs 250 degrees clockwise, about 69 percent of the circle. Starting the path at the centre
    // makes it a slice and not just an arc.
    done.arcTo(QRectF(8, 8, 32, 32), 90, -250);
    done.closeSubpath();
    painter.drawPath(done);
    // The slice was filled without a pen, so the hands need one set again; they come last to lie
    // on top.
    painter.setPen(QPen(QColor(46, 94, 150), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24, 24), QPointF(24, 11));
    painter.drawLine(QPointF(24, 24), QPointF(33, 28));
}

std::function<void(QPainter&)> floppyIcon(const QString& drive) {
    // The drive letter is captured by value, because the returned function runs after this call
    // has ended and a reference would dangle.
    return [drive](QPainter& painter) {
        painter.setPen(QPen(QColor(30, 40, 60), 1.5));
        painter.setBrush(QColor(60, 90, 140));
        QPainterPath body;
        body.moveTo(5, 5);
        // The step from (38, 5) to (43, 10) cuts off the upper right corner.
        body.lineTo(38, 5);
        body.lineTo(43, 10);
        body.lineTo(43, 43);
        body.lineTo(5, 43);
        body.closeSubpath();
        painter.drawPath(body);
        painter.setBrush(QColor(200, 205, 215));
        painter.drawRect(QRectF(13, 5, 20, 12));
        painter.setBrush(QColor(60, 90, 140));
        painter.drawRect(QRectF(26, 7, 4, 8));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(10, 23, 28, 20));
        painter.setPen(QColor(200, 40, 40));
        painter.setFont(font("DejaVu Sans", 17, true));
        painter.drawText(QRectF(10, 23, 28, 20), Qt::AlignCenter, drive);
    };
}

void leaveIcon(QPainter& painter) {
    painter.setPen(QPen(QColor(90, 60, 30), 1.5));
    painter.setBrush(QColor(196, 142, 86));
    painter.drawRect(QRectF(8, 4, 22, 40));
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(QRectF(24, 23, 3.5, 3.5));
    // The arrow is drawn over the door, starting inside it at x = 24 and ending beyond its right
    // edge at 30. The three strokes share the tip (42, 16), and the round cap adds 2.5, which
    // stays within 48.
    painter.setPen(QPen(QColor(200, 50, 40), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(24, 16), QPointF(42, 16));
    painter.drawLine(QPointF(35, 9), QPointF(42, 16));
    painter.drawLine(QPointF(35, 23), QPointF(42, 16));
}

// A quality of -1 leaves the choice to Qt. The folder is not created here, so a missing one makes
// the save fail; the message goes out here and callers only pass the false on.
bool save(const QImage& image, const QDir& folder, const char* name, const char* format, int quality = -1) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

bool saveMenuIcons(const QDir& themeFolder) {
    for (const int size : {48, 128, 256}) {
        // arg() replaces both places of %1, so 48 gives 48x48/apps.
        const QString sizeFolder = QStringLiteral("%1x%1/apps").arg(size);
        // mkpath() also makes missing parents and succeeds when the folder already exists. After a
        // failure the sizes already written stay.
        if (!themeFolder.mkpath(sizeFolder)) {
            std::fprintf(stderr, "make_pictures: cannot make %s\n",
                         qPrintable(themeFolder.filePath(sizeFolder)));
            return false;
        }
        if (!save(icon(windowIcon, size), QDir(themeFolder.filePath(sizeFolder)), "tavrin.png", "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display, while text drawing still has the application
    // it needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--menu-icons") == 0)
        return saveMenuIcons(QDir(QString::fromLocal8Bit(argv[2]))) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder> | make_pictures --menu-icons <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The chain stops at the first picture that cannot be written, leaving the earlier ones in
    // place, and the exit code is then 1; 2 is kept for wrong usage. The ICO files depend on Qt's
    // ICO image plugin. Converting to RGB888 drops the unused fourth byte, so the BMP has 24 bits
    // a pixel.
    const bool written =
        save(mainPicture(), folder, "MAIN.JPG", "JPG", 90) &&
        save(screenBackground().convertToFormat(QImage::Format_RGB888), folder, "9.bmp", "BMP") &&
        save(icon(windowIcon), folder, "5.ico", "ICO") && save(icon(progressIcon), folder, "4.ico", "ICO") &&
        save(icon(floppyIcon(QStringLiteral("A"))), folder, "1.ico", "ICO") &&
        save(icon(floppyIcon(QStringLiteral("B"))), folder, "2.ico", "ICO") &&
        save(icon(leaveIcon), folder, "3.ico", "ICO");
    return written ? 0 : 1;
}
