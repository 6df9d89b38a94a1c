#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchBackend.h"
#include "actors/Opponent.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "audio/SoundSystem.h"
#include "checker/LevelChecker.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "platform/AudioMixer.h"
#include "platform/KeyMask.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "ui/GameContext.h"
#include "world/World.h"

// The World on the built data disc: loading its largest scene and drawing a constructor frame of it.
namespace {

namespace fs = std::filesystem;

// BW_DISC_DIR, else build/disc under the current folder, else the disc next to this program's build.
fs::path FindDisc() {
    std::vector<fs::path> candidates;
    if (const char* given = std::getenv("BW_DISC_DIR"))
        candidates.emplace_back(given);
    candidates.push_back(fs::current_path() / "build" / "disc");
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    if (!self.empty())
        candidates.push_back(self.parent_path().parent_path() / "disc");
    for (const fs::path& candidate : candidates) {
        if (fs::exists(candidate / "bmp.lib", ignored))
            return fs::absolute(candidate);
    }
    return {};
}

// Threads, open files and resident memory of this process, from /proc.
struct ProcessUse {
    int threads = 0;
    int openFiles = 0;
    double residentMegabytes = 0;
};

int CountEntries(const char* folder) {
    std::error_code ignored;
    int count = 0;
    for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored))
        ++count;
    return count;
}

ProcessUse MeasureProcess() {
    ProcessUse use;
    use.threads = CountEntries("/proc/self/task");
    use.openFiles = CountEntries("/proc/self/fd");
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    use.residentMegabytes =
        static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
    return use;
}

void ReportProcess(benchmark::State& state) {
    const ProcessUse use = MeasureProcess();
    state.counters["threads"] = use.threads;
    state.counters["files"] = use.openFiles;
    state.counters["MB"] = use.residentMegabytes;
}

std::vector<std::string> CatalogueItems(const Config& config, const std::string& catalogue) {
    std::vector<std::string> names;
    const XmlDoc document(catalogue, true, &config);
    for (XmlNode item : document.ElementsByTagName("item"))
        names.push_back(XmlDoc::Attribute(item, "name"));
    return names;
}

// A Config over the disc, made in a scratch folder that holds its cci.ini, and a World with the largest
// scene found in the scene catalogue.
class DiscWorld {
  public:
    DiscWorld() {
        const fs::path disc = FindDisc();
        if (disc.empty())
            return;
        scratch_ = fs::temp_directory_path() / ("bw-world-bench-" + std::to_string(::getpid()));
        fs::create_directories(scratch_);
        previous_ = fs::current_path();
        fs::current_path(scratch_);
        std::ofstream(scratch_ / "cci.ini") << "[Param]\nMoot=" << disc.string() << "/\n";
        config_ = std::make_unique<Config>(backend_);
        if (config_->Cancelled())
            return;
        context_ = std::make_unique<GameContext>(backend_, *config_);
        // Sounds are made as in the game, on a mixer that nothing drives: they stay silent.
        context_->SetSoundSystem(&sounds_);
        world_ = std::make_unique<World>(*context_, display_);
        int widest = -1;
        for (const std::string& scene : CatalogueItems(*config_, "scene/Scenes.xml")) {
            if (world_->Load(scene, true) && world_->GetLevelWidth() > widest) {
                widest = world_->GetLevelWidth();
                largest_ = scene;
            }
        }
    }
    ~DiscWorld() {
        world_.reset();
        context_.reset();
        config_.reset();
        if (!scratch_.empty()) {
            std::error_code ignored;
            fs::current_path(previous_, ignored);
            fs::remove_all(scratch_, ignored);
        }
    }

    bool Ready() const { return world_ != nullptr && !largest_.empty(); }
    World& GetWorld() { return *world_; }
    GameContext& Context() { return *context_; }
    BenchBackend& Backend() { return backend_; }
    const std::string& LargestScene() const { return largest_; }
    Surface& BackBuffer() { return backBuffer_; }
    // A buffer of one pixel: the game's frame without its pixels.
    Surface& Speck() { return speck_; }

