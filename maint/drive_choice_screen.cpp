/*
 * Lays out the four buttons and turns a click on a place into a call of use(), which the derived
 * screen supplies. The drive buttons and the folder chooser both lead to choose(), which closes
 * the tables, waits until the free space of the place can be read and hands that number on. A
 * cancel in the chooser or in the disk message leads back to the open screen with use() not
 * called.
 */
#include "drive_choice_screen.h"

#include "ui/folder_chooser.h"
#include "ui/guard.h"
#include "ui/message_box.h"

#include "data/program_folder.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int PictureSize = 48;

// The picture of the fourth button, in the manner of the drive pictures: an open folder.
QIcon folderPicture() {
    QPixmap pixmap(PictureSize, PictureSize);
    // A new pixmap holds undefined content, so without this the area around the folder could show
    // anything.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 84, 20), 2));
    painter.setBrush(QColor(222, 168, 60));
    // The back of the folder: its top edge drops from 10 to 15 between x 18 and 22, which leaves a
    // tab at the left.
    painter.drawPolygon(QPolygonF({{4, 10}, {18, 10}, {22, 15}, {43, 15}, {43, 40}, {4, 40}}));
    painter.setBrush(QColor(250, 210, 110));
    // The front is drawn last, so that it covers the lower part of the back. Its top edge runs
    // from 11 to 46 over a base from 4 to 43, and this slant makes the folder look open.
    painter.drawPolygon(QPolygonF({{4, 40}, {11, 21}, {46, 21}, {43, 40}}));
    return QIcon(pixmap);
}

} // namespace

DriveChoiceScreen::DriveChoiceScreen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName,
                                     const QString& caption, const QString& title)
    : ui::Screen(mainWindow, folder, screenName, caption) {
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont larger = titleLabel->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    larger.setBold(true);
    titleLabel->setFont(larger);
    titleLabel->setAlignment(Qt::AlignCenter);
    auto* driveLabel = new QLabel(QStringLiteral("请选择驱动器："), this);
    driveLabel->setObjectName(QStringLiteral("driveLabel"));

    // The pictures are read from the program folder at run time. The lambda captures by reference,
    // so it must not be kept beyond the constructor.
    const auto picture = [&](const char* file) { return QIcon(folder.filePath(QString::fromLatin1(file))); };
    QPushButton* driveA =
        addPictureButton(picture("1.ico"), QStringLiteral("A:驱动器"), QStringLiteral("driveAButton"));
    QPushButton* driveB =
        addPictureButton(picture("2.ico"), QStringLiteral("B:驱动器"), QStringLiteral("driveBButton"));
    QPushButton* otherFolder =
        addPictureButton(folderPicture(), QStringLiteral("其他文件夹"), QStringLiteral("folderButton"));
    QPushButton* quit =
        addPictureButton(picture("3.ico"), QStringLiteral("退出"), QStringLiteral("quitButton"));

    auto* buttonRow = new QHBoxLayout;
    // Equal stretches at both ends keep the row centred when the window is wider than the buttons.
    buttonRow->addStretch();
    for (QPushButton* button : {driveA, driveB, otherFolder, quit})
        buttonRow->addWidget(button);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(16);
    layout->addWidget(titleLabel);
    layout->addWidget(driveLabel);
    layout->addLayout(buttonRow);

    connect(driveA, &QPushButton::clicked, this, ui::guarded([this] { choose(drivePlace(DriveLetter::A)); }));
    connect(driveB, &QPushButton::clicked, this, ui::guarded([this] { choose(drivePlace(DriveLetter::B)); }));
    connect(otherFolder, &QPushButton::clicked, this, ui::guarded([this] { chooseFolder(); }));
    // Leaving touches no table: reject() ends the exec() in openDriveScreen(), which closes the
    // tables itself.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    driveA->setFocus();
}

QPushButton* DriveChoiceScreen::addPictureButton(const QIcon& picture, const QString& toolTip,
                                                 const QString& objectName) {
    // The screen is the parent and deletes the button; the layout only places it.
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setIcon(picture);
    button->setIconSize(QSize(PictureSize, PictureSize));
    button->setToolTip(toolTip);
    // No caption: a reader of the screen names the button by its tool tip.
    button->setAccessibleName(toolTip);
    return button;
}

void DriveChoiceScreen::choose(const BackupPlace& place) {
    // Whichever button was pressed, use() starts with the tables closed.
    folder().closeAll();
    // The test asks whether there is a number, not whether it is above zero: a full disk with 0
    // bytes free still goes on to use().
    if (const std::optional<qint64> freeBytes = waitForDisk(place))
        use(place, *freeBytes);
}

void DriveChoiceScreen::chooseFolder() {
    const QString chosen = ui::chooseFolder(QStringLiteral("其他文件夹"), this);
    // An empty path means that no folder was chosen.
    if (!chosen.isEmpty())
        choose(folderPlace(chosen));
}

std::optional<qint64> DriveChoiceScreen::waitForDisk(const BackupPlace& place) {
    // The space is measured anew after each Retry, so a disk put in meanwhile is found. The loop
    // has no limit of its own: it ends with a measured size or an answer other than Retry.
    for (;;) {
        if (const std::optional<qint64> freeBytes = freeBytesAt(place.folder))
            return freeBytes;
        if (ui::messageBox(place.label + QStringLiteral("驱动器中没有软盘！"), QStringLiteral("警告"),
                           ui::StyleRetryCancelExclamation, this) != ui::AnswerRetry)
            return std::nullopt;
    }
}

} // namespace tavrin
