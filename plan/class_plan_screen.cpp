#include "class_plan_screen.h"

#include "class_plan.h"
#include "class_plan_model.h"

#include "ui/button_row.h"
#include "ui/gbk_width_validator.h"
#include "ui/guard.h"
#include "ui/message_box.h"
#include "ui/option_arrow_keys.h"

#include "data/program_folder.h"
#include "data/table_names.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tavrin {

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

const QString StageNames[] = {QStringLiteral("小学"), QStringLiteral("初中"), QStringLiteral("高中")};
const char* const StageOptionNames[] = {"primaryStageOption", "juniorStageOption", "seniorStageOption"};

// The grid's cells are edited in line edits: the code cell takes digits in three positions, a position
// left out staying blank; what was typed goes to the screen, which writes it into pcjh.
class ClassCellDelegate : public QStyledItemDelegate {
  public:
    using Commit = std::function<void(const QModelIndex&, const QString&)>;
    ClassCellDelegate(Commit commit, std::function<void()> moveOn, int nameWidth, QObject* parent)
        : QStyledItemDelegate(parent), commit_(std::move(commit)), moveOn_(std::move(moveOn)),
          nameWidth_(nameWidth) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (index.column() == ClassPlanModel::CodeColumn) {
            edit->setObjectName(QStringLiteral("codeEdit"));
            edit->setInputMask(QStringLiteral("000"));
        } else {
            edit->setObjectName(QStringLiteral("nameEdit"));
            ui::GbkWidthValidator::install(edit, nameWidth_, QStringLiteral("班级名称"));
        }
        return edit;
    }

    // Enter takes what was typed and goes on to the next cell, as Enter goes on to the next box elsewhere.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)->key())) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            moveOn_();
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data(Qt::EditRole).toString());
        edit->setCursorPosition(0);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        // The masked text keeps a blank for every position left out ("1  ", " 12").
        commit_(index, static_cast<QLineEdit*>(editor)->displayText());
    }

  private:
    Commit commit_;
    std::function<void()> moveOn_;
    int nameWidth_;
};

} // namespace

ClassPlanScreen::ClassPlanScreen(QWidget* mainWindow, ProgramFolder& folder)
    : ui::Screen(mainWindow, folder, QStringLiteral("ki11"), QStringLiteral("开班建库")),
      classPlan_(folder.table(tables::ClassPlan)),
      model_(new ClassPlanModel(classPlan_, &ui::runGuarded, this)), grid_(new QTableView(this)),
      stages_(new QButtonGroup(this)), shownStage_(gbk("小学")) {
    auto* stageBox = new QGroupBox(QStringLiteral("学段选择"), this);
    stageBox->setObjectName(QStringLiteral("stageGroupBox"));
    auto* stageRow = new QHBoxLayout(stageBox);
    std::vector<QAbstractButton*> stageOptions;
    for (int option = 0; option < 3; ++option) {
        auto* button = new QRadioButton(StageNames[option], stageBox);
        button->setObjectName(QString::fromLatin1(StageOptionNames[option]));
        stages_->addButton(button, option);
        stageRow->addWidget(button);
        stageOptions.push_back(button);
    }
    // The stage is written into the class at once: only a click or Space may choose it.
    ui::OptionArrowKeys::install(stageOptions);

    grid_->setObjectName(QStringLiteral("classGrid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new ClassCellDelegate(
        [this](const QModelIndex& index, const QString& text) {
            ui::runGuarded([&] { commitCell(index, text); });
        },
        [this] { ui::runGuarded([this] { moveToNextCell(); }); }, classPlan_.fieldWidth(fields::ClassName),
        grid_));
    grid_->installEventFilter(this);
    grid_->setToolTip(QStringLiteral("在‘班级代码’栏输入三位数：一位表示年级，两位表示班级"));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on from the grid to the buttons and the stage options (it went round the cells for ever, and
    // the stage could not be reached without the mouse); the arrow keys and Enter move between the cells.
    grid_->setTabKeyNavigation(false);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->setMinimumSize(360, 300);

    // Enter belongs to the grid's cells, never to a button.
    auto* buttonRow = new ui::ButtonRow(this);
    buttonRow->addStretch();
    buttonRow->add(QStringLiteral("A添加"), QStringLiteral("addButton"), {}, [this] { addClass(); });
    buttonRow->add(QStringLiteral("D删除"), QStringLiteral("deleteButton"), {}, [this] { deleteClass(); });
    buttonRow->add(QStringLiteral("C退出"), QStringLiteral("quitButton"), {}, [this] { accept(); });
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stageBox);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRow);

    connect(stages_, &QButtonGroup::idClicked, this,
            ui::guarded([this](int option) { chooseStage(option); }));
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            ui::guarded([this] { cursorMoved(); }));

    // The first class in class-code order is current when the screen opens.
    showRecord(model_->recordAt(0), ClassPlanModel::CodeColumn);
}

void ClassPlanScreen::done(int result) {
    ui::runGuarded([this] {
        // Leaving the screen leaves the cell too: a code still being typed is taken and normalised.
        grid_->setCurrentIndex(QModelIndex());
        removeDeletedClasses(classPlan_);
        model_->refresh();
    });
    ui::Screen::done(result);
}

