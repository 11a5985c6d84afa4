/*
 * Decides for each class, on its own, whether its movable lessons can still be dealt out over the
 * days so that every course meets its spread aim. The lessons and held lessons are first sorted by
 * class. Each class then becomes a flow network from lesson groups through course-days to days,
 * with the aim as lower and upper bounds on the edges. The bounded network is turned into a plain
 * maximum flow problem, and the class passes when that flow meets every demand. The model is only
 * read, so the answers do not depend on the order of the classes.
 */
#include "spread_diagnosis.h"

#include "completion_model.h"
#include "timetable_figures.h"

#include "data/week_grid.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <queue>

namespace tavrin {

namespace {

// Maximum flow by shortest augmenting paths, on the few nodes of one class.
class Flow {
  public:
    explicit Flow(int nodes) : edges_(static_cast<std::size_t>(nodes)) {}
    // Each edge is stored with a reverse edge of capacity 0, and each of the two holds the other's
    // index in its node's list. The index is taken before the partner is pushed, so the two ends
    // must be different nodes. Edges are only appended, which keeps these indices valid.
    void add(int from, int to, int capacity) {
        edges_[static_cast<std::size_t>(from)].push_back(
            {to, capacity, edges_[static_cast<std::size_t>(to)].size()});
        edges_[static_cast<std::size_t>(to)].push_back(
            {from, 0, edges_[static_cast<std::size_t>(from)].size() - 1});
    }
    // Each round searches breadth first for a path with capacity left, sends as much as its
    // narrowest edge takes, and starts again until the sink is out of reach. The capacities are
    // used up on the way, so the result counts only what this call adds.
    int maximum(int source, int sink) {
        int total = 0;
        for (;;) {
            std::vector<std::pair<int, std::size_t>> cameFrom(edges_.size(), {-1, 0});
            std::queue<int> queue;
            queue.push(source);
            // The source is marked as its own predecessor so that the search does not enter it
            // again; -1 means not reached yet.
            cameFrom[static_cast<std::size_t>(source)] = {source, 0};
            while (!queue.empty() && cameFrom[static_cast<std::size_t>(sink)].first < 0) {
                const int node = queue.front();
                queue.pop();
                const auto& out = edges_[static_cast<std::size_t>(node)];
                for (std::size_t index = 0; index < out.size(); ++index)
                    if (out[index].capacity > 0 &&
                        cameFrom[static_cast<std::size_t>(out[index].to)].first < 0) {
                        cameFrom[static_cast<std::size_t>(out[index].to)] = {node, index};
                        queue.push(out[index].to);
                    }
            }
            if (cameFrom[static_cast<std::size_t>(sink)].first < 0)
                return total;
            // The path is known only backwards, from the sink by predecessors, so it is walked
            // twice: once for the narrowest capacity and once to apply it.
            int amount = INT_MAX;
            for (int node = sink; node != source;) {
                const auto [previous, index] = cameFrom[static_cast<std::size_t>(node)];
                amount = std::min(amount, edges_[static_cast<std::size_t>(previous)][index].capacity);
                node = previous;
            }
            for (int node = sink; node != source;) {
                const auto [previous, index] = cameFrom[static_cast<std::size_t>(node)];
                Edge& edge = edges_[static_cast<std::size_t>(previous)][index];
                edge.capacity -= amount;
                // What is sent forward can be taken back along the reverse edge, which lets a
                // later path undo an earlier choice. Without it the search could stop below the
                // maximum.
                edges_[static_cast<std::size_t>(node)][edge.back].capacity += amount;
                node = previous;
            }
            total += amount;
        }
    }

