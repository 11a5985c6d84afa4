/*
 * Shows one teacher record at a time and writes each edit straight to the table, with no save
 * step. Typing, choosing a course and the buttons act on the record number in current_, and
 * refresh() reads the controls back from the table. Navigation and adding go through goTo(), which
 * brings the number into range, while deleting takes the number the register code returns. Typing
 * alone does not refresh; that waits until the box is left.
 */
#include "teacher_register_screen.h"

#include "teacher_register.h"

#include "ui/button_row.h"
#include "ui/field_label.h"
#include "ui/gbk_width_validator.h"
#include "ui/guard.h"
#include "ui/message_box.h"
#include "ui/pick_list.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tavrin {

// Builds and connects all controls before showing a record, because refresh() touches both boxes
// and each list in courseLists_. The course names are read once, here.
TeacherRegisterScreen::TeacherRegisterScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki12"), QStringLiteral("教学人员情况录入")),
      teachers_(folder.table(tables::TeacherRegister)),
      courseNames_(offeredCourseNames(folder.table(tables::CourseCatalogue))),
      numberEdit_(new QLineEdit(this)), nameEdit_(new QLineEdit(this)) {
    numberEdit_->setObjectName(QStringLiteral("numberEdit"));
    numberEdit_->setToolTip(QStringLiteral("教学人员编号"));
    numberEdit_->setValidator(new QIntValidator(0, largestTeacherNumber(teachers_), numberEdit_));
    numberEdit_->setMaximumWidth(90);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setToolTip(QStringLiteral("教学人员姓名"));
    ui::GbkWidthValidator::install(nameEdit_, teachers_.fieldWidth(fields::TeacherName),
                                   QStringLiteral("姓名"));

    QStringList offered;
    for (const std::string& name : courseNames_)
        offered << toQString(name);

    auto* fields = new QGridLayout;
    fields->addWidget(ui::labelFor(numberEdit_, QStringLiteral("编号:")), 0, 0);
    // The number box is short; a stretch beside it keeps its column as wide as the one beside it, so that
    // the course lists under it get their share.
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberEdit_);
    numberRow->addStretch();
    fields->addLayout(numberRow, 0, 1);
    fields->addWidget(ui::labelFor(nameEdit_, QStringLiteral("姓名:")), 0, 2);
    fields->addWidget(nameEdit_, 0, 3);
    // The index i ties together a field of teacherCourseFields(), its list in courseLists_ and the
    // argument of courseChosen(), so the lists must be appended in field order.
    for (std::size_t i = 0; i < teacherCourseFields().size(); ++i) {
        auto* list = new ui::PickList(this);
        list->setItems(offered);
        list->setMaxVisibleItems(15);
        courseLists_.push_back(list);
        // The main course stands on a row of its own, the five additional courses two to a row below it.
        const int extra = static_cast<int>(i) - 1;
        const int row = i == 0 ? 1 : 2 + extra / 2;
        // Each caption has a column with its list to the right. For i = 1 to 5, extra runs from 0
        // to 4, giving rows 2, 2, 3, 3, 4 and caption columns 0, 2, 0, 2, 0.
        const int column = i == 0 ? 0 : extra % 2 * 2;
        QString caption;
        if (i == 0) {
            list->setObjectName(QStringLiteral("mainCourseList"));
            list->setToolTip(QStringLiteral("选择任教科目"));
            caption = QStringLiteral("任教科目");
        } else {
            list->setObjectName(QStringLiteral("extraCourseList%1").arg(i));
            list->setToolTip(QStringLiteral("选择兼任科目"));
            caption = QStringLiteral("兼任科目%1").arg(i);
        }
        fields->addWidget(ui::labelFor(list, caption), row, column);
        fields->addWidget(list, row, column + 1);
        // activated comes only from a choice by the user, so refresh() can select a text without
        // storing it again. The index is captured by value, as the loop is over when the lambda
        // runs.
        connect(list, &QComboBox::activated, this,
                ui::guarded([this, i](int item) { courseChosen(i, item); }));
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(12);

    struct Action {
        const char* caption;
        const char* toolTip;
        const char* objectName;
        std::function<void()> run;
    };
    // The steps to the previous and next record may ask for a number outside the table; goTo()
    // limits it, so they stay put at either end.
    const Action actions[] = {
        {"A添加", "添加一个新教学人员", "addButton", [this] { addTeacher(); }},
        {"D删除", "删除当前教学人员", "deleteButton", [this] { deleteTeacher(); }},
        {"T第一个", "第一个教学人员", "firstButton", [this] { goTo(1); }},
        {"B上一个", "上一个教学人员", "previousButton", [this] { goTo(current_ - 1); }},
        {"N下一个", "下一个教学人员", "nextButton", [this] { goTo(current_ + 1); }},
        {"E最后一个", "最后一个教学人员", "lastButton", [this] { goTo(teachers_.recordCount()); }},
        {"C退出", "退出返回", "quitButton", [this] { accept(); }},
    };
    auto* buttonRow = new ui::ButtonRow(this);
    for (const Action& action : actions)
        buttonRow->add(QString::fromUtf8(action.caption), QString::fromLatin1(action.objectName),
                       QString::fromUtf8(action.toolTip), action.run);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(16);
    layout->addLayout(buttonRow);
    setMinimumWidth(560);

    // textEdited, unlike textChanged, is not sent by setText(), so filling the boxes in refresh()
    // does not write back to the table.
    connect(numberEdit_, &QLineEdit::textEdited, this,
            ui::guarded([this](const QString& text) { numberTyped(text); }));
    connect(nameEdit_, &QLineEdit::textEdited, this,
            ui::guarded([this](const QString& text) { nameTyped(text); }));
    // Leaving a box shows what was stored: the name without its outer blanks and cut to the field.
    connect(numberEdit_, &QLineEdit::editingFinished, this, ui::guarded([this] { refresh(); }));
    connect(nameEdit_, &QLineEdit::editingFinished, this, ui::guarded([this] { refresh(); }));
    for (QLineEdit* edit : {numberEdit_, nameEdit_})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    // The screen opens on the teacher added last.
    goTo(teachers_.recordCount());
}

