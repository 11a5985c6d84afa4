#include "notice.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace tavrin::ui {

namespace {

// How much larger than the screens' text the waiting notice's text is.
constexpr double WaitingTextScale = 1.6;

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        return true;
    default:
        return false;
    }
}

// The notice window watches every event of the application and goes at the first key or click. The
// passing notice leaves the keyboard where it is; the waiting one takes it, since keys reach the program
// only through an active window and there may be none (a second copy that ends at start-up has no other).
// The waiting one belongs to the modal window of the moment (a screen, a progress screen), if any: a
// window that a modal one blocks gets neither keys nor clicks, and the notice would wait for ever for the
// key that the window system hands to it.
class NoticeWindow : public QLabel {
  public:
    NoticeWindow(const QString& text, bool swallowInput)
        : QLabel(text, swallowInput ? QApplication::activeModalWidget() : nullptr,
                 (swallowInput ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          swallowInput_(swallowInput) {
        setObjectName(QStringLiteral("noticeLabel"));
        setAttribute(Qt::WA_ShowWithoutActivating, !swallowInput);
        setAttribute(Qt::WA_DeleteOnClose);
        setTextFormat(Qt::PlainText);
        setMargin(swallowInput_ ? 24 : 8);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setStyleSheet(QStringLiteral("background: #fffbe6; color: black;"));
        if (swallowInput_) {
            // The waiting notice tells of a failure before the program ends: it must be read at a glance.
            QFont large = font();
            large.setPointSizeF(large.pointSizeF() * WaitingTextScale);
            large.setBold(true);
            setFont(large);
        }
        qApp->installEventFilter(this);
    }

    void placeOver(QWidget* anchor) {
        adjustSize();
        QRect area;
        if (anchor)
            area = anchor->window()->geometry();
        else if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        if (swallowInput_) {
            // Centred over the window it speaks for, where it cannot be missed.
            QRect placed = rect();
            placed.moveCenter(area.center());
            move(placed.topLeft());
        } else {
            // In the upper right corner of the window it speaks for, where it covers least.
            move(area.right() - width() - 16, area.top() + 48);
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!isUserInput(event->type()))
            return false;
        qApp->removeEventFilter(this);
        close();
        return swallowInput_;
    }

  private:
    bool swallowInput_;
};

QPointer<NoticeWindow>& current() {
    static QPointer<NoticeWindow> notice;
    return notice;
}

NoticeWindow* openNotice(const QString& text, QWidget* parent, bool swallowInput) {
    if (current())
        current()->close();
    auto* notice = new NoticeWindow(text, swallowInput);
    notice->placeOver(parent ? parent : QApplication::activeWindow());
    notice->show();
    current() = notice;
    return notice;
}

} // namespace

void showNotice(const QString& text, QWidget* parent) {
    openNotice(text, parent, false);
}

void showNoticeUntilKeyOrClick(const QString& text, QWidget* parent) {
    const QPointer<NoticeWindow> notice = openNotice(text, parent, true);
    notice->raise();
    notice->activateWindow();
    while (notice && notice->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString currentNotice() {
    const NoticeWindow* notice = current();
    return notice && notice->isVisible() ? notice->text() : QString();
}

} // namespace tavrin::ui
