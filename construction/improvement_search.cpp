/*
 * Improves a placed timetable by simulated annealing. Each step picks a class and two times,
 * collects the chain of lessons that must change places with them, exchanges the chain and keeps
 * or undoes the result by its change in score and the falling temperature. The score counts faults
 * in the spread of the courses over the week and gaps in the teachers' days, and is updated from
 * just the courses and days a chain touches. The search works directly on the units of the model,
 * so the times it leaves there are the result.
 */
#include "improvement_search.h"

#include "completion_model.h"
#include "search_random.h"
#include "time_grid.h"
#include "timetable_figures.h"

#include "data/week_grid.h"

#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace tavrin {

namespace {

// None and Held share the grids with unit numbers, which start at 0, so both must be negative and
// differ from each other; gapExchange recognises a unit by its being 0 or more.
constexpr int None = CompletionModel::None;
// A class's slot that a held lesson takes or that has no slot record, a teacher's time a held lesson takes.
constexpr int Held = -2;
constexpr int Days = DaysPerWeek;

// Items 0 ... size - 1, some of them members: added, removed and one drawn at random in constant time.
class IndexSet {
  public:
    explicit IndexSet(std::size_t size) : position_(size, None) {}
    void set(int item, bool member) {
        int& position = position_[static_cast<std::size_t>(item)];
        // Already in the state asked for, so callers may report the same state repeatedly.
        if (member == (position != None))
            return;
        if (member) {
            position = static_cast<int>(members_.size());
            members_.push_back(item);
            return;
        }
        // The last member fills the freed place, so nothing else shifts: removing 4 from {4, 7, 9}
        // gives {9, 7}. The item's own position is cleared last because the item may itself be the
        // last member, whose position has just been written.
        const int last = members_.back();
        members_[static_cast<std::size_t>(position)] = last;
        position_[static_cast<std::size_t>(last)] = position;
        members_.pop_back();
        position = None;
    }
    bool empty() const { return members_.empty(); }
    // Needs at least one member; chosenExchange checks empty() before it takes a path that draws.
    int pick(SearchRandom& random) const {
        return members_[static_cast<std::size_t>(random.below(static_cast<int>(members_.size())))];
    }

