#include "help_texts.h"

#include "dbf/failure.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <string_view>
#include <utility>

namespace tavrin {

namespace {

// The topics in the order of the main menu, one per bar prompt. Each text is the file
// help/texts/<topic>.txt, built into the program, written for the school office: what the function is for,
// when in the year's work it is used, the steps on its screen, what its messages mean and what to mind.
constexpr std::array<std::string_view, 20> MenuTopics = {
    "开班计划录入",   "任课老师录入",     "计划课时及任课老师选入",
    "新课表初始化",   "课表固定课时设置", "课表自动生成",
    "课表优化",       "课表手工调整",     "非重排任课老师变更",
    "学科场地查询",   "老师任课情况浏览", "打印课表",
    "打印任课表",     "打印全校总课表",   "数据备份存盘",
    "恢复备份的数据", "删除全部数据",     "开课科目更改",
    "帮助",           "关  于",
};

// The help browser asks for the teacher browser and the floppy screens by captions of its own; each caption
// shows the text of the menu's topic.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> BrowserCaptions = {{
    {"老师任课情况查询", "老师任课情况浏览"},
    {"数据存盘", "数据备份存盘"},
    {"数据拷贝", "恢复备份的数据"},
}};

// A file holds one paragraph a line; the text joins them with CR LF. The stream also reads a file saved
// with CR LF line ends or a byte-order mark, as an editor on Windows may leave it.
std::string textOfTopic(std::string_view topic) {
    QFile file(QStringLiteral(":/help/texts/") +
               QString::fromUtf8(topic.data(), static_cast<qsizetype>(topic.size())) +
               QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(FailureKind::Other, "no help text built in for " + std::string(topic));
    QTextStream lines(&file);
    QStringList paragraphs;
    QString line;
    while (lines.readLineInto(&line))
        paragraphs.append(line);
    return paragraphs.join(QStringLiteral("\r\n")).toStdString();
}

std::vector<HelpText> makeHelpTexts() {
    std::vector<HelpText> texts;
    for (std::string_view topic : MenuTopics)
        texts.push_back({std::string(topic), textOfTopic(topic)});
    for (const auto& [caption, topic] : BrowserCaptions)
        texts.push_back({std::string(caption), textOfTopic(topic)});
    return texts;
}

} // namespace

const std::vector<HelpText>& helpTexts() {
    static const std::vector<HelpText> texts = makeHelpTexts();
    return texts;
}

} // namespace tavrin