    // Places count objects, taking the scene's barriers, opponents, bonuses and mines in turn, spread over
    // the screen's width so that all of them are drawn.
    void PlaceObjects(int count) {
        const std::string id = std::to_string(world_->GetSceneId());
        std::vector<std::string> barriers = CatalogueItems(*config_, "scene/Barriers" + id + ".xml");
        std::vector<std::string> actors = CatalogueItems(*config_, "scene/Opponents" + id + ".xml");
        for (const char* catalogue : {"scene/Bonuses.xml", "scene/mines.xml"}) {
            for (std::string& name : CatalogueItems(*config_, catalogue))
                actors.push_back(std::move(name));
        }
        for (int i = 0; i < count; ++i) {
            world_->SetScroll(i % 8 * 50, 0);
            if (i % 3 == 0 && !barriers.empty()) {
                world_->PlaceBarrier(barriers[i / 3 % barriers.size()]);
            } else if (!actors.empty()) {
                world_->PlaceActor(actors[i % actors.size()], i % 2 == 0);
            }
        }
        world_->SetScroll(200, 0);
    }

    // Places count opponents of the scene's own catalogue over the first screens of the level, where the
    // run starts, so that all of them wake, move and are drawn; or, across the level, evenly over its width.
    int PlaceOpponents(int count, bool acrossLevel = false) {
        const std::string id = std::to_string(world_->GetSceneId());
        const std::vector<std::string> opponents = CatalogueItems(*config_, "scene/Opponents" + id + ".xml");
        if (opponents.empty())
            return 0;
        const int64_t views = std::max(world_->GetLevelWidth() - 800, 0);
        for (int i = 0; i < count; ++i) {
            world_->SetScroll(acrossLevel ? static_cast<int>(i * views / count) : i % 16 * 40, 0);
            world_->PlaceActor(opponents[i % opponents.size()], i % 2 == 0);
        }
        world_->SetScroll(0, 0);
        return count;
    }

    // Places barriers and opponents of the scene's catalogues evenly along the whole level, each in the
    // middle of its own view, as a builder spreads them over a level.
    void SpreadOverLevel(int barrierCount, int opponentCount) {
        const std::string id = std::to_string(world_->GetSceneId());
        const std::vector<std::string> barriers = CatalogueItems(*config_, "scene/Barriers" + id + ".xml");
        const std::vector<std::string> opponents = CatalogueItems(*config_, "scene/Opponents" + id + ".xml");
        // The start and the finish stay clear: the views run from one screen in to one screen short.
        const int span = world_->GetLevelWidth() - 2 * 800;
        const int count = barrierCount + opponentCount;
        for (int i = 0; i < count; ++i) {
            world_->SetScroll(400 + span * (i + 1) / (count + 1), 0);
            const bool barrier = i % 5 < 3 && i / 5 * 3 + i % 5 < barrierCount;
            if (barrier && !barriers.empty())
                world_->PlaceBarrier(barriers[static_cast<size_t>(i) % barriers.size()]);
            else if (!opponents.empty())
                world_->PlaceActor(opponents[static_cast<size_t>(i) % opponents.size()], i % 2 == 0);
        }
        world_->SetScroll(0, 0);
    }

  private:
    BenchBackend backend_;
    Display display_{backend_};
    Surface backBuffer_{display_, 800, 600};
    Surface speck_{display_, 1, 1};
    fs::path scratch_;
    fs::path previous_;
    platform::AudioMixer mixer_{22050};
    SoundSystem sounds_{&mixer_};
    std::unique_ptr<Config> config_;
    std::unique_ptr<GameContext> context_;
    std::unique_ptr<World> world_;
    std::string largest_;
};

void LoadLargestScene(benchmark::State& state) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    for (auto _ : state) {
        const bool loaded = disc.GetWorld().Load(disc.LargestScene(), true);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetLabel(disc.LargestScene() + ", width " + std::to_string(disc.GetWorld().GetLevelWidth()));
}
BENCHMARK(LoadLargestScene)->Unit(benchmark::kMillisecond);

