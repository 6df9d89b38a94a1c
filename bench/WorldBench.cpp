#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchBackend.h"
#include "actors/Opponent.h"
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
    // run starts, so that all of them wake, move and are drawn.
    int PlaceOpponents(int count) {
        const std::string id = std::to_string(world_->GetSceneId());
        const std::vector<std::string> opponents = CatalogueItems(*config_, "scene/Opponents" + id + ".xml");
        if (opponents.empty())
            return 0;
        for (int i = 0; i < count; ++i) {
            world_->SetScroll(i % 16 * 40, 0);
            world_->PlaceActor(opponents[i % opponents.size()], i % 2 == 0);
        }
        world_->SetScroll(0, 0);
        return count;
    }

  private:
    BenchBackend backend_;
    Display display_{backend_};
    Surface backBuffer_{display_, 800, 600};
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
void PlayTickAndFrame(benchmark::State& state) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    if (disc.PlaceOpponents(static_cast<int>(state.range(0))) == 0) {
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
BENCHMARK(PlayTickAndFrame)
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

// The level checker's tick (update, one-second step and the contacts drawing would find) side by side with
// the game's own update of the same run without drawing, at the checker's 16 ms tick.
void RunTick(benchmark::State& state, bool checkerTick) {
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
    world.StartPlay("");
    for (auto _ : state) {
        disc.Backend().Sleep(kCheckTickMs);
        if (checkerTick)
            world.PlayTick(keymask::kRight);
        else
            world.Update(keymask::kRight);
        benchmark::ClobberMemory();
    }
    world.StopPlay();
}
void GameUpdateTick(benchmark::State& state) {
    RunTick(state, false);
}
void CheckerTick(benchmark::State& state) {
    RunTick(state, true);
}
BENCHMARK(GameUpdateTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckerTick)->Unit(benchmark::kMicrosecond);

// A whole check of the widest scene with 30 barriers and 20 opponents, saved as a level.
void CheckBusyLevel(benchmark::State& state) {
    DiscWorld disc;
    if (!disc.Ready()) {
        state.SkipWithError("no data disc found (set BW_DISC_DIR or build the disc target)");
        return;
    }
    World& world = disc.GetWorld();
    world.Load(disc.LargestScene(), true);
    disc.PlaceObjects(45);  // every third a barrier: 15 barriers and 30 objects...
    disc.PlaceObjects(45);  // ...twice
    const std::string path = (fs::current_path() / "busy.cci").string();
    if (!world.Save(path)) {
        state.SkipWithError("the level could not be saved");
        return;
    }
    CheckResult result;
    for (auto _ : state)
        result = CheckLevel(disc.Context(), path, false, CheckBudget{5.0, 100000});
    state.SetLabel(DescribeResult(result) + ", " + std::to_string(result.states) + " places");
}
BENCHMARK(CheckBusyLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
