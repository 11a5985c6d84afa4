#pragma once

#include "ui/entry_context.h"

#include <QString>

#include <vector>

namespace tavrin::app {

enum class MenuRowKind {
    Bar,       // a bar of the pad's popup; choosing it runs the entry procedure
    Separator, // a line between bars, never chosen
    QuitPad,   // a pad without popup that ends the program through the exit question
};

// One row of the main menu. Pads appear in the order of their first row; bars and separators in the
// order of the rows. A bar whose procedure is nullptr (its function is not built yet) is shown disabled.
struct MenuRow {
    QString pad; // "排课计划(F)": the letter in brackets is the pad's access key
    MenuRowKind kind;
    QString prompt;    // bar prompt, empty for separators and the quit pad
    QString entryName; // "ki11", empty for separators and the quit pad
    ui::EntryProcedure procedure;
};

// The main menu of the program, the one place that wires menu bars to entry procedures.
const std::vector<MenuRow>& menuTable();

} // namespace tavrin::app