void DrawConstructorFrame(benchmark::State& state) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    disc.PlaceObjects(static_cast<int>(state.range(0)));
    const Rect screen{0, 0, 800, 600};
    for (auto _ : state) {
        world.Draw(disc.BackBuffer(), screen);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(state.range(0)) + " objects placed, " +
                   std::to_string(world.Actors().size()) + " actors in all");
}
BENCHMARK(DrawConstructorFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// One tick of a run and its frame: the Hero, every opponent's update and contacts, the layers, the actors
// and the HUD. The clock advances by a 70 ms tick each time, so animations move on.
void PlayTickAndFrame(benchmark::State& state, bool acrossLevel) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    if (disc.PlaceOpponents(static_cast<int>(state.range(0)), acrossLevel) == 0) {
        state.SkipWithError("the scene has no opponents catalogue");
        return;
    }
    world.StartPlay("");
    const Rect screen{0, 0, 800, 600};
    for (auto _ : state) {
        disc.Backend().Sleep(70);
        world.Update(0);
        world.Draw(disc.BackBuffer(), screen);
        benchmark::ClobberMemory();
    }
    int active = 0;
    for (const auto& actor : world.Actors())
        active += actor->IsActive() ? 1 : 0;
    state.SetComplexityN(state.range(0));
    state.SetLabel(std::to_string(active) + " active actors of " + std::to_string(world.Actors().size()));
    ReportProcess(state);
    world.StopPlay();
}
// All of them on the first screens, where the run starts...
void PlayTickAndFrame(benchmark::State& state) {
    PlayTickAndFrame(state, false);
}
// ...and spread over the whole level, as a big level would hold them.
void PlayTickAndFrameAcrossLevel(benchmark::State& state) {
    PlayTickAndFrame(state, true);
}
BENCHMARK(PlayTickAndFrame)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(PlayTickAndFrameAcrossLevel)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Loading a level of 5000 opponents saved from the widest scene, against loading the scene's own level.
void LoadLevel(benchmark::State& state) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    disc.PlaceOpponents(static_cast<int>(state.range(0)));
    const std::string saved = (fs::current_path() / "crowd.cci").string();
    if (!world.Save(saved)) {
        state.SkipWithError("the level could not be saved");
        return;
    }
    for (auto _ : state) {
        const bool loaded = world.Load(saved, false);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetLabel(std::to_string(world.Actors().size()) + " actors");
    ReportProcess(state);
}
BENCHMARK(LoadLevel)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loading a level written straight into the widest scene's document: count objects, three opponents of the
// scene's catalogue to one barrier, spread evenly over the level's width (20,000 is the most a level may
// hold).
void LoadWrittenLevel(benchmark::State& state) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    const std::string id = std::to_string(world.GetSceneId());
    const Config& config = disc.Context().GetConfig();
    const std::vector<std::string> opponents = CatalogueItems(config, "scene/Opponents" + id + ".xml");
    const std::vector<std::string> barriers = CatalogueItems(config, "scene/Barriers" + id + ".xml");
    XmlDoc document(disc.LargestScene(), true, &config);
    XmlNode opponentList = document.Root().child("opponents");
    XmlNode barrierList = document.Root().child("barriers");
    if (opponents.empty() || barriers.empty() || !opponentList || !barrierList) {
        state.SkipWithError("the scene has no catalogues or containers");
        return;
    }
    // The scene's own objects (its markers) count towards the level's.
    const int64_t count =
        state.range(0) - static_cast<int64_t>(document.ElementsByTagName("opponent").size() +
                                              document.ElementsByTagName("barrier").size());
    const int64_t width = std::max(world.GetLevelWidth() - 100, 1);
    for (int64_t i = 0; i < count; ++i) {
        const bool barrier = i % 4 == 3;
        XmlNode element =
            XmlDoc::AppendElement(barrier ? barrierList : opponentList, barrier ? "barrier" : "opponent");
        const std::vector<std::string>& names = barrier ? barriers : opponents;
        XmlDoc::SetAttribute(element, "src", names[static_cast<size_t>(i) % names.size()]);
        XmlDoc::SetAttribute(element, "x", std::to_string(i * width / std::max<int64_t>(count, 1)));
        XmlDoc::SetAttribute(element, "y", barrier ? "100" : "300");
        XmlDoc::SetAttribute(element, "direction", std::to_string(i % 2));
    }
    const std::string path = (fs::current_path() / "written.cci").string();
    if (!document.Save(path)) {
        state.SkipWithError("the level could not be written");
        return;
    }
    for (auto _ : state) {
        const bool loaded = world.Load(path, false);
        benchmark::DoNotOptimize(loaded);
    }
    size_t placedBarriers = 0;
    for (const auto& element : world.GetWorkLayer()->Elements())
        placedBarriers += element && !element->Name().empty() ? 1 : 0;
    state.SetLabel(std::to_string(world.Actors().size()) + " actors, " + std::to_string(placedBarriers) +
                   " named elements");
    ReportProcess(state);
}
BENCHMARK(LoadWrittenLevel)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ticks of one run measured per benchmark iteration; each iteration starts the run anew (untimed), so the
// Hero is always running through the level, never standing at a finish that ended the run.
constexpr int kTicksPerRun = 200;

