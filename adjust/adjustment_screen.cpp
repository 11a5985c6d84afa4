/*
 * Turns clicks, keys and buttons over a week grid into calls on an AdjustmentSession and shows
 * what the session then holds. A move to another class, and a swap with a selected cell, end in
 * showClass(), which reads the cells again; selecting only moves the mark. The session alone keeps
 * the selected slot, so the mark has to be set again after a call that may change it. A teacher's
 * week passes through a table: fillTeacherWeekView() writes it and TeacherWeekScreen reads it
 * back.
 */
#include "adjustment_screen.h"

#include "teacher_week_screen.h"
#include "teacher_week_view.h"

#include "ui/button_row.h"
#include "ui/guard.h"
#include "ui/message_box.h"
#include "ui/week_grid_widget.h"

#include "data/week_grid.h"
#include "dbf/gbk_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A class cell as the grid shows it: the course, and the teacher on the line below.
QString shownCell(const std::string& cell) {
    // Without a teacher the line break is left out too, so a free slot gives an empty text and not
    // a stray second line.
    const QString course = toQString(trim(courseOfClassCell(cell)));
    const QString teacher = toQString(teacherOfClassCell(cell));
    return teacher.isEmpty() ? course : course + QLatin1Char('\n') + teacher;
}

QLineEdit* addShownBox(const QString& caption, const QString& objectName, int width, QHBoxLayout* row,
                       QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    // Read-only alone would still let a click or Tab bring the focus into the box.
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(width);
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(box);
    return box;
}

} // namespace

AdjustmentScreen::AdjustmentScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki24"), QStringLiteral("课表手工调整")),
      session_(folder) {
    auto* classRow = new QHBoxLayout;
    classCodeBox_ =
        addShownBox(QStringLiteral("班级代码"), QStringLiteral("classCodeBox"), 60, classRow, this);
    classRow->addSpacing(24);
    classNameBox_ =
        addShownBox(QStringLiteral("班级名称"), QStringLiteral("classNameBox"), 120, classRow, this);
    classRow->addStretch();

    weekGrid_ = new ui::WeekGridWidget(this);
    weekGrid_->setObjectName(QStringLiteral("weekGrid"));
    weekGrid_->setCellToolTip(QStringLiteral("左击选定，右击调课，双击查询"));
    weekGrid_->setMinimumSize(760, 420);
    // The mark shows the selected cell; a highlight of the clicked cell would only blur it.
    weekGrid_->table()->setSelectionMode(QAbstractItemView::NoSelection);
    weekGrid_->table()->installEventFilter(this);

    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    buttonRow->add(QStringLiteral("T第一个"), QStringLiteral("firstButton"), QStringLiteral("第一个班级"),
                   [this] { moveToClass(&AdjustmentSession::first); });
    buttonRow->add(QStringLiteral("B上一个"), QStringLiteral("previousButton"), QStringLiteral("上一个班级"),
                   [this] { moveToClass(&AdjustmentSession::previous); });
    buttonRow->add(QStringLiteral("N下一个"), QStringLiteral("nextButton"), QStringLiteral("下一个班级"),
                   [this] { moveToClass(&AdjustmentSession::next); });
    buttonRow->add(QStringLiteral("E最后一个"), QStringLiteral("lastButton"), QStringLiteral("最后一个班级"),
                   [this] { moveToClass(&AdjustmentSession::last); });
    buttonRow->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), QStringLiteral("退出返回"),
                   [this] { reject(); });
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(classRow);
    layout->addWidget(weekGrid_, 1);
    layout->addLayout(buttonRow);

    connect(weekGrid_, &ui::WeekGridWidget::leftClicked, this,
            ui::guarded([this](int slot) { select(slot); }));
    connect(weekGrid_, &ui::WeekGridWidget::enterPressed, this,
            ui::guarded([this](int slot) { select(slot); }));
    connect(weekGrid_, &ui::WeekGridWidget::rightClicked, this,
            ui::guarded([this](int slot) { swapWith(slot); }));
    connect(weekGrid_, &ui::WeekGridWidget::spacePressed, this,
            ui::guarded([this](int slot) { swapWith(slot); }));
    connect(weekGrid_, &ui::WeekGridWidget::doubleClicked, this,
            ui::guarded([this](int slot) { showTeacherWeek(slot); }));

    // The widgets that showClass() writes to must exist by now: their pointers have no value
    // before the lines above.
    showClass();
    // The current cell is where the keys act, the mark is what the session has selected. Slot 1
    // becomes current here, but a swap still needs a select() first.
    weekGrid_->setCurrentSlot(1);
    weekGrid_->table()->setFocus();
}

// On the last of 12 classes next() stays on record 12 and keeps the selection, so the redraw shows
// the same cells with the same mark.
void AdjustmentScreen::moveToClass(void (AdjustmentSession::*move)()) {
    (session_.*move)();
    showClass();
}

void AdjustmentScreen::showClass() {
    classCodeBox_->setText(toQString(trimRight(session_.classCode())));
    classNameBox_->setText(toQString(trimRight(session_.className())));
    const WeekCells cells = session_.classCells();
    for (int slot = 1; slot <= SlotsPerWeek; ++slot)
        weekGrid_->setCellText(slot, shownCell(cells[static_cast<std::size_t>(slot)]));
    // Another class has no selection: the mark goes with it.
    weekGrid_->setMarkedSlot(session_.selectedSlot());
}

void AdjustmentScreen::select(int slot) {
    session_.select(slot);
    // The mark comes from the session and not from the argument: the session ignores a slot
    // outside the week, and the earlier mark then has to stay.
    weekGrid_->setMarkedSlot(session_.selectedSlot());
}

void AdjustmentScreen::swapWith(int slot) {
    switch (session_.swapWith(slot)) {
    case AdjustmentSession::SwapClick::NoSelection:
        return;
    case AdjustmentSession::SwapClick::Refused:
        // The session has already dropped its selection, so the mark goes before the warning opens
        // and not only with the redraw after it.
        weekGrid_->setMarkedSlot(0);
        ui::messageBox(QStringLiteral("不能调课！"), QStringLiteral("警告"), ui::StyleOkExclamation, this);
        break;
    case AdjustmentSession::SwapClick::Accepted:
        break;
    }
    showClass();
}

void AdjustmentScreen::showTeacherWeek(int slot) {
    // The order matters: select() decides what selectedCell() returns, and the view table must be
    // filled before the screen is built, because its constructor reads the table once.
    select(slot);
    fillTeacherWeekView(folder(), session_.selectedCell());
    TeacherWeekScreen teacherWeek(this, folder());
    teacherWeek.exec();
    weekGrid_->table()->setFocus();
}

bool AdjustmentScreen::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Enter is the keyboard's double-click; it must be taken before the grid reads Enter alone.
    if (watched == weekGrid_->table() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int slot = weekGrid_->currentSlot();
        // Return on the main block and Enter on the keypad both count. With no current cell (slot
        // 0) the key goes on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier) && slot != 0) {
            // This call does not come through one of the guarded connections of the constructor,
            // so it gets its guard here.
            ui::runGuarded([this, slot] { showTeacherWeek(slot); });
            return true;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace tavrin
