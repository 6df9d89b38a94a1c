#include "checker/LevelChecker.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "checker/Simulation.h"
#include "platform/KeyMask.h"
#include "world/World.h"

namespace {

using keymask::kDown;
using keymask::kShift;
using keymask::kSpace;
using keymask::kUp;

// A move the player makes: keys held for a while (forward and back stand for the finish's side and the
// other), or a leap whose keys are held until it starts and let go until he stands again.
struct Move {
    enum Kind { kHold, kLeap };
    Kind kind;
    bool forward;
    bool back;
    uint32_t keys;
    // Read for holds alone, a leap being timed by the simulation's state. 320 ms is 20 ticks of 16
    // ms, 400 is 25 and 480 is 30.
    uint32_t ms;
};

// The order is the order of trying: the plain ways forward first.
constexpr Move kMoves[] = {
    {Move::kHold, true, false, 0, 320},            // walk
    {Move::kHold, true, false, kShift, 320},       // run
    {Move::kLeap, true, false, kUp | kShift, 0},   // running somersault
    {Move::kLeap, true, false, kUp, 0},            // jump forward
    {Move::kHold, true, false, kSpace, 400},       // strike forward
    {Move::kLeap, false, false, kUp | kShift, 0},  // somersault on the spot
    {Move::kLeap, false, false, kUp, 0},           // jump on the spot
    {Move::kHold, true, false, kDown, 320},        // crawl
    {Move::kHold, false, false, kDown, 320},       // crouch
    {Move::kHold, false, false, kSpace, 400},      // strike
    {Move::kHold, false, false, 0, 480},           // wait
    {Move::kHold, false, true, 0, 320},            // walk back
    {Move::kLeap, false, true, kUp, 0},            // jump back
    {Move::kLeap, false, true, kUp | kShift, 0},   // running somersault back
};
constexpr int kMoveCount = static_cast<int>(std::size(kMoves));

// The longest a leap's keys are held while he has not left the ground: 45 ticks.
constexpr uint32_t kLeapStartMs = 720;
// How far behind its furthest point the search still tries moves.
constexpr int64_t kLookBack = 600;
// A pixel nearer the finish is worth 25 ms of the run.
constexpr int64_t kPixelWorth = 4;
// Together with kPixelWorth: a pixel counts 4 and 100 ms count 1, so one pixel makes up for 400 ms
// of the run.
constexpr int64_t kMsPerPixel = 100;
// The longest wait for control to return after a move; Run drops a move that is still unsettled
// then.
constexpr uint32_t kSettleMs = 8000;

// Records of the run are kept for places until they take this much memory; places beyond are reached by
// playing on from the nearest place before them that has one.
constexpr size_t kRecordBytes = size_t{256} << 20;

struct Node {
    int parent = -1;
    // The run at the end of this node's move, when it could be recorded.
    std::unique_ptr<RunRecord> record;
    std::vector<RouteStep> steps;  // this node's move, atMs counted from the node's start
    // Counted from the start of the run, unlike the steps' atMs.
    uint32_t endMs = 0;
    int32_t x = 0;
    int32_t y = 0;
    int64_t progress = 0;
};

struct Entry {
    int64_t priority;
    uint64_t order;
    int node;
    int move;
    // The queue hands out its largest entry: the higher priority first and, between equals, the
    // one pushed last.
    bool operator<(const Entry& other) const {
        if (priority != other.priority)
            return priority < other.priority;
        return order < other.order;
    }
};

class Search {
  public:
    Search(Simulation& sim, const CheckBudget& budget) : sim_(sim), budget_(budget) {}

    CheckResult Run();

  private:
    bool OutOfTime() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() >
               budget_.seconds;
    }
    void Reach(int node);
    // Plays the move from where the simulation stands; the keys held go to steps.
    void Play(const Move& move, std::vector<RouteStep>& steps);
    void Hold(uint32_t keys, uint32_t ms, std::vector<RouteStep>& steps);
    uint32_t Keys(const Move& move) const;
    // Zero at the finish and negative on both sides of it: with the finish at 2000, x=1840 gives
    // -160 and x=2100 gives -100.
    int64_t Progress(int32_t x) const { return -std::llabs(static_cast<int64_t>(finishX_) - x); }
    // Nearer the finish first; of places equally near, the one reached sooner, so that waiting on the spot
    // comes after the other moves from there.
    static int64_t Priority(const Node& node) {
        // At progress -160 after 3200 ms this is -640 - 32 = -672.
        return node.progress * kPixelWorth - node.endMs / kMsPerPixel;
    }
    uint64_t StateKey() const;
    int AddNode(int parent, std::vector<RouteStep> steps, uint32_t startMs);
    Route RouteTo(int node, uint32_t extraMs) const;
    CheckResult Finish(CheckResult result);

