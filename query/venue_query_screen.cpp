#include "venue_query_screen.h"

#include "venue_query.h"
#include "venue_result_screen.h"

#include "ui/caption_button.h"
#include "ui/guard.h"
#include "ui/pick_list.h"

#include "dbf/gbk_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

VenueQueryScreen::VenueQueryScreen(QWidget* mainWindow, ProgramFolder& folder,
                                   std::vector<std::string> courses)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki31"), QStringLiteral("同一时间课时查询")),
      courses_(std::move(courses)) {
    courseList_ = new ui::PickList(this);
    courseList_->setObjectName(QStringLiteral("courseList"));
    courseList_->setToolTip(QStringLiteral("单击箭头选择科目"));
    courseList_->setMinimumContentsLength(8);
    courseList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QStringList names;
    for (const std::string& course : courses_)
        names << toQString(course);
    courseList_->setItems(names);
    courseList_->setCurrentIndex(-1);
    auto* courseLabel = new QLabel(QStringLiteral("请选择科目"), this);
    courseLabel->setObjectName(QStringLiteral("courseLabel"));
    courseLabel->setBuddy(courseList_);

    auto* okButton = new ui::CaptionButton(QStringLiteral("S确定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setToolTip(QStringLiteral("确定"));
    okButton->setDefault(true);
    auto* quitButton = new ui::CaptionButton(QStringLiteral("C退出"), this);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    quitButton->setToolTip(QStringLiteral("结束此操作"));
    quitButton->setAutoDefault(false);

    auto* courseRow = new QHBoxLayout;
    courseRow->addWidget(courseLabel);
    courseRow->addWidget(courseList_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(quitButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->setSpacing(18);
    layout->addLayout(courseRow);
    layout->addLayout(buttonRow);
    setMinimumWidth(340);

    connect(okButton, &QPushButton::clicked, this, ui::guarded([this] { query(); }));
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    courseList_->setFocus();
}

void VenueQueryScreen::query() {
    const int index = courseList_->currentIndex();
    if (index < 0 || index >= static_cast<int>(courses_.size()))
        return;
    fillVenueQuery(folder(), courses_[static_cast<std::size_t>(index)]);
    VenueResultScreen result(this, folder());
    result.exec();
    courseList_->setFocus();
}

} // namespace tavrin
