#include "course_plan_widget.h"

#include "ui/pick_list.h"

#include "dbf/gbk_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace tavrin {

namespace {

// The widths of the three columns, shared by every course and by the headings above them. A course name
// holds up to 10 bytes, five Chinese characters; a teacher's name 8 bytes, four.
constexpr int PeriodsWidth = 26;
constexpr int Spacing = 4;
constexpr int DropDownArrowWidth = 30;

int captionWidth(const QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    return std::max(metrics.horizontalAdvance(QStringLiteral("国国国国国")),
                    metrics.horizontalAdvance(QStringLiteral("Wa34567890"))) +
           Spacing;
}

int teacherWidth(const QWidget* widget) {
    return widget->fontMetrics().horizontalAdvance(QStringLiteral("国国国国")) + DropDownArrowWidth;
}

QHBoxLayout* columnsLayout(QWidget* parent) {
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);
    return layout;
}

QLabel* columnLabel(const QString& text, int width, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

} // namespace

CoursePlanWidget::CoursePlanWidget(const QString& code, const QString& caption, const QString& periodsToolTip,
                                   std::vector<std::string> teachers, QWidget* parent)
    : QWidget(parent), teachers_(std::move(teachers)) {
    setObjectName(code + QStringLiteral("CourseWidget"));
    caption_ = columnLabel(caption, captionWidth(this), this);
    caption_->setObjectName(code + QStringLiteral("CaptionLabel"));

    periodsBox_ = new QLineEdit(this);
    periodsBox_->setObjectName(code + QStringLiteral("PeriodsBox"));
    periodsBox_->setToolTip(periodsToolTip);
    periodsBox_->setFixedWidth(PeriodsWidth);
    periodsBox_->setMaxLength(1);
    periodsBox_->setAlignment(Qt::AlignCenter);
    periodsBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), periodsBox_));
    periodsBox_->installEventFilter(this);
    caption_->setBuddy(periodsBox_);

    teacherList_ = new ui::PickList(this);
    teacherList_->setObjectName(code + QStringLiteral("TeacherList"));
    teacherList_->setToolTip(QStringLiteral("选择任课老师"));
    teacherList_->setFixedWidth(teacherWidth(this));
    // The space stays taken while the drop-down is hidden, so that the columns keep their places.
    QSizePolicy keepsPlace = teacherList_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    teacherList_->setSizePolicy(keepsPlace);

    QHBoxLayout* layout = columnsLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(periodsBox_);
    layout->addWidget(teacherList_);

    connect(periodsBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty())
            emit periodsTyped(boxPeriods());
    });
    connect(teacherList_, &QComboBox::activated, this, &CoursePlanWidget::chooseItem);
    // Enter goes on to the next box, as in every entry screen; leaving the box recomputes the total.
    connect(periodsBox_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

QWidget* CoursePlanWidget::headings(QWidget* parent) {
    auto* row = new QWidget(parent);
    QHBoxLayout* layout = columnsLayout(row);
    layout->addWidget(columnLabel(QStringLiteral("学科"), captionWidth(row), row));
    layout->addWidget(columnLabel(QStringLiteral("课时"), PeriodsWidth, row));
    layout->addWidget(columnLabel(QStringLiteral("任课老师"), teacherWidth(row), row));
    return row;
}

void CoursePlanWidget::display(int periods, bool teacherShown, const std::string& storedTeacher) {
    periodsBox_->setText(QString::number(periods));
    QStringList items;
    for (const std::string& name : teachers_)
        items << toQString(name);
    const bool listed = std::any_of(teachers_.begin(), teachers_.end(),
                                    [&](const std::string& name) { return textEqual(name, storedTeacher); });
    if (!listed && !isBlank(storedTeacher))
        items << toQString(storedTeacher);
    teacherList_->setItems(items);
    if (isBlank(storedTeacher))
        teacherList_->setCurrentIndex(-1);
    else
        teacherList_->selectText(toQString(storedTeacher));
    teacherList_->setVisible(teacherShown);
}

void CoursePlanWidget::focusPeriods() {
    periodsBox_->setFocus();
}

bool CoursePlanWidget::editingPeriods() const {
    return periodsBox_->hasFocus();
}

int CoursePlanWidget::boxPeriods() const {
    return periodsBox_->text().toInt(); // nothing typed reads 0
}

void CoursePlanWidget::chooseItem(int index) {
    // The item past the list is a stored name the list no longer holds: choosing it changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < teachers_.size())
        emit teacherChosen(teachers_[static_cast<std::size_t>(index)]);
}

// A digit typed into the box takes the place of the one there, anything else typed is refused; leaving
// the box or clicking it reports what it holds.
bool CoursePlanWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == periodsBox_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (typed.size() == 1 && typed.at(0).isPrint()) {
                if (typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9')) {
                    periodsBox_->setText(typed);
                    emit periodsTyped(boxPeriods());
                }
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            emit periodsLeft(boxPeriods());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
