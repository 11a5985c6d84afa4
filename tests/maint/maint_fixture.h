#pragma once

#include "maint/backup_set.h"

#include "data/catalogue.h"
#include "data/program_folder.h"
#include "data/table_names.h"
#include "data/week_grid.h"
#include "dbf/gbk_text.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A school written straight into the tables, and readings of tables and folders to compare before and after.
namespace tavrin::test {

// Every record of a table as stored: the deletion mark and every field's bytes.
struct TableDump {
    std::vector<std::string> fieldNames;
    std::vector<std::vector<std::string>> records; // the first value is "*" for a marked record, else ""
    bool operator==(const TableDump&) const = default;
};

inline TableDump dumpTable(const Table& table) {
    TableDump dump;
    for (const FieldDef& field : table.fields())
        dump.fieldNames.push_back(field.name + ":" + static_cast<char>(field.type) +
                                  std::to_string(field.width));
    for (int number = 1; number <= table.recordCount(); ++number) {
        std::vector<std::string> values{table.isDeleted(number) ? "*" : ""};
        for (int field = 0; field < static_cast<int>(table.fields().size()); ++field)
            values.push_back(table.text(number, field));
        dump.records.push_back(std::move(values));
    }
    return dump;
}

inline std::vector<std::string> backupTableNames() {
    std::vector<std::string> names;
    for (const BackupSetMember& member : backupSetByNumber())
        names.push_back(member.table);
    return names;
}

// The named tables of a folder, each opened as the program opens it.
inline std::map<std::string, TableDump> dumpTables(ProgramFolder& folder,
                                                   const std::vector<std::string>& names) {
    std::map<std::string, TableDump> dumps;
    for (const std::string& name : names)
        dumps[name] = dumpTable(folder.table(name));
    folder.closeAll();
    return dumps;
}

// Every file of a folder with its bytes.
inline std::map<QString, QByteArray> folderFiles(const QString& dir) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(QDir(dir).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name] = file.readAll();
    }
    return files;
}

// The names of the files of a folder, sorted.
inline QStringList fileNamesIn(const QString& dir) {
    QStringList names;
    for (const auto& [name, bytes] : folderFiles(dir))
        names << name;
    return names;
}

// The twelve names of the backup set, sorted as fileNamesIn() sorts.
inline QStringList sortedBackupFileNames() {
    QStringList names = backupFileNames();
    names.sort();
    return names;
}

inline std::vector<std::string> gbkRow(std::initializer_list<const char*> utf8Values) {
    std::vector<std::string> row;
    for (const char* value : utf8Values)
        row.push_back(gbk(value));
    return row;
}

// A school of `classes` classes (at most 99) in every table of the backup set, plus kept fixed lessons and
// one teacher's week; `variant` changes the names, so that two schools differ in every table.
inline void writeSchool(ProgramFolder& folder, int classes, int variant) {
    const std::string teacherA = gbk(variant == 0 ? "王芳" : "赵敏");
    const std::string teacherB = gbk(variant == 0 ? "李强" : "孙立");
    std::vector<std::vector<std::string>> plan, classPlan, classWeeks, slotRecords, load;
    for (int i = 1; i <= classes; ++i) {
        const std::string code = "21" + twoDigits(i);
        const std::string name = gbk("初一(") + std::to_string(i) + gbk(")班");
        classPlan.push_back({gbk("初中"), "1" + twoDigits(i), code, name});
        std::vector<std::string> planRow{code, name};
        for (int course = 1; course <= 40; ++course) {
            planRow.push_back(course == 2 || course == 3 ? "2" : "0");
            planRow.push_back(course == 2 ? teacherA : course == 3 ? teacherB : "");
        }
        planRow.push_back("4");
        plan.push_back(planRow);
        std::vector<std::string> week{code, name};
        for (int slot = 1; slot <= SlotsPerWeek; ++slot)
            week.push_back(
                slot <= 4 ? classCell(gbk(slot % 2 ? "语文" : "数学"), slot % 2 ? teacherA : teacherB) : "");
        classWeeks.push_back(week);
        for (int slot = 1; slot <= 4; ++slot)
            slotRecords.push_back({code, slotKey(code, slot), "0." + std::to_string(1000 + slot * 7 + i),
                                   gbk(slot % 2 ? "语文" : "数学"), slot % 2 ? teacherA : teacherB, "*"});
        load.push_back({code, gbk("语文"), "2", teacherA, "4"});
        load.push_back({code, gbk("数学"), "2", teacherB, "4"});
    }
    folder.table(tables::ClassPlan).appendRows(classPlan);
    folder.table(tables::PeriodPlan).appendRows(plan);
    folder.table(tables::ClassTimetables).appendRows(classWeeks);
    folder.table(tables::SlotTable).appendRows(slotRecords);
    Table& loadList = folder.table(tables::LoadList);
    loadList.appendRows(load);
    loadList.setDeleted(2, true); // as a placement cut short leaves it
    std::vector<std::string> register1 = {"1", teacherA, gbk("语文"), "", "", "", "", "", "k02"};
    std::vector<std::string> register2 = {"2", teacherB, gbk("数学"), "", "", "", "", "", "k03"};
    folder.table(tables::TeacherRegister).appendRows({register1, register2});
    std::vector<std::string> weekA{teacherA}, weekB{teacherB};
    for (int slot = 1; slot <= SlotsPerWeek; ++slot) {
        weekA.push_back(slot % 2 && slot <= 4 ? teacherCell(gbk("语文"), "2101") : "");
        weekB.push_back(slot % 2 == 0 && slot <= 4 ? teacherCell(gbk("数学"), "2101") : "");
    }
    folder.table(tables::TeacherTimetables).appendRows({weekB, weekA});
    Table& catalogue = folder.table(tables::CourseCatalogue);
    catalogue.setText(41, fields::CourseName, gbk(variant == 0 ? "打扫" : "书法"));
    folder.table(tables::KeptFixedLessons).appendRows({slotRecords.front()});
    folder.table(tables::TeacherWeekView).appendRows({{teacherA, "2101"}});
    folder.closeAll();
}

} // namespace tavrin::test