bool ClassPlanScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a cell that is not being edited (the editor takes the keys while it is open) goes on to the
    // next cell too.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        isEnter(static_cast<QKeyEvent*>(event)->key())) {
        ui::runGuarded([this] { moveToNextCell(); });
        return true;
    }
    return ui::Screen::eventFilter(watched, event);
}

// The cells the user types into, in reading order: a class's code, then its name, then the next class's
// code; the derived full code is passed over.
void ClassPlanScreen::moveToNextCell() {
    const QModelIndex now = grid_->currentIndex();
    if (!now.isValid())
        return;
    const QModelIndex next = now.column() == ClassPlanModel::CodeColumn
                                 ? model_->index(now.row(), ClassPlanModel::NameColumn)
                                 : model_->index(now.row() + 1, ClassPlanModel::CodeColumn);
    if (next.isValid())
        grid_->setCurrentIndex(next);
}

void ClassPlanScreen::changeKey(int record, const std::function<void()>& change) {
    const std::string oldKey = classPlan_.text(record, fields::ClassCode);
    change();
    tellKeyChange(record, oldKey);
}

void ClassPlanScreen::tellKeyChange(int record, const std::string& oldKey) {
    const ClassKeyChange change =
        classKeyChange(classPlan_, folder().table(tables::PeriodPlan), record, oldKey);
    QStringList lines;
    const QString newKey = toQString(trimRight(classPlan_.text(record, fields::ClassCode)));
    if (change.duplicateKey)
        lines << QStringLiteral("已经有班级代码为[%1]的班级，请改用别的班级代码！").arg(newKey);
    if (change.planDropped)
        lines << QStringLiteral("原班级代码[%1]下录入的课时计划，下次进入“计划课时及任课老师选入”时将被删除！"
                                "要保留这些计划，请把学段和班级代码改回原样。")
                     .arg(toQString(trimRight(oldKey)));
    if (lines.isEmpty())
        return;
    // Told once the edit in hand is over: a message box inside the grid's own editing would take the
    // focus from under it.
    const QString text = lines.join(QStringLiteral("\n\n"));
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            ui::messageBox(text, QStringLiteral("警告"), ui::StyleOkExclamation, this);
            grid_->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

int ClassPlanScreen::currentRecord() const {
    return model_->recordAt(grid_->currentIndex().row());
}

void ClassPlanScreen::chooseStage(int option) {
    shownStage_ = fromQString(StageNames[option]);
    if (const int record = currentRecord()) {
        changeKey(record, [&] { tavrin::chooseStage(classPlan_, record, shownStage_); });
        model_->refresh();
        grid_->scrollTo(grid_->currentIndex());
    }
    showStage();
}

void ClassPlanScreen::addClass() {
    const int record = appendClass(classPlan_, shownStage_);
    model_->refresh();
    showRecord(record, ClassPlanModel::CodeColumn);
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->edit(grid_->currentIndex());
}

void ClassPlanScreen::deleteClass() {
    const int answer = ui::messageBox(QStringLiteral("真的删除此班级吗？"), QStringLiteral("询问"),
                                      ui::StyleYesNoQuestionDefaultNo, this);
    const int record = currentRecord();
    if (answer != ui::AnswerYes || record == 0) {
        showStage();
        return;
    }
    const int row = grid_->currentIndex().row();
    classPlan_.setDeleted(record, true);
    model_->refresh();
    showRecord(model_->recordAt(std::min(row, model_->rowCount() - 1)), ClassPlanModel::CodeColumn);
    grid_->setFocus(Qt::OtherFocusReason);
}

void ClassPlanScreen::commitCell(const QModelIndex& index, const QString& text) {
    const int record = model_->recordAt(index.row());
    if (record == 0)
        return;
    if (index.column() == ClassPlanModel::CodeColumn)
        changeKey(record, [&] { enterClassCode(classPlan_, record, fromQString(text)); });
    else if (index.column() == ClassPlanModel::NameColumn)
        enterClassName(classPlan_, record, fromQString(text));
    model_->refresh();
}

void ClassPlanScreen::cursorMoved() {
    const int left = cursorRecord_;
    const bool leftCode = cursorInCode_;
    const QModelIndex now = grid_->currentIndex();
    cursorRecord_ = model_->recordAt(now.row());
    cursorInCode_ = now.isValid() && now.column() == ClassPlanModel::CodeColumn;
    if (leftCode && left != 0 && (left != cursorRecord_ || !cursorInCode_) && !classPlan_.isDeleted(left)) {
        changeKey(left, [&] { leaveClassCode(classPlan_, left); });
        model_->refresh();
    }
    showStage();
}

void ClassPlanScreen::showRecord(int record, int column) {
    const int row = model_->rowOf(record);
    const QModelIndex index = row < 0 ? QModelIndex() : model_->index(row, column);
    grid_->setCurrentIndex(index);
    if (index.isValid())
        grid_->scrollTo(index);
    cursorMoved();
}

void ClassPlanScreen::showStage() {
    if (const int record = currentRecord())
        shownStage_ = std::string(trimRight(classPlan_.text(record, fields::Stage)));
    // A stage that is none of the three shows no option chosen.
    stages_->setExclusive(false);
    for (int option = 0; option < 3; ++option)
        stages_->button(option)->setChecked(textEqual(shownStage_, fromQString(StageNames[option])));
    stages_->setExclusive(true);
}

} // namespace tavrin
