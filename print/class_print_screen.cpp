/*
 * Asks for a print range and a week length, then leads to the preview or to a selection screen.
 * confirm() branches on the index of the chosen range; the grades and classes received at
 * construction are kept only to be handed to the selection screens.
 */
#include "class_print_screen.h"

#include "built_in_layouts.h"
#include "class_selection_screen.h"
#include "print_choice_widget.h"
#include "report_preview_screen.h"
#include "week_length.h"

#include "ui/guard.h"

#include "data/program_folder.h"
#include "data/table_names.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The order must match the captions given to PrintChoiceWidget, because confirm() compares range()
// with these values: All is 0, Grade 1, Class 2.
enum Range { All, Grade, Class };

} // namespace

ClassPrintScreen::ClassPrintScreen(QWidget* mainWindow, ProgramFolder& folder,
                                   std::vector<CodeAndName> grades, std::vector<CodeAndName> classes)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki41"), QStringLiteral("班级课表打印")),
      grades_(std::move(grades)), classes_(std::move(classes)) {
    choice_ =
        new PrintChoiceWidget(QStringLiteral(" 打印范围"),
                              {{QStringLiteral("全    部"), QStringLiteral("all")},
                               {QStringLiteral("选择年级"), QStringLiteral("grade")},
                               {QStringLiteral("选择班级"), QStringLiteral("class")}},
                              QStringLiteral(" 课表大小"),
                              fewestDaysShowingEveryLesson(folder.table(tables::ClassTimetables)), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choice_);
    connect(choice_->okButton(), &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(choice_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

void ClassPrintScreen::confirm() {
    const int days = choice_->days();
    switch (choice_->range()) {
    case All:
        // Previews the timetable table directly; the selection screens preview the work table
        // tables::ClassSelection instead.
        previewReport(this, folder(),
                      {classLayoutName(days), tables::ClassTimetables, fields::ClassCode, {}});
        break;
    case Grade:
        ClassSelectionScreen(this, folder(), ClassSelectionScreen::By::Grade, days, grades_).exec();
        break;
    case Class:
        ClassSelectionScreen(this, folder(), ClassSelectionScreen::By::Class, days, classes_).exec();
        break;
    }
    // The selection screens run in exec() above, so this is reached only after they have closed.
    accept();
}

} // namespace tavrin