  private:
    struct Edge {
        int to;
        int capacity;
        std::size_t back;
    };
    std::vector<std::vector<Edge>> edges_;
};

// A flow with lower bounds on its edges, feasible or not: each bound becomes a demand at the edge's ends,
// met from a source and into a sink of their own.
class BoundedFlow {
  public:
    explicit BoundedFlow(int nodes)
        : flow_(nodes + 2), demand_(static_cast<std::size_t>(nodes), 0), nodes_(nodes) {}
    // The lower part is treated as already sent, and only the rest stays as free capacity. An edge
    // with bounds 1 and 3 gets capacity 2, a demand of +1 at its end and -1 at its start. The
    // lower bound must not exceed the upper one.
    void add(int from, int to, int lower, int upper) {
        flow_.add(from, to, upper - lower);
        demand_[static_cast<std::size_t>(to)] += lower;
        demand_[static_cast<std::size_t>(from)] -= lower;
    }
    // A node that received more than it passed on through the lower bounds is fed from the extra
    // source; one that passed on more drains into the extra sink. The bounds can be kept exactly
    // when all the extra source's edges are filled. Call it once per network, since it adds edges
    // and uses up capacity.
    bool feasible() {
        const int source = nodes_;
        const int sink = nodes_ + 1;
        int needed = 0;
        for (int node = 0; node < nodes_; ++node) {
            const int demand = demand_[static_cast<std::size_t>(node)];
            if (demand > 0) {
                flow_.add(source, node, demand);
                needed += demand;
            } else if (demand < 0)
                flow_.add(node, sink, -demand);
        }
        return flow_.maximum(source, sink) == needed;
    }

