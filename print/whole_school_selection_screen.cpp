#include "whole_school_selection_screen.h"

#include "print_work_tables.h"
#include "selection_form_widget.h"
#include "whole_school_print_screen.h"

#include "ui/guard.h"

#include "data/gbk_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString screenName(WholeSchoolSelectionScreen::By by, int days) {
    const char first = by == WholeSchoolSelectionScreen::By::Stage ? 'a' : 'd';
    return QStringLiteral("ki43") + QChar::fromLatin1(static_cast<char>(first + days - 5));
}

QStringList namesOf(const std::vector<CodeAndName>& choices) {
    QStringList names;
    for (const CodeAndName& each : choices)
        names << toQString(each.name);
    return names;
}

} // namespace

WholeSchoolSelectionScreen::WholeSchoolSelectionScreen(QWidget* parent, ProgramFolder& folder, By by,
                                                       int days, std::vector<CodeAndName> choices)
    : ui::Screen(parent, folder, screenName(by, days),
                 by == By::Stage ? QStringLiteral("全校总课表（学段）")
                                 : QStringLiteral("全校总课表（年级）")),
      days_(days), choices_(std::move(choices)) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    form_ =
        new SelectionFormWidget(by == By::Stage ? QStringLiteral("请选择学段") : QStringLiteral("请选择年级"),
                                namesOf(choices_), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    connect(form_->okButton(), &QPushButton::clicked, this, ui::guarded([this] { confirm(); }));
    connect(form_->quitButton(), &QPushButton::clicked, this, &QDialog::reject);
}

void WholeSchoolSelectionScreen::confirm() {
    const int chosen = form_->chosen();
    const bool anyChosen = chosen >= 0 && chosen < static_cast<int>(choices_.size());
    const int classes = selectWholeSchoolPart(
        folder(), anyChosen ? choices_[static_cast<std::size_t>(chosen)].code : std::string());
    previewWholeSchool(this, folder(), "pc3", classes, days_);
}

} // namespace tavrin