    Simulation& sim_;
    CheckBudget budget_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::vector<Node> nodes_;
    std::unordered_set<uint64_t> seen_;
    std::priority_queue<Entry> frontier_;
    uint64_t order_ = 0;
    int live_ = -1;
    size_t recordBytes_ = 0;
    int best_ = 0;
    int32_t finishX_ = 0;
    int direction_ = 1;
};

uint32_t Search::Keys(const Move& move) const {
    uint32_t keys = move.keys;
    // With the finish to the left direction_ is -1, so forward holds left and back holds right.
    const bool right = move.forward ? direction_ > 0 : direction_ < 0;
    if (move.forward || move.back)
        keys |= right ? keymask::kRight : keymask::kLeft;
    return keys;
}

void Search::Hold(uint32_t keys, uint32_t ms, std::vector<RouteStep>& steps) {
    // A step is added just when the keys change, so Play's tick-by-tick calls grow into one long
    // step. It is stamped before the tick, the same moment at which Replays asks for the keys.
    if (steps.empty() || steps.back().keys != keys)
        steps.push_back(RouteStep{sim_.RunMs(), keys});
    for (uint32_t t = 0; t < ms && !sim_.Ended(); t += kCheckTickMs)
        sim_.Tick(keys);
}

void Search::Play(const Move& move, std::vector<RouteStep>& steps) {
    const uint32_t keys = Keys(move);
    if (move.kind == Move::kHold) {
        Hold(keys, move.ms, steps);
    } else {
        // One tick at a time, as the moment of take-off is not known beforehand; if none comes,
        // the keys are let go after 720 ms.
        for (uint32_t t = 0; t < kLeapStartMs && !sim_.Airborne() && !sim_.Ended(); t += kCheckTickMs)
            Hold(keys, kCheckTickMs, steps);
    }
    // A leap, a lost heart or a trap: he is let go and waited for until he stands under control again.
    for (uint32_t t = 0; t < kSettleMs && !sim_.Settled() && !sim_.Ended(); t += kCheckTickMs)
        Hold(0, kCheckTickMs, steps);
}

uint64_t Search::StateKey() const {
    const Hero& hero = *sim_.GetHero();
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](int64_t value) {
        key ^= static_cast<uint64_t>(value);
        key *= 1099511628211ull;
    };
    mix(sim_.HeroLevelX() / 16);
    mix(hero.Y() / 16);
    mix(hero.KeyFacing());
    mix((hero.Energy() + 3) / 4);
    mix(hero.Timer(Hero::kNoJumpTimer) > 0 ? 1 : 0);
    for (const auto& actor : sim_.GetWorld().Actors()) {
        if (!actor || actor->Kind() == Opponent::kStart || actor->Kind() == Opponent::kFinish)
            continue;
        mix(actor->IsVisible() ? 1 : 0);
        mix(static_cast<int32_t>(actor->State()));
        mix(actor->X() / 64);
    }
    return key;
}

int Search::AddNode(int parent, std::vector<RouteStep> steps, uint32_t startMs) {
    Node node;
    node.parent = parent;
    for (RouteStep& step : steps)
        step.atMs -= startMs;
    node.steps = std::move(steps);
    node.endMs = sim_.RunMs();
    node.x = sim_.HeroLevelX();
    node.y = sim_.GetHero()->Y();
    node.progress = Progress(node.x);
    if (budget_.keepRecords && recordBytes_ < kRecordBytes) {
        node.record = std::make_unique<RunRecord>();
        if (sim_.Save(*node.record))
            recordBytes_ += node.record->Size();
        else
            node.record.reset();
    }
    nodes_.push_back(std::move(node));
    const int id = static_cast<int>(nodes_.size()) - 1;
    if (nodes_[id].progress > nodes_[best_].progress)
        best_ = id;
    frontier_.push(Entry{Priority(nodes_[id]), order_++, id, 0});
    return id;
}

// From the record of the node, or of the nearest node before it that has one, else from a new start.
void Search::Reach(int node) {
    if (live_ == node)
        return;
    std::vector<int> chain;
    int from = node;
    for (; from > 0; from = nodes_[from].parent) {
        if (nodes_[from].record && sim_.Restore(*nodes_[from].record))
            break;
        chain.push_back(from);
    }
    if (from <= 0)
        sim_.Restart();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& step = nodes_[*it];
        const uint32_t start = sim_.RunMs();
        for (size_t i = 0; i < step.steps.size(); ++i) {
            const uint32_t until = i + 1 < step.steps.size() ? step.steps[i + 1].atMs : step.endMs - start;
            while (sim_.RunMs() - start < until && !sim_.Ended())
                sim_.Tick(step.steps[i].keys);
        }
    }
    live_ = node;
}

