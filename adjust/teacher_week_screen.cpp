/*
 * Shows record 1 of the view table as a name box and a grid of boxes that cannot be edited.
 * Everything is read once, in the constructor, so the caller must fill the table before it creates
 * the screen, and later changes do not appear. Days run across and periods down, and slotOf() ties
 * each place in the grid to its field.
 */
#include "teacher_week_screen.h"

#include "ui/button_row.h"
#include "ui/dark_disabled_text.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A box that shows and cannot be changed; its text stays as dark as a label's so that it can be read.
QLineEdit* shownBox(const QString& text, const QString& objectName, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    ui::keepTextDarkWhenDisabled(box);
    // A disabled box takes no focus at all, while one that is only read-only could still be
    // reached by a click or Tab.
    box->setEnabled(false);
    return box;
}

} // namespace

TeacherWeekScreen::TeacherWeekScreen(QWidget* parent, ProgramFolder& folder)
    : ui::Screen(parent, folder, QStringLiteral("ki24a"), QStringLiteral("教师任课查询")) {
    setClosesOnEscape(true);
    const Table& view = folder.table(tables::TeacherWeekView);
    // An empty view gives record 0, which reads blank in every field, so the screen still opens,
    // with empty boxes.
    const int record = view.recordCount() >= 1 ? 1 : 0;

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("姓名:"), this));
    QLineEdit* nameBox = shownBox(toQString(trimRight(view.text(record, fields::TeacherName))),
                                  QStringLiteral("nameBox"), this);
    nameBox->setFixedWidth(100);
    nameRow->addWidget(nameBox);
    nameRow->addStretch();

    // Row 0 holds the day labels and column 0 the period labels, so day 2, period 3 lands at row
    // 3, column 2 without any offset.
    auto* week = new QGridLayout;
    week->addWidget(new QLabel(QStringLiteral("星期"), this), 0, 0, Qt::AlignCenter);
    for (int day = 1; day <= DaysPerWeek; ++day)
        week->addWidget(new QLabel(QString::fromStdString(dayLabel(day)), this), 0, day, Qt::AlignCenter);
    for (int period = 1; period <= PeriodsPerDay; ++period) {
        week->addWidget(new QLabel(QString::fromStdString(periodLabel(period)), this), period, 0);
        for (int day = 1; day <= DaysPerWeek; ++day) {
            const int slot = slotOf(day, period);
            QLineEdit* cell = shownBox(toQString(trimRight(view.text(record, slotFieldName(slot)))),
                                       QStringLiteral("slotBox%1").arg(slot), this);
            cell->setAlignment(Qt::AlignCenter);
            cell->setFixedWidth(64);
            week->addWidget(cell, period, day);
        }
    }

    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    // Nothing else on the screen takes the focus: Enter closes it, as Esc does.
    ui::CaptionButton* backButton =
        buttonRow->add(QStringLiteral("R返回"), QStringLiteral("backButton"), {}, [this] { accept(); });
    backButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(week);
    layout->addLayout(buttonRow);
    backButton->setFocus();
}

} // namespace tavrin
