#include "teacher_selection_screen.h"

#include "built_in_layouts.h"
#include "print_work_tables.h"
#include "report_preview_screen.h"
#include "selection_form_widget.h"

#include "ui/guard.h"

#include "data/gbk_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QStringList namesOf(const std::vector<std::string>& teachers) {
    QStringList names;
    for (const std::string& each : teachers)
        names << toQString(each);
    return names;
}

} // namespace

TeacherSelectionScreen::TeacherSelectionScreen(QWidget* parent, ProgramFolder& folder, int days,
                                               std::vector<std::string> teachers)
    : ui::Screen(parent, folder,
                 QStringLiteral("ki42") + QChar::fromLatin1(static_cast<char>('d' + days - 5)),
                 QStringLiteral("任课老师课表打印")),
      layoutName_(teacherLayoutName(days)), teachers_(std::move(teachers)) {
    form_ = new SelectionFormWidget(QStringLiteral("姓名选择"), namesOf(teachers_), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    connect(form_->okButton(), &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(form_->quitButton(), &QPushButton::clicked, this, &QDialog::reject);
}

void TeacherSelectionScreen::confirm() {
    const int chosen = form_->chosen();
    if (chosen < 0 || chosen >= static_cast<int>(teachers_.size()))
        return;
    selectTeacherForPrint(folder(), teachers_[static_cast<std::size_t>(chosen)]);
    previewReport(this, folder(), {layoutName_, "pcjskp", {}, {}});
}

} // namespace tavrin
