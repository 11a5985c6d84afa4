#pragma once

class QWidget;

namespace tavrin::ui {

// A control that shows what the user cannot change is disabled (or its items are), and a disabled text is
// drawn grey; this keeps it as dark as an enabled one's, so that what is shown can be read.
void keepTextDarkWhenDisabled(QWidget* widget);

} // namespace tavrin::ui
