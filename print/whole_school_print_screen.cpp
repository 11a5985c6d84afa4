/*
 * Asks for the title, range and week length of the whole-school timetable and leads to its
 * preview. Confirming stores the title and then either previews the full table or opens a stage or
 * grade screen, which comes back to previewWholeSchool with its own table and class count. The
 * title is not handed along but read from the shared store at preview time, so it has to be stored
 * before either path is taken.
 */
#include "whole_school_print_screen.h"

#include "built_in_layouts.h"
#include "print_choice_widget.h"
#include "report_preview_screen.h"
#include "week_length.h"
#include "whole_school_selection_screen.h"
#include "whole_school_title.h"

#include "ui/field_label.h"
#include "ui/guard.h"
#include "ui/message_box.h"

#include "data/program_folder.h"
#include "data/table_names.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// These values must keep the order of the range choices given to PrintChoiceWidget in the
// constructor, because confirm() compares range() with them.
enum Range { WholeSchool, Stage, Grade };

} // namespace

WholeSchoolPrintScreen::WholeSchoolPrintScreen(QWidget* mainWindow, ProgramFolder& folder,
                                               WholeSchoolLists lists)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki43"), QStringLiteral("全校总课表打印")),
      lists_(std::move(lists)) {
    titleEdit_ = new QLineEdit(this);
    titleEdit_->setObjectName(QStringLiteral("titleEdit"));
    titleEdit_->setMinimumWidth(320);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(ui::labelFor(titleEdit_, QStringLiteral("课表标题:")));
    titleRow->addWidget(titleEdit_, 1);
    choice_ = new PrintChoiceWidget(
        {},
        {{QStringLiteral("全校"), QStringLiteral("wholeSchool")},
         {QStringLiteral("选学段"), QStringLiteral("stage")},
         {QStringLiteral("选年级"), QStringLiteral("grade")}},
        {}, fewestDaysShowingEveryLesson(folder.table(tables::WholeSchoolTimetables)), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(choice_);
    connect(choice_->okButton(), &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(choice_->cancelButton(), &QPushButton::clicked, this, [this] { cancel(); });
}

void WholeSchoolPrintScreen::confirm() {
    // Replaces the title of the last confirmation, even with an empty one. A selection screen
    // still open from before will print the new title as well.
    setWholeSchoolTitle(titleEdit_->text());
    const int days = choice_->days();
    switch (choice_->range()) {
    case WholeSchool:
        previewWholeSchool(this, folder(), tables::WholeSchoolTimetables,
                           folder().table(tables::WholeSchoolTimetables).recordCount(), days);
        break;
    // No pointer is kept: the selection screen deletes itself when closed, and show() returns at
    // once.
    case Stage:
        (new WholeSchoolSelectionScreen(this, folder(), WholeSchoolSelectionScreen::By::Stage, days,
                                        lists_.stages))
            ->show();
        break;
    case Grade:
        (new WholeSchoolSelectionScreen(this, folder(), WholeSchoolSelectionScreen::By::Grade, days,
                                        lists_.grades))
            ->show();
        break;
    }
}

void WholeSchoolPrintScreen::cancel() {
    removeWholeSchoolTitle();
    reject();
}

// The class count alone picks the layout together with the days, so `classes` must be the number
// of records in `tableName`.
void previewWholeSchool(QWidget* parent, ProgramFolder& folder, const std::string& tableName, int classes,
                        int days) {
    const std::optional<std::string> layout = wholeSchoolLayoutName(classes, days);
    // No layout name means that no layout holds this many classes, and nothing is previewed.
    if (!layout) {
        ui::messageBox(QStringLiteral("班级数超过50，请按学段或年级打印总课表！"), QStringLiteral("警告"),
                       ui::StyleOkExclamation, parent);
        return;
    }
    // Without a stored title the preview gets an empty one.
    previewReport(parent, folder, {*layout, tableName, {}, wholeSchoolTitle().value_or(QString())});
}

} // namespace tavrin
