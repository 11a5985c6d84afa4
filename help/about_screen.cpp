/*
 * Builds the about box by pixel: with no layout, the fixed window size and the label rectangles
 * must be changed together. The constructor calls nameLabel() twice with the same text, once for
 * the shadow and once for the name, then adds the credit below. The box deletes itself on closing,
 * which suits a caller that creates it with new and shows it without waiting.
 */
#include "about_screen.h"

#include <QFont>
#include <QLabel>

namespace tavrin::help {

namespace {

constexpr int Width = 420;
constexpr int Height = 220;
constexpr int ShadowOffset = 3;

QLabel* nameLabel(QWidget* parent, const QString& objectName, const QString& color, QPoint at) {
    auto* label = new QLabel(QStringLiteral("Tavrin２００３"), parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPointSize(30);
    font.setBold(true);
    label->setFont(font);
    // The transparent background lets the shadow show around the letters of the label lying over
    // it.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(at.x(), at.y(), Width - 2 * at.x(), 70);
    return label;
}

} // namespace

AboutScreen::AboutScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("start"), QStringLiteral("关 于")) {
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Once closed, the box leaves the main window's children, so ki63() finds none and makes a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setClosesOnEscape(false);
    setFixedSize(Width, Height);

    // The shadow is made first so that the name stands over it.
    nameLabel(this, QStringLiteral("nameShadowLabel"), QStringLiteral("#7a8fa8"),
              {40 + ShadowOffset, 40 + ShadowOffset});
    nameLabel(this, QStringLiteral("nameLabel"), QStringLiteral("#1f4e8c"), {40, 40});

    auto* credit = new QLabel(QStringLiteral("设计：Tavrin 开发组"), this);
    credit->setObjectName(QStringLiteral("creditLabel"));
    credit->setAlignment(Qt::AlignCenter);
    credit->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    credit->setGeometry(0, 150, Width, 30);
}

} // namespace tavrin::help
