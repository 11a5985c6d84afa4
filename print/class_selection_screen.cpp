#include "class_selection_screen.h"

#include "built_in_layouts.h"
#include "print_work_tables.h"
#include "report_preview_screen.h"
#include "selection_form_widget.h"

#include "ui/guard.h"
#include "ui/pick_list.h"

#include "data/gbk_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString screenName(ClassSelectionScreen::By by, int days) {
    const char first = by == ClassSelectionScreen::By::Grade ? 'd' : 'g';
    return QStringLiteral("ki41") + QChar::fromLatin1(static_cast<char>(first + days - 5));
}

QStringList namesOf(const std::vector<CodeAndName>& choices) {
    QStringList names;
    for (const CodeAndName& each : choices)
        names << toQString(each.name);
    return names;
}

} // namespace

ClassSelectionScreen::ClassSelectionScreen(QWidget* parent, ProgramFolder& folder, By by, int days,
                                           std::vector<CodeAndName> choices)
    : ui::Screen(parent, folder, screenName(by, days), QStringLiteral("班级课表打印")), by_(by),
      layoutName_(classLayoutName(days)), choices_(std::move(choices)) {
    form_ = new SelectionFormWidget(by == By::Grade ? QStringLiteral("年级选择") : QStringLiteral("班级选择"),
                                    namesOf(choices_), this);
    form_->pickList()->setToolTip(QStringLiteral("选择打印班级"));
    form_->okButton()->setToolTip(QStringLiteral("开始打印"));
    form_->quitButton()->setToolTip(QStringLiteral("退出返回"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    connect(form_->okButton(), &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(form_->quitButton(), &QPushButton::clicked, this, &QDialog::reject);
}

void ClassSelectionScreen::confirm() {
    const int chosen = form_->chosen();
    if (chosen < 0 || chosen >= static_cast<int>(choices_.size()))
        return;
    const CodeAndName& choice = choices_[static_cast<std::size_t>(chosen)];
    if (by_ == By::Grade)
        selectGradeForPrint(folder(), choice.code);
    else
        selectClassForPrint(folder(), choice.name);
    previewReport(this, folder(), {layoutName_, "kibj", {}, {}});
}

} // namespace tavrin
