#include "teacher_replacement_screen.h"

#include "teacher_replacement.h"

#include "ui/button_row.h"
#include "ui/field_label.h"
#include "ui/gbk_width_validator.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/pick_list.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString shown(std::string_view gbkName) {
    return toQString(trimNameBlanks(gbkName));
}

} // namespace

TeacherReplacementScreen::TeacherReplacementScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki25"), QStringLiteral("非重排任课老师变更")) {
    teacherList_ = new ui::PickList(this);
    teacherList_->setObjectName(QStringLiteral("teacherList"));
    teacherList_->setShownLength(8);
    showTeachers();
    teacherList_->setCurrentIndex(-1);

    newNameBox_ = new QLineEdit(this);
    newNameBox_->setObjectName(QStringLiteral("newNameBox"));
    // Every table holds the same 8 bytes of a teacher's name.
    ui::GbkWidthValidator::install(newNameBox_, TeacherNameWidth, QStringLiteral("更换姓名"));

    auto* fields = new QGridLayout;
    fields->addWidget(ui::labelFor(teacherList_, QStringLiteral("老师姓名")), 0, 0);
    fields->addWidget(teacherList_, 0, 1);
    fields->addWidget(ui::labelFor(newNameBox_, QStringLiteral("更换姓名")), 1, 0);
    fields->addWidget(newNameBox_, 1, 1);

    auto* buttons = new ui::ButtonRow(this);
    buttons->addStretch();
    buttons->add(QStringLiteral("S确定"), QStringLiteral("okButton"), {}, [this] { replace(); });
    buttons->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), {}, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    setMinimumWidth(380); // room for the caption in the title bar
    // Enter in the box goes on to the next control, as it does in every entry box.
    connect(newNameBox_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TeacherReplacementScreen::showTeachers() {
    const Table& teachers = folder().table(tables::TeacherRegister);
    QStringList names;
    for (int number = 1; number <= teachers.recordCount(); ++number)
        names << toQString(teachers.text(number, fields::TeacherName));
    const int chosen = teacherList_->currentIndex();
    teacherList_->setItems(names);
    teacherList_->setCurrentIndex(chosen);
}

void TeacherReplacementScreen::replace() {
    // The list holds the register in stored order: entry i is record i + 1.
    const int record = teacherList_->currentIndex() + 1;
    const QString typed = newNameBox_->text();
    const NewTeacherName name = checkNewTeacherName(folder(), record, fromQString(typed));
    // A character the tables cannot hold would be stored as '?', and the teacher's name lost with it.
    if (name.refusal != NewTeacherName::Refusal::NothingChosen && !encodesAsGbk(typed)) {
        refuse(QStringLiteral("更换姓名中有本软件不能保存的字！"), newNameBox_);
        return;
    }
    switch (name.refusal) {
    case NewTeacherName::Refusal::NothingChosen:
        return;
    case NewTeacherName::Refusal::EmptyName:
        refuse(QStringLiteral("更换姓名不能为空！"), newNameBox_);
        return;
    case NewTeacherName::Refusal::NameTaken:
        refuse(QStringLiteral("[") + shown(name.newName) +
                   QStringLiteral("]已是另一位老师的姓名，不能更换！"),
               newNameBox_);
        return;
    case NewTeacherName::Refusal::None:
        break;
    }
    const QString change =
        shown(name.oldName) + QStringLiteral("]改名为[") + shown(name.newName) + QStringLiteral("]");
    // Over the main window's corner: over this small screen it would hide the message that follows.
    ui::showNotice(QStringLiteral("正在更换姓名：将[") + change, parentWidget());
    replaceTeacher(folder(), name, record);
    ui::messageBox(QStringLiteral("[") + change + QStringLiteral("完成！"), QStringLiteral("警告"),
                   ui::StyleOkExclamation, this);
    showTeachers();
    newNameBox_->clear();
}

void TeacherReplacementScreen::refuse(const QString& text, QWidget* focus) {
    ui::messageBox(text, QStringLiteral("警告"), ui::StyleOkExclamation, this);
    focus->setFocus();
}

} // namespace tavrin