  private:
    std::vector<int> members_;
    std::vector<int> position_;
};

// The aims in their order: faults of the spread first, then the teachers' gaps.
struct Score {
    long faults = 0;
    long gaps = 0;
    // Gaps count only between equal faults: 2 faults with 9 gaps is better than 3 faults with
    // none. exchangeChain also uses the type for differences, whose parts may be negative.
    bool operator<(const Score& other) const {
        return faults != other.faults ? faults < other.faults : gaps < other.gaps;
    }
};

// Two times of one class: the chain that begins with the class's lessons at them.
struct Exchange {
    int classIndex = None;
    int from = None;
    int to = None;
};

// How much a fault of the spread weighs against a gap while the search may still step back.
constexpr double FaultWeight = 20;
// The temperature (in gaps) at the start and at the end of the search.
constexpr double FirstTemperature = 1.5;
// One gap more is accepted with probability exp(-1 / 1.5), about 0.51, at the start and exp(-1 /
// 0.05), about 0.000000002, at the end, so the search ends as a plain descent.
constexpr double LastTemperature = 0.05;
// The temperature falls, and the progress is told, every so many steps.
constexpr long StepsPerCooling = 1024;
// Chains of more lessons than this are left alone: they seldom help and cost much.
constexpr std::size_t LongestChain = 64;
// The chains the search tries, per lesson that may move, and at least.
constexpr long TriesPerUnit = 500;
// The minimum governs up to 800 lessons, where 500 tries for each make 400000 as well.
constexpr long FewestTries = 400000;

class ImprovementSearch {
  public:
    // Fills the grids and tallies in a fixed order: first which cells are closed, then the held
    // lessons and the movable ones, and last the faults, gaps and score, which are computed from
    // the finished tallies.
    ImprovementSearch(CompletionModel& model, std::uint64_t seed)
        : model_(model), units_(model.units()), times_(static_cast<std::size_t>(model.timeCount())),
          random_(seed), classAt_(model.classes().size(), times_, Held),
          teacherAt_(model.teachers().size(), times_, None), faultyCourses_(model.courses().size()),
          gappyDays_(model.teachers().size() * Days) {
        for (int time = 0; time < model.timeCount(); ++time) {
            // dayPeriodOfSlot counts days and periods from 1, the search from 0: day 2, period 3
            // becomes day 1 with bit 1 << 2 = 4.
            const DayPeriod at = dayPeriodOfSlot(model.slotOfTime(time));
            dayOf_.push_back(at.day - 1);
            periodBit_.push_back(1u << (at.period - 1));
            timeOf_[static_cast<std::size_t>((at.day - 1) * PeriodsPerDay + at.period - 1)] = time;
        }
        const std::size_t classCount = model.classes().size();
        usableTimes_.resize(classCount);
        for (std::size_t classIndex = 0; classIndex < classCount; ++classIndex)
            for (int time = 0; time < model.timeCount(); ++time)
                if (model.usable(static_cast<int>(classIndex), time)) {
                    // The class grid starts out Held everywhere, so a time that is not usable
                    // stays closed to every chain.
                    classAt(static_cast<int>(classIndex), time) = None;
                    usableTimes_[classIndex].push_back(time);
                }
        for (std::size_t teacher = 0; teacher < model.teachers().size(); ++teacher)
            for (int time = 0; time < model.timeCount(); ++time)
                if (!model.allowed(static_cast<int>(teacher), time))
                    teacherAt(static_cast<int>(teacher), time) = Held;
        periods_.assign(model.teachers().size() * Days, 0);
        gaps_.assign(periods_.size(), 0);
        byDay_.assign(model.courses().size(), std::array<int, Days>{});
        fault_.assign(model.courses().size(), 0);
        for (std::size_t course = 0; course < model.courses().size(); ++course)
            aims_.push_back(aimOfCourse(model, static_cast<int>(course)));
        // Gaps are computed once for each possible pattern of taught periods, so that a step of
        // the search needs just a lookup.
        for (unsigned periods = 0; periods < gapsOfPeriods_.size(); ++periods)
            gapsOfPeriods_[periods] = gapsOf(periods);
        unitsOfCourse_.resize(model.courses().size());
        // Held lessons are no units and cannot move, but they count towards a teacher's day and a
        // course's spread like the others.
        for (const CompletionModel::HeldLesson& held : model.held()) {
            if (held.teacher != None)
                periodsOf(held.teacher, held.time) |= periodBit_[static_cast<std::size_t>(held.time)];
            ++byDay_[static_cast<std::size_t>(held.course)][static_cast<std::size_t>(dayOf(held.time))];
        }
        for (std::size_t unit = 0; unit < units_.size(); ++unit) {
            enter(static_cast<int>(unit));
            unitsOfCourse_[static_cast<std::size_t>(units_[unit].course)].push_back(static_cast<int>(unit));
        }
        for (std::size_t course = 0; course < fault_.size(); ++course) {
            fault_[course] = spreadOfCourse(static_cast<int>(course)).fault();
            faultyCourses_.set(static_cast<int>(course), fault_[course] > 0);
            score_.faults += fault_[course];
        }
        // Here day runs over teacher and weekday together, as teacherDay numbers them.
        for (std::size_t day = 0; day < periods_.size(); ++day) {
            gaps_[day] = gapsOfPeriods_[periods_[day]];
            gappyDays_.set(static_cast<int>(day), gaps_[day] > 0);
            score_.gaps += gaps_[day];
        }
        marks_.assign(units_.size(), 0);
        courseTouched_.assign(model.courses().size(), 0);
        dayTouched_.assign(periods_.size(), 0);
    }

