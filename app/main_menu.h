#pragma once

#include "menu_table.h"

#include <functional>

class QMainWindow;

namespace tavrin::app {

// "排课计划(F)" -> "排课计划(&F)": the letter in brackets at the end becomes the access key.
QString padCaption(const QString& pad);

// Replaces the window's whole menu bar by the pads of `rows`. Choosing a bar or the quit pad calls
// `choose` with its row. Each bar's action is named after its entry ("ki11Action"), the quit pad
// "quitAction", each popup after its position ("pad1Menu" ...).
void installMainMenu(QMainWindow& window, const std::vector<MenuRow>& rows,
                     const std::function<void(const MenuRow&)>& choose);

} // namespace tavrin::app
