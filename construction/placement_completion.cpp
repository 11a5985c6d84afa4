#include "placement_completion.h"

#include "completion_model.h"
#include "search_random.h"
#include "time_grid.h"

#include <limits>
#include <vector>

namespace tavrin {

namespace {

constexpr int None = CompletionModel::None;

// One way to give an unplaced lesson a slot: the lessons of an alternating chain change between the chain's
// two slot numbers, and at most two lessons are lifted out to be placed again.
struct Move {
    int time = None;        // the slot number the lesson goes to
    std::vector<int> chain; // lessons that change slot number, in order along the chain
    int chainFrom = None;   // the two slot numbers of the chain
    int chainTo = None;
    std::vector<int> lifted; // lessons taken out
    long score = std::numeric_limits<long>::max();
};

class CompletionSearch {
  public:
    explicit CompletionSearch(CompletionModel& model)
        : model_(model), units_(model.units()), times_(static_cast<std::size_t>(model.timeCount())),
          classAt_(model.classes().size(), times_, None), teacherAt_(model.teachers().size(), times_, None),
          tabuUntil_(units_.size(), times_, 0), random_(units_.size() * 2654435761ULL + times_) {
        for (std::size_t unit = 0; unit < units_.size(); ++unit)
            if (units_[unit].time != None) {
                const int time = units_[unit].time;
                units_[unit].time = None;
                assign(static_cast<int>(unit), time);
            }
    }

    // Places every unplaced unit, or gives up after a number of steps that grows with the school.
    bool run() {
        std::vector<int> waiting;
        for (std::size_t unit = units_.size(); unit-- > 0;)
            if (units_[unit].time == None)
                waiting.push_back(static_cast<int>(unit));
        // Each lesson left by the pass takes a step or a few; each step weighs the chains and lifts it
        // considers, and each lesson a chain moves. Both bounds grow with the school.
        const long unitCount = static_cast<long>(units_.size());
        const long stepLimit = static_cast<long>(waiting.size()) + 2000 + 5 * unitCount;
        const long workLimit = 200000 + 100 * unitCount;
        for (step_ = 1; !waiting.empty(); ++step_) {
            if (step_ > stepLimit || work_ > workLimit)
                return false;
            const int unit = waiting.back();
            waiting.pop_back();
            const Move move = bestMove(unit);
            if (move.time == None) // no slot number allowed to the lesson at all
                return false;
            apply(unit, move);
            waiting.insert(waiting.end(), move.lifted.begin(), move.lifted.end());
        }
        return true;
    }

  private:
    int& classAt(int classIndex, int time) { return classAt_(classIndex, time); }
    int& teacherAt(int teacher, int time) { return teacherAt_(teacher, time); }
    int& tabuUntil(int unit, int time) { return tabuUntil_(unit, time); }
    CompletionModel::Unit& unitAt(int unit) { return units_[static_cast<std::size_t>(unit)]; }

    void assign(int unit, int time) {
        CompletionModel::Unit& one = unitAt(unit);
        one.time = time;
        classAt(one.classIndex, time) = unit;
        teacherAt(one.teacher, time) = unit;
    }
    void unassign(int unit) {
        CompletionModel::Unit& one = unitAt(unit);
        classAt(one.classIndex, one.time) = None;
        teacherAt(one.teacher, one.time) = None;
        one.time = None;
    }

    bool classFree(int classIndex, int time) {
        return model_.usable(classIndex, time) && classAt(classIndex, time) == None;
    }
    bool teacherFree(int teacher, int time) {
        return model_.allowed(teacher, time) && teacherAt(teacher, time) == None;
    }

    // Walks the chain of slot numbers `from` and `to` that begins with the lesson a class (or a teacher)
    // holds at `from`: each lesson moves to `to` at both of its ends, pushing the lesson found there to
    // `from`, and so on. The chain's last lesson either finds its new slot number free and allowed at its
    // far end, or is lifted out.
    void walkChain(bool startAtTeacher, int start, int from, int to, Move& move) {
        bool atTeacher = startAtTeacher;
        int vertex = start;
        int current = from;
        int other = to;
        for (;;) {
            const int unit = atTeacher ? teacherAt(vertex, current) : classAt(vertex, current);
            if (unit == None)
                break;
            ++work_;
            move.chain.push_back(unit);
            vertex = atTeacher ? unitAt(unit).classIndex : unitAt(unit).teacher;
            atTeacher = !atTeacher;
            std::swap(current, other);
            if (move.chain.size() > units_.size()) // cannot happen while no slot holds two lessons
                break;
        }
        move.chainFrom = from;
        move.chainTo = to;
        if (move.chain.empty())
            return;
        // The last lesson moves to `current` at `vertex`, which holds nothing there.
        const bool fits = atTeacher ? model_.allowed(vertex, current) : model_.usable(vertex, current);
        if (!fits) {
            move.lifted.push_back(move.chain.back());
            move.chain.pop_back();
        }
    }

