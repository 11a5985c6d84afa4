/*
 * Holds the main menu as one table, built once and handed out by reference. Small helpers make one
 * kind of row each and leave empty or null what that kind does not use. installMainMenu() turns
 * the rows into pads and popups in the order given here, and MainWindow runs the procedure of the
 * chosen row.
 */
#include "menu_table.h"

// Each subsystem enables its bars by naming its entry procedures below and linking its
// tavrin_<folder>_screens library into tavrin_app (app/CMakeLists.txt).
#include "adjust/adjustment_entry.h"
#include "adjust/teacher_replacement_entry.h"
#include "construction/fixed_lessons_entry.h"
#include "construction/generation_entry.h"
#include "construction/improvement_entry.h"
#include "construction/initialisation_entry.h"
#include "help/help_entries.h"
#include "maint/backup_entry.h"
#include "maint/delete_all_entry.h"
#include "maint/restore_entry.h"
#include "plan/class_plan_entry.h"
#include "plan/course_name_change_entry.h"
#include "plan/period_plan_entry.h"
#include "plan/teacher_register_entry.h"
#include "print/print_entries.h"
#include "query/teacher_browser_entry.h"
#include "query/venue_query_entry.h"

namespace tavrin::app {

namespace {

// The narrow literals are decoded as UTF-8, so they have to be stored as UTF-8 for the Chinese
// texts to come out right.
MenuRow bar(const char* pad, const char* prompt, const char* entryName, ui::EntryProcedure procedure) {
    return {QString::fromUtf8(pad), MenuRowKind::Bar, QString::fromUtf8(prompt), QString::fromUtf8(entryName),
            procedure};
}

// The pad must be that of the bars around the line; with another pad text, installMainMenu() would
// start a new popup for it.
MenuRow separator(const char* pad) {
    return {QString::fromUtf8(pad), MenuRowKind::Separator, {}, {}, nullptr};
}

// Needs no procedure: MainWindow::choose() goes by the kind of the row and closes the window
// before it looks at the procedure.
MenuRow quitPad(const char* pad) {
    return {QString::fromUtf8(pad), MenuRowKind::QuitPad, {}, {}, nullptr};
}

// The pad texts double as grouping keys, since rows belong together when their pad texts are
// equal. The bracketed letters F, Y, R, P, O, H and Q all differ; a letter used twice would make
// its Alt shortcut ambiguous.
constexpr const char* Plan = "排课计划(F)";
constexpr const char* Build = "课表安排(Y)";
constexpr const char* Query = "排课查询(R)";
constexpr const char* Print = "课表打印(P)";
constexpr const char* Maintenance = "数据维护(O)";
constexpr const char* Help = "帮助(H)";
constexpr const char* Quit = "退出系统(Q)";

} // namespace

const std::vector<MenuRow>& menuTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rows of one pad must stay together. Within a pad the position alone decides the
    // order, not the entry name: ki26 appears between ki23 and ki24.
    static const std::vector<MenuRow> rows = {
        bar(Plan, "开班计划录入", "ki11", &ki11),
        separator(Plan),
        bar(Plan, "任课老师录入", "ki12", &ki12),
        separator(Plan),
        bar(Plan, "计划课时及任课老师选入", "ki13", &ki13),

        bar(Build, "新课表初始化", "ki21", &ki21),
        separator(Build),
        bar(Build, "课表固定课时设置", "ki22", &ki22),
        separator(Build),
        bar(Build, "课表自动生成", "ki23", &ki23),
        separator(Build),
        bar(Build, "课表优化", "ki26", &ki26),
        separator(Build),
        bar(Build, "课表手工调整", "ki24", &ki24),
        separator(Build),
        bar(Build, "非重排任课老师变更", "ki25", &ki25),

        bar(Query, "学科场地查询", "ki31", &ki31),
        separator(Query),
        bar(Query, "老师任课情况浏览", "ki32", &ki32),

        bar(Print, "打印课表", "ki41", &ki41),
        separator(Print),
        bar(Print, "打印任课表", "ki42", &ki42),
        separator(Print),
        bar(Print, "打印全校总课表", "ki43", &ki43),

        bar(Maintenance, "数据备份存盘", "ki51", &ki51),
        bar(Maintenance, "恢复备份的数据", "ki51a", &ki51a),
        separator(Maintenance),
        bar(Maintenance, "删除全部数据", "ki54", &ki54),
        separator(Maintenance),
        bar(Maintenance, "开课科目更改", "ki55", &ki55),

        bar(Help, "帮助", "ki61", &help::ki61),
        separator(Help),
        bar(Help, "关  于", "ki63", &help::ki63),

        quitPad(Quit),
    };
    return rows;
}

} // namespace tavrin::app
