/*
 * Holds the help menu as one static list built on the first call; a topic reworded here finds its
 * text only if the help table has the same wording.
 */
#include "help_groups.h"

namespace tavrin::help {

const std::vector<HelpGroup>& helpGroups() {
    static const std::vector<HelpGroup> groups = {
        {"排课计划", "ki611", {"开班计划录入", "任课老师录入", "计划课时及任课老师选入"}},
        {"课表安排",
         "ki612",
         {"新课表初始化", "课表固定课时设置", "课表自动生成", "课表优化", "课表手工调整",
          "非重排任课老师变更"}},
        {"排课查询", "ki613", {"学科场地查询", "老师任课情况查询"}},
        {"课表打印", "ki614", {"打印课表", "打印任课表", "打印全校总课表"}},
        {"数据维护", "ki615", {"数据存盘", "数据拷贝"}},
    };
    return groups;
}

} // namespace tavrin::help
