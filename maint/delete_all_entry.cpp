/*
 * Asks for confirmation and, on Yes alone, has deleteAllData() empty the tables; a closing message
 * then points the user to the course names, which the deletion keeps.
 */
#include "delete_all_entry.h"

#include "delete_all.h"

#include "ui/message_box.h"

#include "data/program_folder.h"

#include <QStringList>

namespace tavrin {

namespace {

// Pieces with two line breaks between each two.
QString paragraphs(const QStringList& pieces) {
    // front() needs at least one piece; a single piece comes back unchanged, as the loop then adds
    // nothing.
    QString text = pieces.front();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        text = ui::joinLines(text, 2, pieces[i]);
    return text;
}

} // namespace

void ki54(ui::EntryContext& context) {
    context.folder.closeAll();
    const QString question =
        paragraphs({QStringLiteral("删除全部数据供新用户第一次使用！"),
                    QStringLiteral("系统将清除所有数据！"), QStringLiteral("真的删除所能数据吗？")});
    // No is the default button, so a stray key press deletes nothing.
    if (ui::messageBox(question, QStringLiteral("警告"), ui::StyleYesNoQuestionDefaultNo,
                       context.mainWindow) != ui::AnswerYes)
        return;
    deleteAllData(context.folder);
    ui::messageBox(
        paragraphs({QStringLiteral("全部数据删除完成！"), QStringLiteral("请浏览科目名称[开课科目更改]，"),
                    QStringLiteral("如发现没有您所需要的科目，"), QStringLiteral("请更改不需要的科目！")}),
        QStringLiteral("警告"), ui::StyleOkExclamation, context.mainWindow);
}

} // namespace tavrin
