/*
 * Lets the user pick a course, has fillVenueQuery() rebuild the result table for it and shows that
 * table in a second modal screen on top. The pick list is filled from courses_ in order, so the
 * chosen index leads back to the GBK name the query needs. The screen stays open between queries
 * until it is left by its quit button or closed.
 */
#include "venue_query_screen.h"

#include "venue_query.h"
#include "venue_result_screen.h"

#include "ui/button_row.h"
#include "ui/field_label.h"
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
    courseList_->setShownLength(8);
    QStringList names;
    for (const std::string& course : courses_)
        names << toQString(course);
    courseList_->setItems(names);
    // Nothing is chosen at the start; query() returns at once on index -1, so confirming without a
    // choice changes nothing.
    courseList_->setCurrentIndex(-1);
    QLabel* courseLabel = ui::labelFor(courseList_, QStringLiteral("请选择科目"));
    courseLabel->setObjectName(QStringLiteral("courseLabel"));

    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    ui::CaptionButton* okButton = buttonRow->add(QStringLiteral("S确定"), QStringLiteral("okButton"),
                                                 QStringLiteral("确定"), [this] { query(); });
    // Enter queries the chosen course.
    okButton->setDefault(true);
    buttonRow->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), QStringLiteral("结束此操作"),
                   [this] { reject(); });

    auto* courseRow = new QHBoxLayout;
    courseRow->addWidget(courseLabel);
    courseRow->addWidget(courseList_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->setSpacing(18);
    layout->addLayout(courseRow);
    layout->addLayout(buttonRow);
    setMinimumWidth(340);

    courseList_->setFocus();
}

void VenueQueryScreen::query() {
    const int index = courseList_->currentIndex();
    if (index < 0 || index >= static_cast<int>(courses_.size()))
        return;
    // The table must be filled before the result screen is constructed, because that constructor
    // already sizes its columns by the contents.
    fillVenueQuery(folder(), courses_[static_cast<std::size_t>(index)]);
    VenueResultScreen result(this, folder());
    result.exec();
    // Back from the result, the focus goes to the list, ready for the next course.
    courseList_->setFocus();
}

} // namespace tavrin