void TeacherRegisterScreen::goTo(int record) {
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max for a table
    // without records. With 8 records, 0 becomes 1 and 9 becomes 8.
    current_ = std::clamp(record, 1, std::max(teachers_.recordCount(), 1));
    refresh();
}

void TeacherRegisterScreen::addTeacher() {
    // The namespace must be spelled out: inside the class the plain name finds the member
    // function, which takes no argument.
    goTo(tavrin::addTeacher(teachers_));
    numberEdit_->setFocus(Qt::OtherFocusReason);
    numberEdit_->selectAll();
}

void TeacherRegisterScreen::deleteTeacher() {
    if (!canDeleteTeacher(teachers_)) {
        ui::messageBox(QStringLiteral("不能删除此记录！"), QStringLiteral("警告"), ui::StyleOkExclamation,
                       this);
        refresh();
        return;
    }
    if (ui::messageBox(QStringLiteral("真的删除此记录吗？"), QStringLiteral("询问"),
                       ui::StyleYesNoQuestionDefaultNo, this) == ui::AnswerYes)
        current_ = tavrin::deleteTeacher(teachers_, current_);
    refresh();
}

void TeacherRegisterScreen::numberTyped(const QString& text) {
    // toInt() gives 0 for an empty box. Each keystroke stores, so typing 12 stores 1 and then 12.
    enterTeacherNumber(teachers_, current_, text.toInt());
}

// Leaves the box alone on purpose of typing: a refresh here would remove a blank at the end before
// the next character follows it, and would move the cursor.
void TeacherRegisterScreen::nameTyped(const QString& text) {
    enterTeacherName(teachers_, current_, fromQString(text));
}

// The item is an index into courseNames_, which filled the lists in the same order. An index
// outside it, such as -1, changes nothing.
void TeacherRegisterScreen::courseChosen(std::size_t list, int item) {
    if (item < 0 || item >= static_cast<int>(courseNames_.size()))
        return;
    chooseTeacherCourse(teachers_, current_, teacherCourseFields()[list],
                        courseNames_[static_cast<std::size_t>(item)]);
    refresh();
}

void TeacherRegisterScreen::refresh() {
    numberEdit_->setText(QString::number(teachers_.record(current_).integer(fields::TeacherNumber)));
    nameEdit_->setText(toQString(trimRight(teachers_.text(current_, fields::TeacherName))));
    for (std::size_t i = 0; i < courseLists_.size(); ++i)
        courseLists_[i]->selectText(toQString(teachers_.text(current_, teacherCourseFields()[i])));
}

} // namespace tavrin