Route Search::RouteTo(int node, uint32_t extraMs) const {
    std::vector<int> chain;
    for (int at = node; at > 0; at = nodes_[at].parent)
        chain.push_back(at);
    Route route;
    uint32_t start = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& step = nodes_[*it];
        for (const RouteStep& held : step.steps) {
            // Two walks in a row hold the same keys across the border of their nodes and become
            // one step.
            if (route.steps.empty() || route.steps.back().keys != held.keys)
                route.steps.push_back(RouteStep{start + held.atMs, held.keys});
        }
        start = step.endMs;
    }
    route.lengthMs = start + extraMs;
    return route;
}

CheckResult Search::Finish(CheckResult result) {
    // Needs at least one node, which is why Run adds one even when there is no finish.
    const Node& best = nodes_[best_];
    result.furthestX = best.x;
    result.furthestY = best.y;
    result.states = nodes_.size();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return result;
}

CheckResult Search::Run() {
    CheckResult result;
    sim_.Restart();
    if (!sim_.HasFinish()) {
        result.answer = CheckAnswer::NotFinishable;
        result.reason = "no finish";
        Node start;
        start.x = sim_.HeroLevelX();
        start.y = sim_.GetHero() ? sim_.GetHero()->Y() : 0;
        nodes_.push_back(std::move(start));
        return Finish(result);
    }
    finishX_ = sim_.FinishX();
    direction_ = finishX_ >= sim_.HeroLevelX() ? 1 : -1;
    seen_.insert(StateKey());
    live_ = AddNode(-1, {}, 0);
    while (!frontier_.empty()) {
        if (OutOfTime() || nodes_.size() >= budget_.states) {
            result.answer = CheckAnswer::Unknown;
            return Finish(result);
        }
        const Entry entry = frontier_.top();
        frontier_.pop();
        // Far behind the furthest point nothing new is to be found: the level's way is forward.
        if (nodes_[entry.node].progress < nodes_[best_].progress - kLookBack)
            continue;
        if (entry.move + 1 < kMoveCount)
            frontier_.push(Entry{entry.priority, order_++, entry.node, entry.move + 1});
        Reach(entry.node);
        const uint32_t start = sim_.RunMs();
        std::vector<RouteStep> steps;
        Play(kMoves[entry.move], steps);
        live_ = -1;
        if (sim_.Won()) {
            const int node = AddNode(entry.node, std::move(steps), start);
            best_ = node;
            result.answer = CheckAnswer::Finishable;
            result.route = RouteTo(node, 0);
            result.route.lengthMs = nodes_[node].endMs;
            return Finish(result);
        }
        if (sim_.Ended() || !sim_.Settled())
            continue;
        if (!seen_.insert(StateKey()).second)
            continue;
        live_ = AddNode(entry.node, std::move(steps), start);
    }
    result.answer = CheckAnswer::NotFinishable;
    result = Finish(result);
    result.reason = sim_.ReasonAt(result.furthestX, result.furthestY, finishX_);
    return result;
}

}  // namespace

CheckResult CheckLevel(GameContext& game, const std::string& levelPath, bool fromResources,
                       const CheckBudget& budget, const std::string& heroFile) {
    Simulation sim(game, levelPath, fromResources, heroFile);
    if (!sim.Loaded()) {
        CheckResult result;
        result.answer = CheckAnswer::NotFinishable;
        result.reason = "no level";
        return result;
    }
    Search search(sim, budget);
    CheckResult result = search.Run();
    if (result.answer == CheckAnswer::Finishable && !sim.Replays(result.route)) {
        // The game did not go the same way twice: the route cannot be promised.
        result.answer = CheckAnswer::Unknown;
        result.route = Route{};
    }
    return result;
}

std::string DescribeResult(const CheckResult& result) {
    char line[128];
    switch (result.answer) {
        case CheckAnswer::Finishable:
            std::snprintf(line, sizeof(line), "finishable in %.1f s", result.route.Seconds());
            return line;
        case CheckAnswer::NotFinishable:
            std::snprintf(line, sizeof(line), "not finishable: stuck at x=%d", result.furthestX);
            // A level that did not load gives "not finishable: stuck at x=0 (no level)".
            return result.reason.empty() ? std::string(line) : std::string(line) + " (" + result.reason + ")";
        case CheckAnswer::Unknown:
            break;
    }
    return "unknown";
}