    // Returns true only if the model now holds a strictly better timetable; otherwise the units
    // get their starting times back. progress may be empty, and is not called when there is
    // nothing to improve.
    bool run(const std::function<void(int)>& progress) {
        const Score start = score_;
        if (start.faults == 0 && start.gaps == 0)
            return false;
        std::vector<int> startTimes = timesNow();
        Score best = start;
        // While this is true the units themselves hold the best timetable. It is copied only when
        // the search leaves it, which saves a copy at each of many improvements in a row.
        bool bestIsCurrent = true;
        std::vector<int> bestTimes;
        const long tries = std::max(FewestTries, TriesPerUnit * static_cast<long>(units_.size()));
        int told = -1;
        double temperature = FirstTemperature;
        for (long step = 0; step < tries && (score_.faults > 0 || score_.gaps > 0); ++step) {
            // Stands ahead of the skipped steps below, so cooling depends on the step number
            // alone. The fall is geometric: halfway the temperature is 1.5 * sqrt(0.05 / 1.5),
            // about 0.27.
            if (step % StepsPerCooling == 0) {
                const double done = static_cast<double>(step) / static_cast<double>(tries);
                temperature = FirstTemperature * std::pow(LastTemperature / FirstTemperature, done);
                const int percent = static_cast<int>(done * 100);
                if (progress && percent != told)
                    progress(told = percent);
            }
            const Exchange exchange = chosenExchange();
            if (exchange.from == exchange.to || !collectChain(exchange))
                continue;
            // The exchange is made first and judged afterwards. The undo relies on chain_ being
            // unchanged since collectChain, and restores the score and tallies along with the
            // times.
            const Score change = exchangeChain(exchange);
            if (!accepted(change, temperature)) {
                exchangeChain(exchange);
                continue;
            }
            // A score equal to the best changes neither branch's state: if the best was current,
            // the equally good timetable now stands for it.
            if (score_ < best) {
                best = score_;
                bestIsCurrent = true;
            } else if (bestIsCurrent && best < score_) {
                // Leaving the best timetable found: keep it before going on.
                exchangeChain(exchange);
                // The chain has just been turned back, so these are the times of the best
                // timetable; the next call makes the exchange again.
                bestTimes = timesNow();
                exchangeChain(exchange);
                bestIsCurrent = false;
            }
        }
        if (progress)
            progress(100);
        if (!(best < start)) {
            setTimes(startTimes);
            return false;
        }
        // Otherwise the units already hold the best times.
        if (!bestIsCurrent)
            setTimes(bestTimes);
        return true;
    }

  private:
    int& classAt(int classIndex, int time) { return classAt_(classIndex, time); }
    int& teacherAt(int teacher, int time) { return teacherAt_(teacher, time); }
    int dayOf(int time) const { return dayOf_[static_cast<std::size_t>(time)]; }
    std::size_t teacherDay(int teacher, int day) const {
        return static_cast<std::size_t>(teacher) * Days + static_cast<std::size_t>(day);
    }
    unsigned& periodsOf(int teacher, int time) { return periods_[teacherDay(teacher, dayOf(time))]; }
    CompletionModel::Unit& unitAt(int unit) { return units_[static_cast<std::size_t>(unit)]; }

    CourseSpread spreadOfCourse(int course) const {
        return spreadOf(byDay_[static_cast<std::size_t>(course)], aims_[static_cast<std::size_t>(course)]);
    }

    // Needs the cells of the class and the teacher at the unit's time to be free. Neither this nor
    // leave touches faults, gaps or score; the constructor and exchangeChain bring those up to
    // date afterwards.
    void enter(int unit) {
        const CompletionModel::Unit& one = unitAt(unit);
        classAt(one.classIndex, one.time) = unit;
        if (one.teacher != None) {
            teacherAt(one.teacher, one.time) = unit;
            periodsOf(one.teacher, one.time) |= periodBit_[static_cast<std::size_t>(one.time)];
        }
        ++byDay_[static_cast<std::size_t>(one.course)][static_cast<std::size_t>(dayOf(one.time))];
    }
    // Finds the cells by the unit's present time, so it has to run before that time is changed.
    void leave(int unit) {
        const CompletionModel::Unit& one = unitAt(unit);
        classAt(one.classIndex, one.time) = None;
        if (one.teacher != None) {
            teacherAt(one.teacher, one.time) = None;
            periodsOf(one.teacher, one.time) &= ~periodBit_[static_cast<std::size_t>(one.time)];
        }
        --byDay_[static_cast<std::size_t>(one.course)][static_cast<std::size_t>(dayOf(one.time))];
    }

