#include "placement.h"

#include "dbf/gbk_text.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace tavrin {

namespace {

// Texts compare equal when they agree without their trailing blanks; this is the key they are grouped by.
std::string textKey(std::string_view text) {
    return std::string(trimRight(text));
}

using Positions = std::vector<std::size_t>;
using GroupedPositions = std::unordered_map<std::string, Positions>;

// A set of slot numbers (their two bytes packed), cheap to fill and to empty again.
class SlotSet {
  public:
    SlotSet() : marks_(1u << 16, false) {}
    void add(std::uint16_t code) {
        if (!marks_[code]) {
            marks_[code] = true;
            members_.push_back(code);
        }
    }
    bool contains(std::uint16_t code) const { return marks_[code]; }
    bool empty() const { return members_.empty(); }
    void clear() {
        for (std::uint16_t code : members_)
            marks_[code] = false;
        members_.clear();
    }

  private:
    std::vector<bool> marks_;
    std::vector<std::uint16_t> members_;
};

// A teacher's records of one class, in load-list order.
struct ClassLoad {
    std::string classKey;
    Positions records;
};

// All records of one teacher name, grouped by class in the order the classes first occur.
struct TeacherLoad {
    std::string teacher; // as stored in the teacher's first record
    Positions records;
    std::vector<ClassLoad> classes;
};

class Placement {
  public:
    Placement(SlotTable& slotTable, LoadList& load) : table_(slotTable), load_(load) {
        for (std::size_t position = 0; position < table_.records.size(); ++position) {
            const SlotRecord& slot = table_.records[position];
            byClass_[textKey(slot.classCode)].push_back(position);
            byKeyClass_[textKey(slot.keyClass())].push_back(position);
            if (slot.looksBlocked())
                toRelease_.push_back(position);
            if (slot.holdsLesson() && !isBlank(slot.teacher))
                lessonsBeforeByTeacher_[textKey(slot.teacher)].push_back(slot.slotCode());
        }
    }

    PlacementResult run() {
        for (const TeacherLoad& teacher : teachersInOrder())
            if (!placeTeacher(teacher))
                return {false, busyList_, std::move(written_)};
        for (LoadRecord& record : load_.records)
            record.handled = false;
        return {true, busyList_, std::move(written_)};
    }

  private:
    // Teachers in the order of their first unhandled record; all of a teacher's records are taken at once,
    // so this is the order in which the loop over the list meets them.
    std::vector<TeacherLoad> teachersInOrder() const {
        std::vector<TeacherLoad> teachers;
        std::unordered_map<std::string, std::size_t> byName;
        for (std::size_t position = 0; position < load_.records.size(); ++position) {
            const LoadRecord& record = load_.records[position];
            if (record.handled)
                continue;
            const auto [found, added] = byName.try_emplace(textKey(record.teacher), teachers.size());
            if (added)
                teachers.push_back({record.teacher, {}, {}});
            teachers[found->second].records.push_back(position);
        }
        for (TeacherLoad& teacher : teachers) {
            std::unordered_map<std::string, std::size_t> byClass;
            for (std::size_t position : teacher.records) {
                std::string classKey = textKey(load_.records[position].classCode);
                const auto [found, added] = byClass.try_emplace(classKey, teacher.classes.size());
                if (added)
                    teacher.classes.push_back({std::move(classKey), {}});
                teacher.classes[found->second].records.push_back(position);
            }
        }
        return teachers;
    }

    bool placeTeacher(const TeacherLoad& teacher) {
        for (std::size_t position : teacher.records)
            load_.records[position].handled = true;
        lessonsBefore_.clear();
        if (!isBlank(teacher.teacher))
            if (const auto found = lessonsBeforeByTeacher_.find(textKey(teacher.teacher));
                found != lessonsBeforeByTeacher_.end())
                for (std::uint16_t code : found->second)
                    lessonsBefore_.add(code);
        bool firstClass = true;
        for (std::size_t index = 0; index < teacher.classes.size(); ++index) {
            const ClassLoad& current = teacher.classes[index];
            if (firstClass) {
                busyList_.clear();
                busy_.clear();
            }
            // A lesson the teacher had before the run counts in every class of the teacher.
            if (!lessonsBefore_.empty())
                block(current.classKey, lessonsBefore_);
            if (!fill(teacher.teacher, current))
                return false;
            if (index + 1 < teacher.classes.size()) {
                block(teacher.classes[index + 1].classKey, busy_);
                firstClass = false;
            }
        }
        release();
        return true;
    }

    // The teacher's lessons in one class, course by course, into the class's free slots in stored order.
    bool fill(const std::string& teacher, const ClassLoad& current) {
        const auto found = byClass_.find(current.classKey);
        const Positions* classSlots = found == byClass_.end() ? nullptr : &found->second;
        std::size_t cursor = 0;
        const auto skipTaken = [&] {
            while (classSlots && cursor < classSlots->size() &&
                   !table_.records[(*classSlots)[cursor]].isFree())
                ++cursor;
        };
        skipTaken();
        for (std::size_t position : current.records) {
            const LoadRecord& record = load_.records[position];
            for (int period = 0; period < record.periods; ++period) {
                if (!classSlots || cursor >= classSlots->size())
                    return false;
                const std::size_t slotPosition = (*classSlots)[cursor];
                SlotRecord& slot = table_.records[slotPosition];
                table_.writeLesson(slot, record.course, teacher);
                written_.push_back({slotPosition, position});
                if (slot.looksBlocked())
                    toRelease_.push_back(slotPosition);
                busyList_.push_back(slot.slotText());
                busy_.add(slot.slotCode());
                skipTaken();
            }
        }
        return true;
    }

    // Blocks the free slots of a class (by the class code in their key) whose slot number is in the set.
    void block(const std::string& classKey, const SlotSet& slotNumbers) {
        const auto found = byKeyClass_.find(classKey);
        if (found == byKeyClass_.end())
            return;
        for (std::size_t position : found->second) {
            SlotRecord& slot = table_.records[position];
            if (slot.isFree() && slotNumbers.contains(slot.slotCode())) {
                slot.take();
                toRelease_.push_back(position);
            }
        }
    }

    // Every slot taken with a blank course becomes free again.
    void release() {
        for (std::size_t position : toRelease_) {
            SlotRecord& slot = table_.records[position];
            if (slot.looksBlocked())
                slot.makeFree();
        }
        toRelease_.clear();
    }

    SlotTable& table_;
    LoadList& load_;
    GroupedPositions byClass_;    // by p1, the order the placement takes a class's slots in
    GroupedPositions byKeyClass_; // by bytes 1-4 of p, the slots a block reaches
    // Slot numbers of the lessons each named teacher had before the run started.
    std::unordered_map<std::string, std::vector<std::uint16_t>> lessonsBeforeByTeacher_;
    Positions toRelease_;
    std::vector<std::string> busyList_;
    SlotSet busy_;
    SlotSet lessonsBefore_; // those of the teacher being handled
    std::vector<PlacedLesson> written_;
};

} // namespace

PlacementResult placeLessons(SlotTable& slotTable, LoadList& load) {
    return Placement(slotTable, load).run();
}

} // namespace tavrin
