#pragma once

#include "ui/message_box.h"

#include <QString>

// Messages that more than one screen of timetable construction shows.
namespace tavrin {

inline QString askForInitialisationText() { return QStringLiteral("请重新初始化数据！"); }

// After a failed generation run: the timetable is half placed and needs a new initialisation.
inline QString wrongDataText() {
    return ui::joinLines(QStringLiteral("数据有误，不能继续排课！"), 2, askForInitialisationText());
}

} // namespace tavrin
