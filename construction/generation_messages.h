#pragma once

#include "ui/message_box.h"

#include <QString>
#include <QStringList>

// Messages that more than one screen of timetable construction shows.
namespace tavrin {

inline QString askForInitialisationText() { return QStringLiteral("请重新初始化数据！"); }

// After a failed generation run: the timetable is half placed and needs a new initialisation.
inline QString wrongDataText() {
    return ui::joinLines(QStringLiteral("数据有误，不能继续排课！"), 2, askForInitialisationText());
}

// Items named at most in a notice; more would not fit on a screen.
inline constexpr int ItemsNamedAtMost = 8;

// The items one to a line, the first ItemsNamedAtMost of them and a count of the rest.
inline QString namedItems(const QStringList& items) {
    QString list = items.mid(0, ItemsNamedAtMost).join(QLatin1Char('\n'));
    if (items.size() > ItemsNamedAtMost)
        list = ui::joinLines(list, 1, QStringLiteral("……另有%1项。").arg(items.size() - ItemsNamedAtMost));
    return list;
}

} // namespace tavrin