  private:
    Flow flow_;
    std::vector<int> demand_;
    int nodes_;
};

// For edges that need no limit of their own, because the edges before or after them already limit
// the flow.
constexpr int Unbounded = 1 << 20;

// The days of the class as a flow: every group of lessons of one course and teacher sends its lessons to
// the days it may go to, each course takes on a day between its least and its most less its held lessons
// there, and each day takes no more than its usable slots.
bool spreadPossible(const CompletionModel& model, int classIndex, const std::vector<int>& unitsOfClass,
                    const std::vector<int>& heldOfClass) {
    const CompletionModel::ClassSlots& one = model.classes()[static_cast<std::size_t>(classIndex)];
    const unsigned days = static_cast<unsigned>(one.days);
    const auto dayOf = [&](int time) { return dayPeriodOfSlot(model.slotOfTime(time)).day - 1; };

    std::map<int, int> courseNode; // by course: index of its first course-day node, days in order
    // Numbers the courses 0, 1, 2 in the order they are first asked for; a course asked for again
    // keeps its number. Courses that have only held lessons are numbered too, as their daily least
    // must also be met.
    const auto courseOf = [&](int course) {
        return courseNode.try_emplace(course, static_cast<int>(courseNode.size())).first->second;
    };
    // Lessons with the same course and teacher may go to the same days, so one node with their
    // count stands for them all and keeps the network small.
    std::map<std::pair<int, int>, int> groupLessons; // by course and teacher
    for (int unit : unitsOfClass) {
        const CompletionModel::Unit& lesson = model.units()[static_cast<std::size_t>(unit)];
        courseOf(lesson.course);
        ++groupLessons[{lesson.course, lesson.teacher}];
    }
    std::vector<std::array<int, DaysPerWeek>> heldByDay;
    for (int held : heldOfClass)
        courseOf(model.held()[static_cast<std::size_t>(held)].course);
    // Sized only now, after both loops have numbered every course; the calls of courseOf below
    // find existing numbers and add none.
    heldByDay.assign(courseNode.size(), {});
    for (int held : heldOfClass) {
        const CompletionModel::HeldLesson& lesson = model.held()[static_cast<std::size_t>(held)];
        ++heldByDay[static_cast<std::size_t>(courseOf(lesson.course))]
                   [static_cast<std::size_t>(dayOf(lesson.time))];
    }

    // Nodes: 0 source, 1 sink, the days, the course-days, the groups.
    const int firstDay = 2;
    const int firstCourseDay = firstDay + DaysPerWeek;
    // Every course has seven nodes, one per weekday, even when its class has fewer days. Course
    // number 2 on day index 3 is thus node firstCourseDay + 17.
    const int firstGroup = firstCourseDay + static_cast<int>(courseNode.size()) * DaysPerWeek;
    BoundedFlow flow(firstGroup + static_cast<int>(groupLessons.size()));
    std::array<int, DaysPerWeek> usableByDay{};
    for (int time = 0; time < model.timeCount(); ++time)
        if (model.usable(classIndex, time))
            ++usableByDay[static_cast<std::size_t>(dayOf(time))];
    for (int day = 0; day < DaysPerWeek; ++day)
        flow.add(firstDay + day, 1, 0, usableByDay[static_cast<std::size_t>(day)]);
    for (const auto& [course, node] : courseNode) {
        const SpreadAim aim = aimOfCourse(model, course);
        for (int day = 0; day < DaysPerWeek; ++day) {
            if (!(days & (1u << day)))
                continue;
            const int held = heldByDay[static_cast<std::size_t>(node)][static_cast<std::size_t>(day)];
            // Held lessons cannot move, so a day that already has too many of them settles the
            // answer. Returning here also keeps the upper bound below from going negative.
            if (held > aim.mostPerDay)
                return false;
            // Held lessons count towards both bounds. With 7 lessons in a week of 5 days the aim
            // is 1 to 2 a day: a day holding none must take 1 or 2 more, a day holding one may
            // take 0 or 1.
            flow.add(firstCourseDay + node * DaysPerWeek + day, firstDay + day,
                     std::max(0, aim.leastPerDay - held), aim.mostPerDay - held);
        }
    }
    int group = firstGroup;
    for (const auto& [courseAndTeacher, lessons] : groupLessons) {
        const auto [course, teacher] = courseAndTeacher;
        // Equal bounds force every lesson of the group to be placed.
        flow.add(0, group, lessons, lessons);
        // A day is open when at least one usable slot of the class is also allowed for the
        // teacher; a group without a teacher needs only the usable slot. How many lessons the day
        // takes is left to the edges of the course-day and the day.
        std::array<bool, DaysPerWeek> open{};
        for (int time = 0; time < model.timeCount(); ++time)
            if (model.usable(classIndex, time) &&
                (teacher == CompletionModel::None || model.allowed(teacher, time)))
                open[static_cast<std::size_t>(dayOf(time))] = true;
        for (int day = 0; day < DaysPerWeek; ++day)
            if (open[static_cast<std::size_t>(day)] && (days & (1u << day)))
                flow.add(group, firstCourseDay + courseNode.at(course) * DaysPerWeek + day, 0, Unbounded);
        ++group;
    }
    // Leads the flow from the sink back to the source, so that these two nodes balance like the
    // others. Without this edge nothing could supply the lessons the groups demand, and a class
    // with movable lessons would fail.
    flow.add(1, 0, 0, Unbounded);
    return flow.feasible();
}

} // namespace

// The result has one entry per class in the model's order. A class without lessons has no demands
// and comes out true.
std::vector<bool> spreadPossibleByClass(const CompletionModel& model) {
    std::vector<std::vector<int>> units(model.classes().size());
    std::vector<std::vector<int>> held(model.classes().size());
    for (std::size_t unit = 0; unit < model.units().size(); ++unit)
        units[static_cast<std::size_t>(model.units()[unit].classIndex)].push_back(static_cast<int>(unit));
    for (std::size_t lesson = 0; lesson < model.held().size(); ++lesson)
        held[static_cast<std::size_t>(model.held()[lesson].classIndex)].push_back(static_cast<int>(lesson));
    std::vector<bool> possible;
    possible.reserve(model.classes().size());
    for (std::size_t classIndex = 0; classIndex < model.classes().size(); ++classIndex)
        possible.push_back(
            spreadPossible(model, static_cast<int>(classIndex), units[classIndex], held[classIndex]));
    return possible;
}

} // namespace tavrin
