/*
 * Lets the user pick a course, type its new name and confirm. The constructor reads the courses
 * once and fills the list in the same order, so a position in the list is also a position in
 * courses_. Confirming turns that position into a record number and hands it with the typed text
 * to renameCourse(), whose outcome decides whether the screen closes or stays open for another
 * try.
 */
#include "course_name_change_screen.h"

#include "ui/button_row.h"
#include "ui/field_label.h"
#include "ui/gbk_width_validator.h"
#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

CourseNameChangeScreen::CourseNameChangeScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki55"), QStringLiteral("开课科目更改")),
      courses_(renamableCourses(folder.table(tables::CourseCatalogue))) {
    QStringList names;
    for (const RenamableCourse& course : courses_)
        names << toQString(course.name);
    courseList_ = new ui::PickList(this);
    courseList_->setObjectName(QStringLiteral("courseList"));
    courseList_->setToolTip(QStringLiteral("左击箭头选择原科目"));
    courseList_->setItems(names);
    // Nothing is chosen at the start, so confirming straight away changes nothing.
    courseList_->setCurrentIndex(-1);
    courseList_->setShownLength(8);

    newNameBox_ = new QLineEdit(this);
    newNameBox_->setObjectName(QStringLiteral("newNameBox"));
    newNameBox_->setToolTip(QStringLiteral("输入更换科目"));
    // The limit is taken from the catalogue field itself, so the box follows the width of the
    // table.
    ui::GbkWidthValidator::install(newNameBox_,
                                   folder.table(tables::CourseCatalogue).fieldWidth(fields::CourseName),
                                   QStringLiteral("更换科目"));

    auto* fields = new QGridLayout;
    fields->addWidget(ui::labelFor(courseList_, QStringLiteral("选原科目")), 0, 0);
    fields->addWidget(courseList_, 0, 1);
    fields->addWidget(ui::labelFor(newNameBox_, QStringLiteral("更换科目")), 1, 0);
    fields->addWidget(newNameBox_, 1, 1);

    auto* buttons = new ui::ButtonRow(this);
    buttons->addStretch();
    buttons->add(QStringLiteral("S确定"), QStringLiteral("okButton"), QStringLiteral("确定"),
                 [this] { change(); });
    buttons->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), QStringLiteral("退出"),
                 [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    setMinimumWidth(360); // room for the caption in the title bar
    // Enter in the box goes on to the next control, as it does in every entry box.
    connect(newNameBox_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void CourseNameChangeScreen::change() {
    // The list position is not the record number, because nameless records are left out: with
    // names in records 1, 2 and 4 only, index 2 gives record 4. Index -1 gives 0, which
    // renameCourse() answers with NothingChosen.
    const int index = courseList_->currentIndex();
    const int course = index >= 0 && static_cast<std::size_t>(index) < courses_.size()
                           ? courses_[static_cast<std::size_t>(index)].record
                           : 0;
    switch (renameCourse(folder().table(tables::CourseCatalogue), folder().table(tables::PeriodPlan), course,
                         fromQString(newNameBox_->text()))) {
    case CourseRenameOutcome::NothingChosen:
        return;
    case CourseRenameOutcome::EmptyName:
        ui::messageBox(QStringLiteral("更换科目不能为空！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       this);
        newNameBox_->setFocus();
        return;
    case CourseRenameOutcome::InUse:
        ui::messageBox(ui::joinLines(courseList_->currentText() + QStringLiteral("已有课时数，不允许更换！"),
                                     2, QStringLiteral("请选择没有用上的科目更换！")),
                       QStringLiteral("警告"), ui::StyleOkExclamation, this);
        // Another course has to be picked, so the focus goes to the list; the typed name stays in
        // its box.
        courseList_->setFocus();
        return;
    case CourseRenameOutcome::Renamed:
        // Closing here also means that courses_, which still holds the old name, is not used
        // again.
        accept();
        return;
    }
}

} // namespace tavrin