enum class TickKind { GameUpdate, GameUnseenFrame, GameFrame, Checker };

// The level checker's tick (update, one-second step and the contacts drawing would find) side by side with
// the game's own tick at the checker's 16 ms tick: its update alone, its update with the frame drawn into a
// single pixel (every step of drawing but the pixels), and with the whole frame drawn.
void RunTicks(benchmark::State& state, TickKind kind) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    if (disc.PlaceOpponents(20) == 0) {
        state.SkipWithError("the scene has no opponents catalogue");
        return;
    }
    const Rect screen{0, 0, 800, 600};
    int playing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.StopPlay();
        world.StartPlay("");
        state.ResumeTiming();
        for (int tick = 0; tick < kTicksPerRun; ++tick) {
            disc.Backend().Sleep(kCheckTickMs);
            const uint32_t keys = keymask::kRight | (tick / 50 % 2 ? keymask::kShift : 0);
            if (kind == TickKind::Checker) {
                world.PlayTick(keys);
            } else {
                world.Update(keys);
                if (kind == TickKind::GameFrame)
                    world.Draw(disc.BackBuffer(), screen);
                else if (kind == TickKind::GameUnseenFrame)
                    world.Draw(disc.Speck(), Rect{0, 0, 1, 1});
            }
        }
        playing += world.IsPlaying() ? 1 : 0;
        benchmark::ClobberMemory();
    }
    world.StopPlay();
    // Seconds per tick, shown with its prefix.
    state.counters["tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTicksPerRun,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(playing) + " of " + std::to_string(state.iterations()) +
                   " runs still going at their end");
}
void GameUpdateTick(benchmark::State& state) {
    RunTicks(state, TickKind::GameUpdate);
}
void GameUnseenFrameTick(benchmark::State& state) {
    RunTicks(state, TickKind::GameUnseenFrame);
}
void GameFrameTick(benchmark::State& state) {
    RunTicks(state, TickKind::GameFrame);
}
void CheckerTick(benchmark::State& state) {
    RunTicks(state, TickKind::Checker);
}
BENCHMARK(GameUpdateTick)->Unit(benchmark::kMillisecond);
BENCHMARK(GameUnseenFrameTick)->Unit(benchmark::kMillisecond);
BENCHMARK(GameFrameTick)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckerTick)->Unit(benchmark::kMillisecond);

// A whole check of the widest scene with 30 barriers and 20 opponents spread along it, saved as a level:
// with records of the run at each place (1), beside playing every place from the start (0). With the
// finish hung out of reach, the search tries a fixed number of places and gives up.
void CheckBusy(benchmark::State& state, bool finishInTheAir) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    disc.SpreadOverLevel(30, 20);
    for (const auto& actor : world.Actors()) {
        if (finishInTheAir && actor->Kind() == Opponent::kFinish)
            actor->SetPosition(actor->X(), 600);
    }
    const std::string path = (fs::current_path() / "busy.cci").string();
    if (!world.Save(path)) {
        state.SkipWithError("the level could not be saved");
        return;
    }
    const CheckBudget budget{60.0, finishInTheAir ? size_t{1000} : size_t{100000}, state.range(0) != 0};
    CheckResult result;
    for (auto _ : state)
        result = CheckLevel(disc.Context(), path, false, budget);
    state.SetLabel(DescribeResult(result) + ", " + std::to_string(result.states) + " places, " +
                   std::to_string(world.Actors().size()) + " actors");
}
void CheckBusyLevel(benchmark::State& state) {
    CheckBusy(state, false);
}
void CheckBusyLevelFinishInTheAir(benchmark::State& state) {
    CheckBusy(state, true);
}
BENCHMARK(CheckBusyLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CheckBusyLevelFinishInTheAir)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