    bool tabu(int unit, int time) { return tabuUntil(unit, time) > step_; }

    long scoreOf(const Move& move) {
        return static_cast<long>(move.lifted.size()) * 100000 + static_cast<long>(move.chain.size()) * 8 +
               random_.below(8);
    }

    void consider(Move&& candidate, Move& best) {
        ++work_;
        candidate.score = scoreOf(candidate);
        if (candidate.score < best.score)
            best = std::move(candidate);
    }

    // Every chain that frees `time` at its start (a teacher or a class) by moving the start's lesson there to
    // a slot number the start has free.
    void considerChains(bool startAtTeacher, int start, int time, Move& best) {
        for (int to = 0; to < static_cast<int>(times_); ++to) {
            const bool open = startAtTeacher ? teacherFree(start, to) : classFree(start, to);
            if (to == time || !open)
                continue;
            Move chain;
            chain.time = time;
            walkChain(startAtTeacher, start, time, to, chain);
            consider(std::move(chain), best);
        }
    }

    Move bestMove(int unit) {
        const CompletionModel::Unit& one = unitAt(unit);
        const int classIndex = one.classIndex;
        const int teacher = one.teacher;
        const int times = static_cast<int>(times_);
        Move best;
        for (int time = 0; time < times; ++time)
            if (classFree(classIndex, time) && teacherFree(teacher, time) && !tabu(unit, time)) {
                Move direct;
                direct.time = time;
                consider(std::move(direct), best);
            }
        if (best.time != None)
            return best;

        for (int time = 0; time < times; ++time) {
            if (!model_.usable(classIndex, time) || !model_.allowed(teacher, time) || tabu(unit, time))
                continue;
            const bool classOpen = classAt(classIndex, time) == None;
            const bool teacherOpen = teacherAt(teacher, time) == None;
            // The class is free then but the teacher teaches elsewhere: move the teacher's lesson to a slot
            // number the teacher has free, along the chain that begins there. Or the teacher is free then
            // but the class has a lesson: move that one to a slot the class has free.
            if (classOpen)
                considerChains(true, teacher, time, best);
            if (teacherOpen)
                considerChains(false, classIndex, time, best);
            // Or lift out what stands in the way; a lesson of the same teacher in the class would only
            // change places with this one.
            const int classLesson = classAt(classIndex, time);
            if (classLesson != None && unitAt(classLesson).teacher == teacher)
                continue;
            Move lift;
            lift.time = time;
            if (!classOpen)
                lift.lifted.push_back(classLesson);
            if (!teacherOpen)
                lift.lifted.push_back(teacherAt(teacher, time));
            consider(std::move(lift), best);
        }
        if (best.time == None) {
            // Every way is barred for now: take any slot number the rules allow.
            std::vector<int> open;
            for (int time = 0; time < times; ++time)
                if (model_.usable(classIndex, time) && model_.allowed(teacher, time))
                    open.push_back(time);
            if (!open.empty()) {
                best.time = open[static_cast<std::size_t>(random_.below(static_cast<int>(open.size())))];
                const int classLesson = classAt(classIndex, best.time);
                const int teacherLesson = teacherAt(teacher, best.time);
                if (classLesson != None)
                    best.lifted.push_back(classLesson);
                if (teacherLesson != None && teacherLesson != classLesson)
                    best.lifted.push_back(teacherLesson);
            }
        }
        return best;
    }

    void apply(int unit, const Move& move) {
        for (int lifted : move.lifted) {
            tabuUntil(lifted, unitAt(lifted).time) = step_ + 7 + random_.below(8);
            unassign(lifted);
        }
        std::vector<int> newTimes;
        newTimes.reserve(move.chain.size());
        for (int moved : move.chain)
            newTimes.push_back(unitAt(moved).time == move.chainFrom ? move.chainTo : move.chainFrom);
        for (int moved : move.chain)
            unassign(moved);
        for (std::size_t index = 0; index < move.chain.size(); ++index)
            assign(move.chain[index], newTimes[index]);
        assign(unit, move.time);
    }

    CompletionModel& model_;
    std::vector<CompletionModel::Unit>& units_;
    std::size_t times_;
    TimeGrid classAt_;   // by class and time: the unit there, or None
    TimeGrid teacherAt_; // by teacher and time
    TimeGrid tabuUntil_; // by unit and time: the step until which the unit may not go back there
    SearchRandom random_;
    int step_ = 0;
    long work_ = 0;
};

} // namespace

PlacementDiagnosis completePlacement(SlotTable& table, LoadList& load, PlacementResult& pass) {
    CompletionModel model(table, load, pass);
    PlacementDiagnosis diagnosis = diagnosePlacement(model);
    if (diagnosis.provesImpossible() || !CompletionSearch(model).run())
        return diagnosis;
    pass.busyList = model.writeInto(table, load);
    pass.placed = true;
    return diagnosis;
}

} // namespace tavrin
