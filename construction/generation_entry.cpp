#include "generation_entry.h"

#include "generation.h"
#include "generation_messages.h"
#include "grade_list.h"
#include "progress_screen.h"
#include "refused_pins_text.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

#include <optional>

namespace tavrin {

namespace {

QString nothingToPlaceText() {
    return ui::joinLines(QStringLiteral("课表已经生成或库中无数据！"), 2, askForInitialisationText());
}

void warn(const QString& text, QWidget* parent) {
    ui::messageBox(text, QStringLiteral("警告"), ui::StyleOkExclamation, parent);
}

void tell(const QString& text, QWidget* parent) {
    ui::messageBox(text, QStringLiteral("提示"), ui::StyleOkExclamation, parent);
}

// Shows why the run may not start; false when it may.
bool refused(GenerationRefusal refusal, QWidget* parent) {
    switch (refusal) {
    case GenerationRefusal::None:
        return false;
    case GenerationRefusal::NotInitialised:
        warn(QStringLiteral("没有初始化课表!"), parent);
        return true;
    case GenerationRefusal::FailedRunLeft:
        warn(wrongDataText(), parent);
        return true;
    case GenerationRefusal::AlreadyGenerated:
    case GenerationRefusal::NoFreeSlot:
        tell(nothingToPlaceText(), parent);
        return true;
    }
    return true;
}

// Kept fixed lessons the run could not put back are named with the outcome: their periods were placed
// like any other, elsewhere in the week.
QString withKeptNotMerged(ProgramFolder& folder, const QString& outcome,
                          const std::vector<RefusedPin>& keptNotMerged) {
    if (keptNotMerged.empty())
        return outcome;
    return ui::joinLines(outcome, 2,
                         refusedPinsText(QStringLiteral("以下保留的固定课时没有排入："), keptNotMerged,
                                         classesInCodeOrder(folder)));
}

} // namespace

void ki23(ui::EntryContext& context) {
    context.folder.closeAll();
    if (refused(generationRefusal(context.folder), context.mainWindow)) {
        context.folder.closeAll();
        return;
    }
    std::optional<bool> placed;
    std::vector<RefusedPin> keptNotMerged;
    ProgressScreen progress(context.mainWindow, context.folder, QStringLiteral("ki23"),
                            QStringLiteral("计算机正在生成新课表!"), QStringLiteral("请 等 待......"),
                            [&] { placed = generateTimetables(context.folder, &keptNotMerged); });
    progress.exec();
    // Without an outcome the work ended in the run-time error handler, which has said all there is to say.
    if (placed) {
        const QString outcome = *placed ? QStringLiteral("新课表自动生成完成！") : wrongDataText();
        const QString text = withKeptNotMerged(context.folder, outcome, keptNotMerged);
        if (*placed)
            tell(text, context.mainWindow);
        else
            warn(text, context.mainWindow);
    }
    context.folder.closeAll();
}

} // namespace tavrin
