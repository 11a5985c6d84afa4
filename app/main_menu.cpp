/*
 * Builds a window's menu bar from the menu rows in one pass. The loop remembers the current pad
 * and its popup, opens a new popup when the pad text changes, and ties the actions to the caller's
 * function with a copy of their row.
 */
#include "main_menu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace tavrin::app {

QString padCaption(const QString& pad) {
    // Matches one Latin letter in brackets at the very end, as in "帮助(H)"; a caption without it
    // gets no access key.
    static const QRegularExpression accessKey(QStringLiteral("\\(([A-Za-z])\\)$"));
    QString caption = pad;
    // Ampersands are doubled before the access key goes in; the other way round, the key's own
    // mark would be doubled too and show as text.
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    const QRegularExpressionMatch match = accessKey.match(caption);
    if (match.hasMatch())
        caption.insert(match.capturedStart(1), QLatin1Char('&'));
    return caption;
}

void installMainMenu(QMainWindow& window, const std::vector<MenuRow>& rows,
                     const std::function<void(const MenuRow&)>& choose) {
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("mainMenuBar"));
    // Keeps the bar inside the window on platforms that would move it to a shared system menu bar.
    bar->setNativeMenuBar(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    QString currentPad;
    QMenu* popup = nullptr;
    int padNumber = 0;
    for (const MenuRow& row : rows) {
        if (row.kind == MenuRowKind::QuitPad) {
            QAction* quit = bar->addAction(padCaption(row.pad));
            quit->setObjectName(QStringLiteral("quitAction"));
            // The row is captured by value, so `rows` need not outlive this call. With the bar as
            // context, the connection ends when the bar is deleted.
            QObject::connect(quit, &QAction::triggered, bar, [choose, row] { choose(row); });
            popup = nullptr;
            currentPad.clear();
            continue;
        }
        // Only neighbouring rows share a popup: a pad that comes back after another one would get
        // a second popup.
        if (!popup || row.pad != currentPad) {
            popup = bar->addMenu(padCaption(row.pad));
            popup->setObjectName(QStringLiteral("pad%1Menu").arg(++padNumber));
            currentPad = row.pad;
        }
        if (row.kind == MenuRowKind::Separator) {
            popup->addSeparator();
            continue;
        }
        // Prompts are shown as they stand: an ampersand in one is never an access key.
        QString prompt = row.prompt;
        QAction* action = popup->addAction(prompt.replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setObjectName(row.entryName + QStringLiteral("Action"));
        action->setData(row.entryName);
        action->setEnabled(row.procedure != nullptr);
        QObject::connect(action, &QAction::triggered, bar, [choose, row] { choose(row); });
    }
    // The window takes over the new bar and disposes of the one it had, together with its popups
    // and actions.
    window.setMenuBar(bar);
}

} // namespace tavrin::app
