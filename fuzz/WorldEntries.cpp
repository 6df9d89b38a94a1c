// Targets for levels and what lives in them: scene files, saved games, and the barrier, actor, hero and mine
// descriptions, each built into a World, edited, played and saved again.

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/Entries.h"
#include "fuzz/Sandbox.h"
#include "platform/Files.h"
#include "platform/KeyMask.h"
#include "screens/SavedGameName.h"
#include "world/World.h"

namespace fuzzing {
namespace {

// Long enough to walk into what was placed; drawing costs most of a run, so it is done twice.
constexpr int kPlayTicks = 60;
constexpr uint32_t kTickMs = 16;
// What a save may write: a small multiple of what was loaded, plus the placed objects' own lines.
constexpr uintmax_t kSaveGrowth = 8;
constexpr uintmax_t kSaveAllowance = 64 * 1024;

// Drags across the middle of the screen, where placed objects appear.
void EditLevel(World& world) {
    world.OnLButtonDown(Point{400, 300});
    for (int x = 400; x <= 560; x += 40)
        world.OnMouseMove(Point{x, 280});
    world.OnLButtonUp(Point{560, 280});
    world.OnLButtonDown(Point{-3, 700});
    world.OnLButtonUp(Point{900, -40});
}

// A run: walking right, jumping, running back, as a player would.
void PlayLevel(World& world, Session& session) {
    QuietBackend& backend = Sandbox::Get().Backend();
    const Rect screen{0, 0, 800, 600};
    world.StartPlay("");
    for (int tick = 0; tick < kPlayTicks; ++tick) {
        backend.now += kTickMs;
        uint32_t keys = tick < kPlayTicks / 2 ? keymask::kRight : keymask::kLeft | keymask::kShift;
        if (tick % 20 == 0)
            keys |= keymask::kSpace | keymask::kUp;
        world.Update(keys);
        if (tick == kPlayTicks / 2)
            world.Draw(session.GetSurface(), screen);
    }
    world.StopPlay();
    world.Draw(session.GetSurface(), screen);
}

// Saves into the games folder; the size written, or 0 when nothing was.
uintmax_t SaveLevel(World& world) {
    const std::string games = world.Context().GetConfig().GamesFolder();
    platform::MakeDirectory(games);
    if (!world.Save(games + "out.cci"))
        return 0;
    std::error_code error;
    const uintmax_t written =
        std::filesystem::file_size(Sandbox::Get().RunFolder() / "GAMES" / "out.cci", error);
    return error ? 0 : written;
}

void RequireSmallSave(uintmax_t written, size_t loaded) {
    Require(written <= kSaveGrowth * loaded + kSaveAllowance,
            "a save writes a small multiple of what was loaded");
}

// Loads the fuzz level, lets place put the input's object in it, then edits, plays and saves.
template <typename Place>
void RunInLevel(const char* entryName, const uint8_t* data, size_t size, Place place) {
    Session session(Session::Archive::Scripts, {entryName, data, size});
    World world(session.Context(), session.GetDisplay());
    if (!world.Load(kLevelName, true))
        return;
    place(world);
    EditLevel(world);
    PlayLevel(world, session);
    SaveLevel(world);
}

}  // namespace

void RunScene(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Scripts, {"scene/fuzz.xml", data, size});
    World world(session.Context(), session.GetDisplay());
    if (!world.Load("scene/fuzz.xml", true))
        return;
    world.PlaceActor("objects/bik.xml", false);
    world.PlaceBarrier("barriers/meadow_box.xml");
    EditLevel(world);
    PlayLevel(world, session);
    RequireSmallSave(SaveLevel(world), size);
}

void RunSavedGame(const uint8_t* data, size_t size) {
    Session session;
    platform::MakeDirectory(session.GetConfig().GamesFolder());
    {
        std::ofstream out(Sandbox::Get().RunFolder() / "GAMES" / "fuzz.cci",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The game's own order: a saved game is checked before the level is replaced.
    const std::string path = session.GetConfig().GamesFolder() + "fuzz.cci";
    if (!SavedGameReadable(path))
        return;
    World world(session.Context(), session.GetDisplay());
    if (!world.Load(path, false))
        return;
    EditLevel(world);
    PlayLevel(world, session);
    RequireSmallSave(SaveLevel(world), size);
}

void RunBarrier(const uint8_t* data, size_t size) {
    RunInLevel("fuzz/barrier.xml", data, size, [](World& world) {
        world.PlaceBarrier("fuzz/barrier.xml");
        world.PlaceBarrier("fuzz/barrier.xml");
        world.SettleBarriers();
    });
}

void RunActor(const uint8_t* data, size_t size) {
    RunInLevel("fuzz/actor.xml", data, size, [](World& world) {
        world.PlaceActor("fuzz/actor.xml", false);
        world.PlaceActor("fuzz/actor.xml", true);
    });
}

void RunMine(const uint8_t* data, size_t size) {
    // Placed where the Hero starts, so that the run steps on it.
    RunInLevel("fuzz/mine.xml", data, size, [](World& world) { world.PlaceActor("fuzz/mine.xml", false); });
}

void RunHero(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Scripts, {"fuzz/hero.xml", data, size});
    World world(session.Context(), session.GetDisplay());
    if (!world.Load(kLevelName, true))
        return;
    world.StartPlay("fuzz/hero.xml");
    world.StopPlay();
    world.PlaceActor("objects/bik.xml", false);
    PlayLevel(world, session);
    SaveLevel(world);
}

}  // namespace fuzzing
