#pragma once

#include <string>
#include <vector>

namespace tavrin::test {

// A class code typed into the three positions of its cell (a blank where a position was skipped) under a
// stage, and what the class plan holds once the cell is left. All texts UTF-8.
struct ClassCodeCase {
    std::string stage;
    std::string typed;
    std::string code;
    std::string key;
    std::string name;
};

inline const std::vector<ClassCodeCase>& classCodeCases() {
    static const std::vector<ClassCodeCase> cases = {
        {"小学", "", "000", "1000", "零(0)班"},       // nothing typed
        {"小学", "1", "100", "1100", "一(0)班"},      // one digit: grade only
        {"初中", "12", "102", "2102", "初一(2)班"},   // two digits: grade and a one-digit class
        {"小学", "100", "100", "1100", "一(0)班"},    // class number 0
        {"高中", " 12", " 12", "3 12", "高零(12)班"}, // first position skipped: the blank stays
        {"小学", "105", "105", "1105", "一(5)班"},    {"初中", "210", "210", "2210", "初二(10)班"},
        {"高中", "312", "312", "3312", "高三(12)班"}, // the longest name, 10 bytes
    };
    return cases;
}

} // namespace tavrin::test