    std::vector<int> timesNow() const {
        std::vector<int> times;
        times.reserve(units_.size());
        for (const CompletionModel::Unit& unit : units_)
            times.push_back(unit.time);
        return times;
    }
    // Sets the times in the units alone and leaves grids and tallies as they were, so the search
    // cannot go on after it. run calls it just before returning.
    void setTimes(const std::vector<int>& times) {
        for (std::size_t unit = 0; unit < units_.size(); ++unit)
            units_[unit].time = times[unit];
    }

    // The lessons that change times when the class's lessons at the exchange's two times do: each lesson
    // goes to the other time, and the lesson its class or its teacher has there comes along. False when
    // the chain reaches a held lesson or a slot without record, or grows too long.
    bool collectChain(const Exchange& exchange) {
        chain_.clear();
        // A new mark makes all units count as not collected, without clearing the vector.
        ++mark_;
        // False only when the chain has grown past its limit. A unit already in the chain is no
        // failure, and that is what lets the chain come to a close.
        const auto add = [&](int unit) {
            if (marks_[static_cast<std::size_t>(unit)] == mark_)
                return true;
            marks_[static_cast<std::size_t>(unit)] = mark_;
            chain_.push_back(unit);
            return chain_.size() <= LongestChain;
        };
        for (int time : {exchange.from, exchange.to}) {
            const int unit = classAt(exchange.classIndex, time);
            if (unit == Held)
                return false;
            // The result can be ignored, as two lessons cannot pass the limit.
            if (unit != None)
                add(unit);
        }
        // The chain grows while it is walked, hence the index. If class A's lesson moves to a time
        // when its teacher is in class B, B's lesson there joins and moves the other way, then
        // whatever B has at that time, and so on. When nothing new joins, no class or teacher has
        // two lessons at one time after the exchange.
        for (std::size_t next = 0; next < chain_.size(); ++next) {
            const CompletionModel::Unit& one = unitAt(chain_[next]);
            const int to = one.time == exchange.from ? exchange.to : exchange.from;
            const int inClass = classAt(one.classIndex, to);
            if (inClass == Held || (inClass != None && !add(inClass)))
                return false;
            if (one.teacher == None)
                continue;
            const int ofTeacher = teacherAt(one.teacher, to);
            if (ofTeacher == Held || (ofTeacher != None && !add(ofTeacher)))
                return false;
        }
        // Empty when the class has no lesson at either time.
        return !chain_.empty();
    }

    // Moves every lesson of the chain to the other time and returns how the score changed. Doing it again
    // undoes it.
    Score exchangeChain(const Exchange& exchange) {
        // Works as mark_ does in collectChain: each course and each teacher's day is listed once
        // per exchange.
        ++touch_;
        touchedCourses_.clear();
        touchedDays_.clear();
        // Within one day the lessons of a course on that day stay the same in number, so its fault
        // cannot change; the teachers' gaps still can.
        const bool sameDay = dayOf(exchange.from) == dayOf(exchange.to);
        for (int unit : chain_) {
            const CompletionModel::Unit& one = unitAt(unit);
            if (!sameDay && courseTouched_[static_cast<std::size_t>(one.course)] != touch_) {
                courseTouched_[static_cast<std::size_t>(one.course)] = touch_;
                touchedCourses_.push_back(one.course);
            }
            if (one.teacher == None)
                continue;
            for (int time : {exchange.from, exchange.to}) {
                const std::size_t day = teacherDay(one.teacher, dayOf(time));
                if (dayTouched_[day] != touch_) {
                    dayTouched_[day] = touch_;
                    touchedDays_.push_back(day);
                }
            }
        }
        // All lessons leave before the first one enters. With lessons at times 3 and 5 of one
        // class, moving the first to 5 and only then removing the second would clear the cell the
        // first had just taken.
        for (int unit : chain_)
            leave(unit);
        for (int unit : chain_) {
            CompletionModel::Unit& one = unitAt(unit);
            one.time = one.time == exchange.from ? exchange.to : exchange.from;
            enter(unit);
        }
        Score change;
        // fault_ still holds the value from before the exchange, so the difference is the change;
        // then it is replaced.
        for (int course : touchedCourses_) {
            const int fault = spreadOfCourse(course).fault();
            int& before = fault_[static_cast<std::size_t>(course)];
            change.faults += fault - before;
            before = fault;
            faultyCourses_.set(course, fault > 0);
        }
        for (std::size_t day : touchedDays_) {
            const int gaps = gapsOfPeriods_[periods_[day]];
            change.gaps += gaps - gaps_[day];
            gaps_[day] = gaps;
            gappyDays_.set(static_cast<int>(day), gaps > 0);
        }
        score_.faults += change.faults;
        score_.gaps += change.gaps;
        return change;
    }

