#pragma once

#include <string>
#include <vector>

namespace tavrin {

class Table;

// One record of the teaching-load list pckb4 as the generation run holds it: texts as stored.
struct LoadRecord {
    int number = 0;        // record number in pckb4
    std::string classCode; // 班级代号
    std::string course;    // 科目 (the course name)
    int periods = 0;       // 节数: periods still to place
    std::string teacher;   // 姓名, may be blank
    int classTotal = 0;    // 课时总数
    bool handled = false;  // the deletion mark: handled by a placement run
};

struct LoadList {
    std::vector<LoadRecord> records; // stored order

    static LoadList read(const Table& table);
};

} // namespace tavrin
