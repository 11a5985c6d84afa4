#include "progress_screen.h"

#include "ui/guard.h"

#include "data/program_folder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace tavrin {

ProgressScreen::ProgressScreen(QWidget* mainWindow, ProgramFolder& folder, const QString& screenName,
                               const QString& firstLine, const QString& secondLine,
                               std::function<void()> work, Bar bar)
    : ui::Screen(mainWindow, folder, screenName, QStringLiteral("提示")), work_(std::move(work)) {
    // No close box: the window goes away by itself when the work is done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("pictureLabel"));
    picture->setPixmap(QPixmap(folder.filePath(QStringLiteral("4.ico"))));

    auto* first = new QLabel(firstLine, this);
    first->setObjectName(QStringLiteral("firstLineLabel"));
    auto* second = new QLabel(secondLine, this);
    second->setObjectName(QStringLiteral("secondLineLabel"));

    auto* lines = new QVBoxLayout;
    lines->addWidget(first);
    lines->addWidget(second);
    if (bar == Bar::With) {
        bar_ = new QProgressBar(this);
        bar_->setObjectName(QStringLiteral("progressBar"));
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->setFormat(QStringLiteral("%p%"));
        lines->addWidget(bar_);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(18);
    layout->addWidget(picture);
    layout->addLayout(lines);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressScreen::showProgress(int percent) {
    if (!bar_ || bar_->value() == percent)
        return;
    bar_->setValue(percent);
    // The work runs in the event loop's place: only a direct repaint brings the new value to the screen.
    bar_->repaint();
}

void ProgressScreen::showEvent(QShowEvent* event) {
    ui::Screen::showEvent(event);
    placedAt_ = pos();
    placed_ = true;
}

void ProgressScreen::paintEvent(QPaintEvent* event) {
    ui::Screen::paintEvent(event);
    // A window is painted only once the window system shows it, and the picture and the lines are painted
    // right after it, in the same pass: the work, which holds the event loop, starts after that pass.
    // Started at the show, it ran before the window system had shown the window, which stayed empty.
    if (workStarted_ || !windowHandle() || !windowHandle()->isExposed())
        return;
    workStarted_ = true;
    QTimer::singleShot(0, this, &ProgressScreen::runWork);
}

void ProgressScreen::moveEvent(QMoveEvent* event) {
    ui::Screen::moveEvent(event);
    // The window stays where it was placed, over the middle of the main window.
    if (placed_ && pos() != placedAt_)
        move(placedAt_);
}

void ProgressScreen::closeEvent(QCloseEvent* event) {
    // Closing from the window system would cut the work short; only the finished work closes the window.
    if (!workDone_)
        event->ignore();
    else
        ui::Screen::closeEvent(event);
}

void ProgressScreen::runWork() {
    ui::runGuarded(work_);
    workDone_ = true;
    accept();
}

} // namespace tavrin