    // Fewer faults are accepted whatever happens to the gaps. Otherwise a cost of zero or less
    // passes, which lets the search drift between equally good timetables, and a higher one passes
    // by chance.
    bool accepted(const Score& change, double temperature) {
        if (change.faults < 0)
            return true;
        // One fault more and three gaps fewer cost 20 - 3 = 17, which at temperature 1.5 passes
        // with probability exp(-17 / 1.5), about 0.00001.
        const double cost =
            FaultWeight * static_cast<double>(change.faults) + static_cast<double>(change.gaps);
        return cost <= 0 || random_.fraction() < std::exp(-cost / temperature);
    }

    // With both faults and gaps present, half the steps aim at the spread, three eighths at gaps
    // and one eighth are random. The random share remains when one kind is gone, so the search can
    // still leave a dead end.
    Exchange chosenExchange() {
        if (!faultyCourses_.empty() && random_.below(2) == 0)
            return spreadExchange();
        if (!gappyDays_.empty() && random_.below(4) != 0)
            return gapExchange();
        return randomExchange();
    }

    // May return the time the lesson already has; run skips such an exchange.
    int randomTimeOf(int classIndex) {
        const std::vector<int>& times = usableTimes_[static_cast<std::size_t>(classIndex)];
        return times[static_cast<std::size_t>(random_.below(static_cast<int>(times.size())))];
    }

    // Needs at least one unit, which improveLessons makes sure of.
    Exchange randomExchange() {
        const CompletionModel::Unit& one = unitAt(random_.below(static_cast<int>(units_.size())));
        return {one.classIndex, one.time, randomTimeOf(one.classIndex)};
    }

    // A lesson of a course off its aim, from a day that has too many of it to a day that lacks it.
    Exchange spreadExchange() {
        const int course = faultyCourses_.pick(random_);
        // Empty when the course has held lessons alone: its fault cannot be mended by moving it,
        // so another exchange is drawn.
        const std::vector<int>& ofCourse = unitsOfCourse_[static_cast<std::size_t>(course)];
        if (ofCourse.empty())
            return randomExchange();
        const CourseSpread spread = spreadOfCourse(course);
        const std::array<int, Days>& byDay = byDay_[static_cast<std::size_t>(course)];
        const CompletionModel::Course& one = model_.courses()[static_cast<std::size_t>(course)];
        const int mostPerDay = aims_[static_cast<std::size_t>(course)].mostPerDay;
        // While some day exceeds the daily limit, only such days should give a lesson away; after
        // that, any day with more than one.
        const auto crowded = [&](int day) {
            const int count = byDay[static_cast<std::size_t>(day)];
            return spread.overDaily > 0 ? count > mostPerDay : count > 1;
        };
        // Up to four further draws look for a lesson on a crowded day; the last one drawn is used
        // even if its day is not crowded.
        int unit = ofCourse[static_cast<std::size_t>(random_.below(static_cast<int>(ofCourse.size())))];
        for (int tries = 0; tries < 4 && !crowded(dayOf(unitAt(unit).time)); ++tries)
            unit = ofCourse[static_cast<std::size_t>(random_.below(static_cast<int>(ofCourse.size())))];
        const int from = unitAt(unit).time;
        int to = randomTimeOf(one.classIndex);
        // Prefers a day without the course while days are missing, otherwise a day below the
        // limit. After eight redraws the time is taken as it is, since this only guides the search
        // and accepted() decides.
        for (int tries = 0; tries < 8; ++tries) {
            const int count = byDay[static_cast<std::size_t>(dayOf(to))];
            if (spread.missingDays > 0 ? count == 0 : count < mostPerDay)
                break;
            to = randomTimeOf(one.classIndex);
        }
        return {one.classIndex, from, to};
    }

    // A teacher's lesson at the edge of a day with gaps, into one of the gaps; now and then another lesson
    // of the teacher from another day.
    Exchange gapExchange() {
        const int day = gappyDays_.pick(random_);
        const int teacher = day / Days;
        const int weekday = day % Days;
        const unsigned periods = periods_[static_cast<std::size_t>(day)];
        // Lowest and highest set bit are the first and last lesson, taking unsigned as 32 bits.
        // For periods 0, 3 and 5 (binary 101001) the draw covers 1 to 4 and repeats on 3, leaving
        // 1, 2 or 4. It relies on gappyDays_ listing just days with a free period in between, or
        // the loop would not end.
        const int first = std::countr_zero(periods);
        const int last = 31 - std::countl_zero(periods);
        int gap = first + 1 + random_.below(last - first - 1);
        while (periods & (1u << gap))
            gap = first + 1 + random_.below(last - first - 1);
        const int to = timeAt(weekday, gap);
        const int edges[2] = {first, last};
        const int side = random_.below(2);
        // Tries both edges in random order, as either may be a held lesson; if both are, a random
        // exchange is made instead. Moving an edge lesson inwards fills a gap and can shorten the
        // day at once.
        for (int edge : {edges[side], edges[1 - side]}) {
            const int unit = teacherAt(teacher, timeAt(weekday, edge));
            if (unit >= 0)
                return {unitAt(unit).classIndex, unitAt(unit).time, to};
        }
        return randomExchange();
    }

    // Takes day and period counted from 0.
    int timeAt(int day, int period) const {
        return timeOf_[static_cast<std::size_t>(day * PeriodsPerDay + period)];
    }

    CompletionModel& model_;
    // Refers to the model's own vector, so the model must outlive the search and its units must
    // not be added or removed meanwhile.
    std::vector<CompletionModel::Unit>& units_;
    // Declared ahead of the two grids because their initialisers use it.
    std::size_t times_;
    SearchRandom random_;
    std::vector<int> dayOf_;
    std::vector<unsigned> periodBit_;
    std::array<int, SlotsPerWeek> timeOf_{};
    TimeGrid classAt_;   // by class and time: the unit there, None, or Held
    TimeGrid teacherAt_; // by teacher and time
    std::vector<std::vector<int>> usableTimes_;
    // Bit 0 is the first period of the day.
    std::vector<unsigned> periods_;            // by teacher and day: the periods the teacher teaches
    std::vector<int> gaps_;                    // by teacher and day
    std::vector<std::array<int, Days>> byDay_; // by course: its lessons on each day
    std::vector<int> fault_;                   // by course
    std::vector<SpreadAim> aims_;              // by course
    std::array<int, 1u << PeriodsPerDay> gapsOfPeriods_{};
    std::vector<std::vector<int>> unitsOfCourse_;
    IndexSet faultyCourses_;
    IndexSet gappyDays_;
    // Kept equal to the sums of fault_ and gaps_ by adding each exchange's change.
    Score score_;
    // Filled by collectChain and read by exchangeChain, also for the undo.
    std::vector<int> chain_;
    std::vector<unsigned> marks_;
    unsigned mark_ = 0;
    std::vector<unsigned> courseTouched_;
    std::vector<unsigned> dayTouched_;
    unsigned touch_ = 0;
    std::vector<int> touchedCourses_;
    std::vector<std::size_t> touchedDays_;
};

} // namespace

// The model needs a complete placement, as each unit is entered at the time it has. The same model
// and seed start the search from the same state. Without movable lessons it returns false and
// progress is not called.
bool improveLessons(CompletionModel& model, std::uint64_t seed, const std::function<void(int)>& progress) {
    if (model.units().empty())
        return false;
    return ImprovementSearch(model, seed).run(progress);
}

} // namespace tavrin
