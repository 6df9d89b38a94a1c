/*
 * Tests the World outside a run: loading and saving levels, placing, dropping, dragging and
 * deleting objects, undo and autosave, scrolling, drawing and the HUD pictures. Most tests write a
 * level with AddLevel, load it with LoadLevel and then call the World as the level editor would,
 * with screen points for the mouse. Scene heights grow upwards and screen rows downwards, so
 * height 100 is row 500 on the 600-row screen, and scene x is screen x plus the scroll. A load
 * replaces the scene and its objects, so pointers to actors and barriers have to be looked up
 * again after it.
 */
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "actors/Opponent.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "graphics/Bitmap.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "world/HudImages.h"
#include "world/LoadingScreen.h"
#include "world/WorldEvents.h"
#include "world/WorldFixture.h"

namespace {

using worldfix::BarrierXml;
using worldfix::LevelXml;
using worldfix::OpponentXml;
using worldfix::WorldTest;

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every element of the tag as "attr=value;..." in attribute order, sorted.
std::vector<std::string> Elements(const XmlDoc& document, const std::string& tag) {
    std::vector<std::string> found;
    for (XmlNode node : document.ElementsByTagName(tag)) {
        std::string text;
        for (pugi::xml_attribute attribute : node.attributes())
            text += std::string(attribute.name()) + "=" + attribute.value() + ";";
        found.push_back(text);
    }
    // Sorted, the lists of two documents compare equal when they hold the same elements in
    // whatever order; repeated elements still count.
    std::sort(found.begin(), found.end());
    return found;
}

// Arrays compare edge by edge and print their numbers when a test fails.
std::array<int, 4> Edges(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The names come in list order, front first, which the ordering tests rely on.
std::vector<std::string> ActorNames(const World& world) {
    std::vector<std::string> names;
    for (const auto& actor : world.Actors())
        names.push_back(actor->Name());
    return names;
}

TEST_F(WorldTest, LoadBuildsTheLevelWithKindsFromTheDescriptions) {
    // The types given to the two barriers here are the reverse of their descriptions: box.xml
    // names no type and is solid, plank.xml has type 2 and can be walked on. The checks below can
    // therefore tell which of the two was used.
    AddLevel("level.xml",
             LevelXml(OpponentXml("walker.xml", 500, 100) + OpponentXml("helper.xml", 600, 100) +
                          OpponentXml("boom.xml", 700, 100) + OpponentXml("flyer.xml", 800, 280, 7),
                      BarrierXml("box.xml", 900, 100, 2) + BarrierXml("plank.xml", 1000, 100, 1)));
    world->SetGameName("saved");
    ASSERT_TRUE(LoadLevel("level.xml"));
    EXPECT_EQ(world->GetGameName(), platform::Utf8ToCp1251("ИМЯ"));
    EXPECT_EQ(world->GetSceneId(), 4);
    EXPECT_EQ(world->GetLevelWidth(), 2400);
    ASSERT_NE(world->GetWorkLayer(), nullptr);
    EXPECT_EQ(world->GetHero()->GetLayer(), world->GetWorkLayer());

    // Helpers and explosions are never part of a level.
    EXPECT_EQ(ActorNames(*world), (std::vector<std::string>{"flyer", "walker"}));
    EXPECT_EQ(FindActor("walker")->Kind(), Opponent::kMoving);
    const Opponent* flyer = FindActor("flyer");
    EXPECT_EQ(flyer->Kind(), Opponent::kFly);
    EXPECT_EQ(flyer->Dir(), 7);
    EXPECT_TRUE(flyer->Facing());
    EXPECT_EQ(flyer->Y(), 280);  // loading does not settle

    // The kind of a barrier is its description's, whatever the level says.
    const std::vector<Sprite*> barriers = Barriers();
    ASSERT_EQ(barriers.size(), 2u);
    EXPECT_EQ(barriers[0]->Name(), "plank.xml");
    EXPECT_EQ(barriers[0]->Kind(), Sprite::kWalkOn);
    EXPECT_EQ(barriers[1]->Name(), "box.xml");
    EXPECT_EQ(barriers[1]->Kind(), Sprite::kSolid);
    // The box is 40 by 40 with its lower left corner at 900, 100, so it spans rows 460 to 500.
    EXPECT_EQ(Edges(barriers[1]->ScreenRect()), Edges((Rect{900, 460, 940, 500})));
}

TEST_F(WorldTest, ADocumentThatDoesNotLoadLeavesNoScene) {
    AddLevel("good.xml", LevelXml("", BarrierXml("box.xml", 900, 100)));
    // A good level is loaded first so that the failures have something to clear: scene, id, width
    // and actors must all be gone after them.
    ASSERT_TRUE(LoadLevel("good.xml"));
    AddLevel("broken.xml", "<boot><layer></boot>");
    // One document is malformed, one does not exist, and the last name reaches an existing level
    // but by way of a parent folder.
    for (const char* name : {"scene/broken.xml", "scene/absent.xml", "../scene/good.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(world->Load(name, true));
        EXPECT_EQ(world->GetScene(), nullptr);
        EXPECT_EQ(world->GetSceneId(), 0);
        EXPECT_EQ(world->GetLevelWidth(), 0);
        EXPECT_TRUE(world->Actors().empty());
    }
    EXPECT_TRUE(disc.backend.messages.empty());
    EXPECT_FALSE(disc.backend.QuitRequested());
}

TEST_F(WorldTest, NamesOutsideTheDiscAndMissingFilesAreSkipped) {
    disc.AddXml("nobitmap.xml", "<boot><image dib='absent.bmp'/></boot>");
    // Parent folders, an absolute path, a drive letter and backslashes are all tried, and each
    // name is used for an opponent and a barrier. One bad name must cost just its own element, not
    // the level.
    const char* refused[] = {"../walker.xml",         "/tmp/walker.xml", "C:walker.xml",
                             "scene\\..\\walker.xml", "absent.xml",      "",
                             "nobitmap.xml"};
    std::string opponents = OpponentXml("walker.xml", 500, 100);
    std::string barriers = BarrierXml("box.xml", 900, 100);
    for (const char* name : refused) {
        opponents += OpponentXml(name, 600, 100);
        barriers += BarrierXml(name, 700, 100);
    }
    AddLevel("level.xml", LevelXml(opponents, barriers));
    ASSERT_TRUE(LoadLevel("level.xml"));
    EXPECT_EQ(ActorNames(*world), (std::vector<std::string>{"walker"}));
    ASSERT_EQ(Barriers().size(), 1u);
    EXPECT_EQ(Barriers()[0]->Name(), "box.xml");
    // The disc is there: nothing asks for it.
    EXPECT_TRUE(disc.backend.messages.empty());
    EXPECT_FALSE(disc.backend.QuitRequested());
}

TEST_F(WorldTest, NewActorsGoIntoTheListByDepthAndKind) {
    struct Case {
        std::vector<const char*> files;
        std::vector<std::string> order;
    };
    // The order reads front to back. Objects of one kind stack newest first, so a then b gives b,
    // a. The front actor with depth 1 goes before them all. A suspended one added to a and b goes
    // to the back, yet one that came first keeps its place before a. A walker added to c, b, a
    // comes second, behind c.
    const Case cases[] = {
        {{"a.xml", "b.xml"}, {"b", "a"}},
        {{"a.xml", "b.xml", "susp.xml", "c.xml", "front.xml"}, {"front", "c", "b", "a", "susp"}},
        {{"susp.xml", "a.xml"}, {"susp", "a"}},
        {{"a.xml", "b.xml", "c.xml"}, {"c", "b", "a"}},
        {{"a.xml", "b.xml", "c.xml", "walker.xml"}, {"c", "walker", "b", "a"}},
    };
    for (const Case& c : cases) {
        std::string opponents;
        for (const char* file : c.files)
            opponents += OpponentXml(file, 500, 100);
        AddLevel("order.xml", LevelXml(opponents, ""));
        ASSERT_TRUE(LoadLevel("order.xml"));
        EXPECT_EQ(ActorNames(*world), c.order) << opponents;
    }
    // Placing follows the same rule.
    world->PlaceActor("front.xml", false);
    EXPECT_EQ(ActorNames(*world).front(), "front");
}

TEST_F(WorldTest, SaveThenLoadReproducesThePlacementsAndKeepsTheRest) {
    // The helper is not loaded and so must not be saved. The mine's direction 3 comes back as 1,
    // since a save writes just whether it is turned, and the box's type 2 comes back as 1, the
    // kind its description gives it.
    AddLevel("level.xml", LevelXml(OpponentXml("walker.xml", 500, 100, 1) + OpponentXml("helper.xml", 1, 2) +
                                       OpponentXml("mine.xml", 640, 120, 3),
                                   BarrierXml("box.xml", 900, 100, 2) + BarrierXml("tall.xml", 300, 100)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    // The folder is made first because Save fails where the folder is missing.
    std::filesystem::create_directories(disc.Dir().File("GAMES"));
    const std::string path = disc.Dir().File("GAMES/first.cci");
    ASSERT_TRUE(world->Save(path));

    const XmlDoc saved(path, false, nullptr);
    ASSERT_TRUE(saved.IsLoaded());
    EXPECT_EQ(Elements(saved, "opponent"),
              (std::vector<std::string>{"src=mine.xml;x=640;y=120;direction=1;",
                                        "src=walker.xml;x=500;y=100;direction=1;"}));
    // The barrier's type is the kind it was loaded with.
    EXPECT_EQ(Elements(saved, "barrier"), (std::vector<std::string>{"src=box.xml;x=900;y=100;type=1;",
                                                                    "src=tall.xml;x=300;y=100;type=1;"}));
    // The comment and the extra element mean nothing to the World, yet they stay in the document
    // it saves.
    EXPECT_EQ(XmlDoc::NodeName(saved.FirstChildOfRoot()), "#comment");
    EXPECT_EQ(XmlDoc::Attribute(saved.SelectFromRoot("extra"), "keep"), "yes");
    EXPECT_TRUE(saved.SelectFromRoot("extra/inner"));
    EXPECT_EQ(XmlDoc::ListLength(saved.ElementsByTagName("layer")), 2);

    // A second cycle through the saved file writes the same placements again, the barriers in the same
    // drawing order.
    ASSERT_TRUE(world->Load(path, false));
    EXPECT_EQ(ActorNames(*world).size(), 2u);
    const std::string second = disc.Dir().File("GAMES/second.cci");
    ASSERT_TRUE(world->Save(second));
    const XmlDoc again(second, false, nullptr);
    EXPECT_EQ(Elements(again, "opponent"), Elements(saved, "opponent"));
    // Unlike Elements, this keeps the document's order, because the order of the barriers is also
    // the order they are drawn in.
    const auto barriers = [](const XmlDoc& document) {
        std::vector<std::string> names;
        for (XmlNode node : document.ElementsByTagName("barrier"))
            names.push_back(XmlDoc::Attribute(node, "src"));
        return names;
    };
    EXPECT_EQ(barriers(again), barriers(saved));
    EXPECT_EQ(barriers(saved), (std::vector<std::string>{"box.xml", "tall.xml"}));
}

TEST_F(WorldTest, ASaveDropsTheNamesRefusedAtLoad) {
    std::string text = LevelXml("", "");
    const std::string layer =
        "<layer name='front' DepthPercent='100'>"
        "<image dib='../../secret.bmp'/><image dib='man.bmp' OffLeft='5'/>"
        "<anm src='/etc/movie.anm'/><anm src='C:movie.anm'/>"
        "<image dib='../outer.bmp'><image dib='../inner.bmp'/></image></layer>"
        "<sound wave='..\\..\\music.wav' loop='1'/>";
    // The elements go in just before the opponents, which puts them at the top level of the
    // document beside the other layers.
    text.insert(text.find("<opponents>"), layer);
    AddLevel("level.xml", text);
    // The error output is captured around the load alone, where the refusals are reported.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadLevel("level.xml"));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("refused bitmap file name \"../../secret.bmp\""), std::string::npos) << errors;
    std::filesystem::create_directories(disc.Dir().File("GAMES"));
    const std::string path = disc.Dir().File("GAMES/resaved.cci");
    ASSERT_TRUE(world->Save(path));

    const XmlDoc saved(path, false, nullptr);
    std::vector<std::string> images;
    for (XmlNode image : saved.ElementsByTagName("image"))
        images.push_back(XmlDoc::Attribute(image, "dib"));
    EXPECT_EQ(images, std::vector<std::string>{"man.bmp"});
    EXPECT_EQ(XmlDoc::ListLength(saved.ElementsByTagName("anm")), 0);
    ASSERT_EQ(XmlDoc::ListLength(saved.ElementsByTagName("sound")), 1) << "the music element stays, silent";
    // The sound element keeps its place and its loop attribute; just the refused file name is
    // emptied.
    EXPECT_EQ(XmlDoc::Attribute(saved.ElementsByTagName("sound")[0], "wave"), "");
    EXPECT_EQ(XmlDoc::Attribute(saved.ElementsByTagName("sound")[0], "loop"), "1");
}

TEST_F(WorldTest, LevelsOfMoreThanTwentyThousandObjectsAreRefusedWithAMessage) {
    struct Case {
        int opponents;
        int barriers;
        bool loads;
    };
    // The limit is on opponents and barriers together: 10000 and 10000 load, and one more barrier
    // is refused.
    for (const Case c :
         {Case{5000, 0, true}, Case{10000, 10000, true}, Case{20001, 0, false}, Case{10000, 10001, false}}) {
        SCOPED_TRACE(c.opponents + c.barriers);
        std::string opponents, barriers;
        for (int i = 0; i < c.opponents; ++i)
            opponents += "<opponent/>";
        for (int i = 0; i < c.barriers; ++i)
            barriers += "<barrier/>";
        AddLevel("big.xml", LevelXml(opponents, barriers));
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadLevel("big.xml"), c.loads);
        const std::string errors = testing::internal::GetCapturedStderr();
        // The message and the missing scene must both go with a refusal, and neither with a level
        // that loads.
        EXPECT_EQ(errors.find("refused: it holds more than 20000 objects") != std::string::npos, !c.loads)
            << errors.substr(0, 200);
        EXPECT_EQ(world->GetScene() != nullptr, c.loads);
    }
}

// A level of many objects: the World tells how far building it has come, from 0 before the first object to
// all of them, and the loading screen shows it only when the load keeps the player waiting.
TEST_F(WorldTest, ALongLoadShowsHowFarItHasCome) {
    std::string opponents;
    std::string barriers;
    // 600 opponents and 40 barriers make the total of 640 that each report carries.
    for (int i = 0; i < 600; ++i)
        opponents += OpponentXml(i % 2 ? "walker.xml" : "mine.xml", 100 + i * 3, 100);
    for (int i = 0; i < 40; ++i)
        barriers += BarrierXml("box.xml", 200 + i * 50, 100);
    AddLevel("crowd.xml", LevelXml(opponents, barriers));
    std::vector<std::pair<int64_t, int64_t>> told;
    // The watcher writes to a local vector, while the World belongs to the fixture and lives
    // longer, so it must not be called after this test's body ends.
    world->SetLoadWatcher([&told](int64_t done, int64_t total) { told.emplace_back(done, total); });
    ASSERT_TRUE(LoadLevel("crowd.xml"));
    ASSERT_GE(told.size(), 6u);
    EXPECT_EQ(told.front(), std::make_pair(int64_t{0}, int64_t{640}));
    EXPECT_EQ(told.back(), std::make_pair(int64_t{640}, int64_t{640}));
    // The count grows from one report to the next, so no step is reported twice, and the total is
    // known from the first report on.
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_GT(told[i].first, told[i - 1].first);
        EXPECT_EQ(told[i].second, 640);
    }

    struct Case {
        const char* what;
        uint32_t msPerLook;
        bool shown;
    };
    for (const Case c : {Case{"quick", 1, false}, Case{"slow", 150, true}}) {
        SCOPED_TRACE(c.what);
        uint32_t now = 0;
        // Each look at this clock moves it on, by 1 ms or by 150 ms, so the test decides how long
        // a load seems to take without waiting. The frames shown then depend on how often the load
        // looks, not on the machine.
        LoadingScreen loading(*world, screen.surface, [&now, &c] { return now += c.msPerLook; });
        const int framesBefore = screen.backend.framesShown;
        ASSERT_TRUE(LoadLevel("crowd.xml"));
        EXPECT_EQ(world->Actors().size(), 600u);
        EXPECT_EQ(loading.FramesShown() > 0, c.shown);
        // The backend must have presented exactly the frames that the loading screen counts as its
        // own.
        EXPECT_EQ(screen.backend.framesShown - framesBefore, loading.FramesShown());
        if (!c.shown)
            continue;
        // Not on every object: a few times a second of the load's clock. The last frame shows it all done.
        EXPECT_LT(loading.FramesShown(), 6);
        const std::vector<uint16_t> shown = screen.backend.frame;
        ASSERT_EQ(shown.size(), 800u * 600u);
        // The expected picture is drawn on a second screen with all 640 done. Comparing every
        // seventh row and eleventh column of the area around the middle is enough to tell the
        // bar's state without checking every pixel.
        fixtures::Screen expected;
        world->DrawLoadProgress(expected.surface, 640, 640);
        for (int y = 245; y < 355; y += 7) {
            for (int x = 290; x < 510; x += 11)
                ASSERT_EQ(shown[y * 800 + x], expected.At(x, y)) << x << ", " << y;
        }
    }
    // Gone, it no longer watches.
    EXPECT_TRUE(LoadLevel("crowd.xml"));
}

TEST_F(WorldTest, SaveIsRefusedWithoutSceneOrContainers) {
    const std::string path = disc.Dir().File("refused.cci");
    EXPECT_FALSE(world->Save(path));  // no level loaded
    struct Case {
        bool opponents;
        bool barriers;
    };
    // A level can load without the containers, but a save has nowhere to write its objects then,
    // and one missing container is enough to refuse.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        AddLevel("bare.xml", LevelXml("", "", c.opponents, c.barriers));
        ASSERT_TRUE(LoadLevel("bare.xml"));
        // With a barrier placed there is something to lose, so a save that reported success
        // without writing it would be noticed.
        world->PlaceBarrier("box.xml");
        EXPECT_FALSE(world->Save(path)) << c.opponents << c.barriers;
        // The refusal has to come before the file is created, so no partial save is left behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(WorldTest, AFailedWriteLeavesTheSavedGameAlone) {
    AddLevel("level.xml", LevelXml(OpponentXml("walker.xml", 500, 100), ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    const std::string path = disc.Dir().File("GAMES/kept.cci");
    // Writing inside/old makes kept.cci a folder that is not empty, so no file can take its name.
    disc.Dir().Write("GAMES/kept.cci/inside", "old");  // a folder stands where the file would go
    EXPECT_FALSE(world->Save(path));
    EXPECT_EQ(ReadText(disc.Dir().File("GAMES/kept.cci/inside")), "old");
    // A missing folder is a plain failure too: Save does not create it.
    EXPECT_FALSE(world->Save(disc.Dir().File("no/such/folder/x.cci")));
}

// Every edit is a step: undo and redo give back the level exactly as it was saved at that step, a drag is
// one step, and the level counts as changed exactly when it differs from what was saved.
TEST_F(WorldTest, UndoAndRedoGiveBackEachStepAndTrackTheSavedState) {
    AddLevel("level.xml", LevelXml("", ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    EXPECT_FALSE(world->CanUndo());
    EXPECT_FALSE(world->IsModified());
    // The snapshots are numbered by step: 0 as loaded, 1 with the bonus, 2 with the box as well, 3
    // after the drag.
    std::vector<std::string> steps{world->Snapshot()};
    world->PlaceActor("bonus.xml", false);
    steps.push_back(world->Snapshot());
    world->PlaceBarrier("box.xml");
    steps.push_back(world->Snapshot());
    Opponent& bonus = *FindActor("bonus");
    const Point on = PointOn(bonus);
    world->OnLButtonDown(on);
    // Five moves of 20 pixels make one drag of 100 between the press and the release, and together
    // they may add just one step.
    for (int i = 1; i <= 5; ++i)
        world->OnMouseMove(Point{on.x + 20 * i, on.y});
    world->OnLButtonUp(Point{on.x + 100, on.y});
    steps.push_back(world->Snapshot());
    EXPECT_TRUE(world->IsModified());
    const std::string path = disc.Dir().File("saved.cci");
    // The save marks step 3 as the saved one, so the level is unchanged there alone, whichever way
    // undo and redo reach it.
    ASSERT_TRUE(world->Save(path));
    EXPECT_FALSE(world->IsModified());

    ASSERT_TRUE(world->Undo());
    EXPECT_EQ(world->Snapshot(), steps[2]) << "the drag was not one step";
    EXPECT_TRUE(world->IsModified()) << "undo after a save leaves the saved level";
    ASSERT_TRUE(world->Undo());
    EXPECT_EQ(world->Snapshot(), steps[1]);
    EXPECT_EQ(Barriers().size(), 0u);
    ASSERT_TRUE(world->Redo());
    EXPECT_EQ(world->Snapshot(), steps[2]);
    EXPECT_EQ(Barriers().size(), 1u);
    ASSERT_TRUE(world->Redo());
    EXPECT_FALSE(world->IsModified()) << "back where it was saved";
    EXPECT_FALSE(world->Redo());
    // Step 3 is the last one, so three undos lead back to the level as loaded, and none is left.
    for (int i = 0; i < 3; ++i)
        world->Undo();
    EXPECT_EQ(world->Snapshot(), steps[0]);
    EXPECT_FALSE(world->CanUndo());
    // A new edit drops what could be redone.
    world->PlaceActor("walker.xml", false);
    EXPECT_FALSE(world->CanRedo());
    // A fresh load starts a new history.
    ASSERT_TRUE(LoadLevel("level.xml"));
    EXPECT_FALSE(world->CanUndo());
}

// The unsaved level is kept beside the saved games while it differs from the saved one.
TEST_F(WorldTest, AnUnsavedLevelIsKeptUntilSavedAndCanBeRecovered) {
    AddLevel("level.xml", LevelXml("", ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    const std::string kept = disc.Dir().File("autosave.level");
    // The path is set before the edit, because the edit itself is what writes the file.
    world->SetAutosavePath(kept);
    // The name is not part of the level's placements, so the test checks separately that it comes
    // back.
    world->SetGameName("SEA");
    world->PlaceActor("bonus.xml", false);
    EXPECT_TRUE(world->HasAutosave());
    // The file follows the modified state and not the mere fact of an edit: undo removes it and
    // redo writes it again.
    world->Undo();
    EXPECT_FALSE(world->HasAutosave()) << "back to the level as loaded";
    world->Redo();
    EXPECT_TRUE(world->HasAutosave());
    const std::string edited = world->Snapshot();

    // A second World has no level or history of its own, like the game started again, so all it
    // knows comes from the file.
    World next(disc.Context(), screen.display);
    next.SetAutosavePath(kept);
    ASSERT_TRUE(next.RecoverAutosave());
    EXPECT_EQ(next.Snapshot(), edited);
    EXPECT_EQ(next.GetGameName(), "SEA");
    // A recovered level has not been saved by anyone, so it counts as changed until the save
    // below.
    EXPECT_TRUE(next.IsModified());
    ASSERT_TRUE(next.Save(disc.Dir().File("SEA.cci")));
    EXPECT_FALSE(next.HasAutosave()) << "saved: nothing left to recover";
    EXPECT_FALSE(next.RecoverAutosave());
}

TEST_F(WorldTest, DroppedBarriersFallOntoTheGroundAndEachOther) {
    struct Case {
        const char* name;
        std::string barriers;  // already in the level, not settled
        const char* placed;
        Rect expected;  // where the placed barrier ends, on the screen
    };
    // The ground is row 500, so a box on it spans 460 to 500 and a box on that one 420 to 460.
    // Over a box ending at height 140 and a tall one ending at 180, the new box rests on the tall
    // one: rows 380 to 420. The plank, 10 high, stops with its lower edge 20 above the ground. In
    // the narrow case 5 of 40 pixels overlap, and the box ends at 394 to 434, one pixel clear of
    // its neighbour at 435.
    const Case cases[] = {
        {"onto the ground", "", "box.xml", Rect{400, 460, 440, 500}},
        {"onto another", BarrierXml("box.xml", 400, 100), "box.xml", Rect{400, 420, 440, 460}},
        {"onto the higher of two", BarrierXml("box.xml", 380, 100) + BarrierXml("tall.xml", 420, 100),
         "box.xml", Rect{400, 380, 440, 420}},
        // A neighbour at the same height overlapping a quarter of the width does not push the new box aside.
        {"wide overlap", BarrierXml("box.xml", 430, 300), "box.xml", Rect{400, 460, 440, 500}},
        // A walk-on barrier stops twice its height above what it falls onto.
        {"walk-on", "", "plank.xml", Rect{400, 470, 480, 480}},
        // Overlapping an eighth of its width, the new box is pushed out to the left before it falls.
        {"narrow overlap", BarrierXml("box.xml", 435, 300), "box.xml", Rect{394, 460, 434, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dropped barrier is the newest, let go in the middle of the screen.
        AddLevel("level.xml", LevelXml("", c.barriers + BarrierXml(c.placed, 400, 300)));
        ASSERT_TRUE(LoadLevel("level.xml"));
        Sprite* placed = Barriers().front();
        world->DropBarrier(*placed);
        EXPECT_EQ(Edges(placed->ScreenRect()), Edges(c.expected));
    }
}

TEST_F(WorldTest, SettlingDropsEveryBarrierLowestFirst) {
    // Two boxes in the air, one above the other, and a walker standing on nothing.
    AddLevel("level.xml", LevelXml(OpponentXml("walker.xml", 420, 400),
                                   BarrierXml("box.xml", 400, 300) + BarrierXml("box.xml", 400, 200)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    // The box at 200 has to fall first, to 100, so that the one at 300 can land on it at 140.
    // Taken the other way round, the upper box would stop on a box still in the air and hang there
    // once that fell.
    world->SettleBarriers();
    std::vector<int> heights;
    for (Sprite* barrier : Barriers())
        heights.push_back(barrier->Y());
    // Sorted because the heights matter here, not which of the two equal boxes is which.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<int>{100, 140}));
    EXPECT_EQ(FindActor("walker")->Y(), 100);  // regrounded onto the ground line
}

TEST_F(WorldTest, ABarrierWithNothingUnderItStaysWhereItWasLetGo) {
    AddLevel(
        "short.xml",
        "<boot width='2400' id='4'><layer name='work' DepthPercent='100'><bound x='0' y='100' len='300'/>"
        "</layer><opponents/><barriers/></boot>");
    ASSERT_TRUE(LoadLevel("short.xml"));
    // A new object appears in the middle of the view, at scene x 1600 + 400 = 2000 and height 300,
    // far beyond the end of the ground line.
    world->SetScroll(1600, 0);  // the ground line ends at 300
    world->PlaceBarrier("box.xml");
    ASSERT_EQ(Barriers().size(), 1u);
    EXPECT_EQ(Barriers()[0]->X(), 2000);
    EXPECT_EQ(Barriers()[0]->Y(), 300);
    world->PlaceActor("walker.xml", false);
    // Actors follow the same rule as barriers: with no ground to find they keep their height.
    EXPECT_EQ(world->Actors().front()->Y(), 300);
}

TEST_F(WorldTest, ActorsSettleByTheirKind) {
    struct Case {
        const char* file;
        int y;
        bool fallSearch;
        int expectedY;
    };
    // Walkers and mines go to the ground from above and from below it. A flyer settles lower as
    // well, but where depends on its height, and without the fall search it stays. A bonus is just
    // lifted to 0 from below, and the start marker and the medal are left alone even at -5.
    const Case cases[] = {
        {"walker.xml", 300, true, 100}, {"walker.xml", 60, true, 100},  {"mine.xml", 300, true, 100},
        {"mine.xml", 50, true, 100},    {"flyer.xml", 300, true, 280},  {"flyer.xml", 200, true, 190},
        {"flyer.xml", 150, true, 100},  {"flyer.xml", 300, false, 300}, {"susp.xml", 290, true, 280},
        {"bonus.xml", 300, true, 300},  {"bonus.xml", -20, true, 0},    {"start.xml", 300, true, 300},
        {"medal.xml", -5, true, -5},
    };
    AddLevel("level.xml", LevelXml("", ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.y));
        // Loading again empties the list, so each case has one actor and front() is the one just
        // placed.
        ASSERT_TRUE(LoadLevel("level.xml"));
        world->PlaceActor(c.file, false);
        ASSERT_EQ(world->Actors().size(), 1u);
        Opponent& actor = *world->Actors().front();
        // Placing has already grounded the actor once, so the height of the case is set afterwards
        // and grounded on its own.
        actor.SetPosition(500, c.y);
        world->GroundActor(actor, c.fallSearch);
        EXPECT_EQ(actor.X(), 500);
        EXPECT_EQ(actor.Y(), c.expectedY);
    }
}

TEST_F(WorldTest, AWalkerPlacedInAWallIsPushedOutTheWayItTouched) {
    struct Case {
        int scroll;
        int x;
        int expectedX;
    };
    // The wall covers scene x 400..440 from the ground up to 300.
    const Case cases[] = {
        {0, 400, 390},    // touching its right side: pushed left in one step
        {0, 435, 455},    // touching its left side: pushed right until free
        {200, 400, 390},  // the same with the view scrolled
        {0, 470, 470},    // clear of the wall
    };
    AddLevel("level.xml", LevelXml("", BarrierXml("wall.xml", 400, 100)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ASSERT_TRUE(LoadLevel("level.xml"));
        // The wall and the walker are given in scene positions, so a scrolled view must not change
        // where the walker ends up.
        world->SetScroll(c.scroll, 0);
        world->PlaceActor("walker.xml", false);
        Opponent& walker = *world->Actors().front();
        // The walker is moved into the wall after placing, since placing looks for a free spot by
        // itself.
        walker.SetPosition(c.x, 100);
        world->GroundActor(walker, true);
        EXPECT_EQ(walker.X(), c.expectedX);
        EXPECT_EQ(walker.Y(), 100);
    }
}

// A catcher pushes a walker out of the obstacle it covers; what it does not cover is not regrounded for it,
// so a walker left in the air elsewhere stays where it is.
TEST_F(WorldTest, ACatcherRegroundsOnlyWhatItsObstacleCovers) {
    AddLevel("level.xml", LevelXml("", ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    world->PlaceActor("walker.xml", false);
    world->PlaceActor("walker.xml", false);
    world->PlaceActor("catcher.xml", false);
    ASSERT_EQ(world->Actors().size(), 3u);
    Opponent* covered = nullptr;
    Opponent* elsewhere = nullptr;
    Opponent* catcher = nullptr;
    // The two walkers are alike, so it does not matter which becomes the covered one; just the
    // catcher is told apart by its kind.
    for (const auto& actor : world->Actors()) {
        if (actor->Kind() == Opponent::kCatcher)
            catcher = actor.get();
        else if (!covered)
            covered = actor.get();
        else
            elsewhere = actor.get();
    }
    ASSERT_TRUE(catcher && covered && elsewhere);
    covered->SetPosition(400, 100);
    elsewhere->SetPosition(1500, 300);
    // The catcher covers 395 to 415 and the walker at 400 covers 390 to 410. To be clear on the
    // left the walker's right edge may reach 395 at most, which is x 385.
    catcher->SetPosition(405, 100);
    world->GroundActor(*catcher, true);
    EXPECT_EQ(catcher->X(), 405);
    EXPECT_LE(covered->X(), 385) << "pushed left, clear of the catcher";
    EXPECT_EQ(covered->Y(), 100);
    // The walker at 1500 hangs 200 above the ground. It would drop to 100 if grounding the catcher
    // also grounded the rest.
    EXPECT_EQ(elsewhere->X(), 1500);
    EXPECT_EQ(elsewhere->Y(), 300);
}

TEST_F(WorldTest, PlacedObjectsAppearInTheViewWhereThereIsRoom) {
    AddLevel("level.xml", LevelXml("", ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    // The view now covers 800 to 1600, so its middle is 1200.
    world->SetScroll(800, 0);
    EXPECT_EQ(world->GetScrollX(), 800);
    // The second argument becomes the actor's facing, which is checked below.
    world->PlaceActor("bonus.xml", true);
    world->PlaceBarrier("box.xml");
    ASSERT_EQ(world->Actors().size(), 1u);
    EXPECT_EQ(world->Actors().front()->X(), 1200);
    EXPECT_EQ(world->Actors().front()->Y(), 300);
    EXPECT_TRUE(world->Actors().front()->Facing());
    ASSERT_EQ(Barriers().size(), 1u);
    // The middle is taken: the barrier goes to the nearest free place in the view.
    EXPECT_EQ(Barriers()[0]->X(), 1050);
    EXPECT_EQ(Edges(Barriers()[0]->ScreenRect()), Edges((Rect{250, 460, 290, 500})));
    world->PlaceActor("bonus.xml", false);
    ASSERT_EQ(world->Actors().size(), 2u);
    // The second bonus finds 1200 and 1050 taken and goes to 1350 on the other side. The sum is
    // compared so that the order of the two in the list does not matter.
    EXPECT_EQ(world->Actors()[0]->X() + world->Actors()[1]->X(), 1200 + 1350)
        << "not on top of the ones before";
    // Unusable files place nothing.
    world->PlaceActor("absent.xml", false);
    world->PlaceBarrier("../box.xml");
    EXPECT_EQ(world->Actors().size(), 2u);
    EXPECT_EQ(Barriers().size(), 1u);
}

TEST_F(WorldTest, DraggingKeepsActorsInsideTheLevelAndMarkersInTheirHeights) {
    struct Case {
        const char* file;
        int x;
        int y;
        Point move;  // mouse movement on the screen
        int expectedX;
        int expectedY;
    };
    // Moving the mouse down lowers the object, so 60 takes the start marker from 200 to 140, under
    // its limit of 150, and 40 takes it to 160. A height of 600 and an x of 2300, the level's 2400
    // less 100, are still allowed. A refused move is dropped whole and not cut to the limit: the
    // object keeps both its x and its y.
    const Case cases[] = {
        {"start.xml", 500, 200, {0, 60}, 500, 200},  // below 150: dropped
        {"start.xml", 500, 200, {0, 40}, 500, 160},
        {"finish.xml", 500, 580, {0, -30}, 500, 580},  // above 600: dropped
        {"finish.xml", 500, 580, {30, -20}, 530, 600},
        {"bonus.xml", 500, 580, {0, -300}, 500, 880},  // any height for the others
        {"bonus.xml", 20, 300, {-30, 0}, 20, 300},     // left of 0: dropped
        {"bonus.xml", 2280, 300, {30, 0}, 2280, 300},  // past level width - 100: dropped
        {"bonus.xml", 2280, 300, {20, 10}, 2300, 290},
    };
    AddLevel("level.xml", LevelXml("", ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.move.x) + "," + std::to_string(c.move.y));
        ASSERT_TRUE(LoadLevel("level.xml"));
        // The actor has to be in the view to be picked, so the view is moved to put it near the
        // middle, or stays at 0 for an actor close to the left end.
        world->SetScroll(std::max(0, c.x - 400), 0);
        world->PlaceActor(c.file, false);
        Opponent& actor = *world->Actors().front();
        actor.SetPosition(c.x, c.y);
        // The press lands in the middle of the picture, and the move is added to that point, so
        // the actor's shift is the mouse's shift.
        const Point from = PointOn(actor);
        world->OnLButtonDown(from);
        ASSERT_EQ(world->PickedActor(), &actor);
        world->OnMouseMove(Point{from.x + c.move.x, from.y + c.move.y});
        EXPECT_EQ(actor.X(), c.expectedX);
        EXPECT_EQ(actor.Y(), c.expectedY);
    }
}

TEST_F(WorldTest, DraggingABarrierMovesItAndDropsItOnRelease) {
    AddLevel("level.xml", LevelXml("", BarrierXml("box.xml", 400, 100)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    Sprite* box = Barriers().front();
    // The press is 10 pixels in from the box's left edge. The move of 100 right and 100 up shifts
    // the box by the same amounts, so the grip stays under the mouse.
    world->OnLButtonDown(Point{410, 480});
    ASSERT_EQ(world->PickedBarrier(), box);
    world->OnMouseMove(Point{510, 380});
    EXPECT_EQ(box->X(), 500);
    EXPECT_EQ(box->Y(), 200);
    world->OnLButtonUp(Point{510, 380});
    EXPECT_EQ(world->PickedBarrier(), nullptr);
    // While dragged the box may hang in the air at 200; letting it go drops it to the ground at
    // 100.
    EXPECT_EQ(box->Y(), 100);
    EXPECT_EQ(Edges(box->ScreenRect()), Edges((Rect{500, 460, 540, 500})));
}

TEST_F(WorldTest, InputIsIgnoredWhenEditingIsOffOrWithoutAScene) {
    world->OnLButtonDown(Point{400, 300});  // no scene: nothing to pick, nothing breaks
    AddLevel("level.xml", LevelXml("", BarrierXml("box.xml", 400, 100)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    // The flag is switched off after the load, because loading a level switches it on.
    world->SetEditingAllowed(false);
    world->OnLButtonDown(Point{410, 480});
    EXPECT_EQ(world->PickedBarrier(), nullptr);
    // Loading switches editing on again.
    ASSERT_TRUE(LoadLevel("level.xml"));
    EXPECT_TRUE(world->IsEditingAllowed());
    world->OnLButtonDown(Point{410, 480});
    EXPECT_NE(world->PickedBarrier(), nullptr);
}

TEST_F(WorldTest, DeleteModeDeletesThePickedObjectButNotTheMarkers) {
    AddLevel("level.xml", LevelXml(OpponentXml("walker.xml", 200, 100) + OpponentXml("start.xml", 600, 200),
                                   BarrierXml("box.xml", 400, 100)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    Opponent* walker = FindActor("walker");
    Opponent* start = FindActor("start");

    world->SetDeleteMode(true);
    // In delete mode a press just picks the object. It stays in the level until DeletePickedActor
    // is called with the answer.
    world->OnLButtonDown(PointOn(*walker));
    EXPECT_EQ(world->PickedActor(), walker);
    // The question is open: moves and releases do nothing.
    world->OnMouseMove(Point{0, 0});
    world->OnLButtonUp(Point{0, 0});
    EXPECT_EQ(walker->X(), 200);
    EXPECT_EQ(world->PickedActor(), walker);
    // The walker is destroyed here, so afterwards it can be looked for by name but its pointer
    // must not be used.
    world->DeletePickedActor();
    EXPECT_EQ(FindActor("walker"), nullptr);

    world->OnLButtonDown(Point{410, 480});
    ASSERT_NE(world->PickedBarrier(), nullptr);
    world->ForgetPicked();  // answered no
    EXPECT_EQ(Barriers().size(), 1u);
    // Forgetting the pick left delete mode on, so a second press on the box asks again.
    world->OnLButtonDown(Point{410, 480});
    world->DeletePickedBarrier();
    EXPECT_TRUE(Barriers().empty());

    // The start marker leaves delete mode and is picked for dragging instead.
    world->OnLButtonDown(PointOn(*start));
    EXPECT_FALSE(world->IsDeleteMode());
    EXPECT_EQ(world->PickedActor(), start);
    // Being a marker is checked at the deletion itself too, not just at the press, and the pick is
    // cleared although nothing was deleted.
    world->DeletePickedActor();  // and even when asked, a marker stays
    EXPECT_EQ(FindActor("start"), start);
    EXPECT_EQ(world->PickedActor(), nullptr);
}

// A level keeps one start and one finish: a second one placed moves the first, and a file holding two
// keeps its first.
TEST_F(WorldTest, PlacingASecondMarkerMovesTheFirst) {
    AddLevel("level.xml", LevelXml(OpponentXml("start.xml", 300, 200) + OpponentXml("finish.xml", 900, 200) +
                                       OpponentXml("start.xml", 1500, 200),
                                   ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    // The file's third opponent, a second start at 1500, is left out at load, and the start at 300
    // stays.
    ASSERT_EQ(world->Actors().size(), 2u);
    Opponent* start = FindActor("start");
    Opponent* finish = FindActor("finish");
    ASSERT_TRUE(start && finish);
    EXPECT_EQ(start->X(), 300);

    world->SetScroll(1200, 0);
    world->PlaceActor("start.xml", true);
    world->PlaceActor("finish.xml", false);
    ASSERT_EQ(world->Actors().size(), 2u);
    // The same pointer shows that the marker was moved; a new one put in place of the old would
    // have another address.
    EXPECT_EQ(FindActor("start"), start);
    EXPECT_EQ(FindActor("finish"), finish);
    // The view covers 1200 to 1999, and the moved markers have to appear inside it like any placed
    // object.
    EXPECT_GE(start->X(), 1200);
    EXPECT_LT(start->X(), 2000);
    EXPECT_TRUE(start->Facing());
    EXPECT_GE(finish->X(), 1200);
    world->PlaceActor("bonus.xml", false);
    EXPECT_EQ(world->Actors().size(), 3u) << "other objects are added as before";
}

TEST_F(WorldTest, DraggingAgainstAnEdgeScrollsThreePixelsATick) {
    struct Case {
        int scroll;
        int mouseX;
        int expectedScroll;
    };
    // Columns 0 and 1 scroll left and 798 and 799 right, while 2 does nothing. The view stops at 0
    // and at 2400 - 800 = 1600, so from 1599 it moves one pixel and not three.
    const Case cases[] = {
        {0, 0, 0},       {300, 0, 297},     {300, 1, 297},     {300, 2, 300},
        {300, 798, 303}, {1600, 799, 1600}, {1599, 799, 1600},
    };
    AddLevel("level.xml", LevelXml("", BarrierXml("box.xml", 400, 100)));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scroll) + " at " + std::to_string(c.mouseX));
        ASSERT_TRUE(LoadLevel("level.xml"));
        world->SetScroll(c.scroll, 0);
        Sprite* box = Barriers().front();
        // The box is moved along with the view so that it stands at screen column 400 in each case
        // and the same press picks it.
        box->SetPosition(c.scroll + 400, 100);
        // A sprite keeps its own copy of the scroll, so it has to be told the view as well, or its
        // screen place would be wrong for the press.
        box->SetScroll(c.scroll, 0);
        world->OnLButtonDown(Point{410, 480});
        ASSERT_EQ(world->PickedBarrier(), box);
        // Update reads the mouse position from the backend and gets no mouse event, so the view
        // goes on scrolling while the mouse is held still.
        disc.backend.mouse = Point{c.mouseX, 480};
        world->Update(0);
        EXPECT_EQ(world->GetScrollX(), c.expectedScroll);
        // The object stays under the mouse.
        EXPECT_EQ(box->X(), c.expectedScroll + 400);
        EXPECT_EQ(box->ScreenRect().left, 400);
    }
    // Nothing picked: no scroll.
    world->ForgetPicked();
    // The mouse is at the left edge again, which scrolled the view a moment ago; without a picked
    // object it must not.
    world->SetScroll(300, 0);
    disc.backend.mouse = Point{0, 0};
    world->Update(0);
    EXPECT_EQ(world->GetScrollX(), 300);
}

TEST_F(WorldTest, DrawingShowsLayersAndActorsInOrder) {
    AddLevel("level.xml", LevelXml(OpponentXml("walker.xml", 420, 100), BarrierXml("box.xml", 400, 100)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    world->Draw(screen.surface, Rect{0, 0, 800, 600});
    // The box covers columns 400 to 440 and the walker 410 to 430. At 405 the box is alone, at 420
    // both are there and the walker shows.
    EXPECT_EQ(screen.At(405, 470), 'X');  // the box
    EXPECT_EQ(screen.At(420, 480), 'M');  // the walker over it
    EXPECT_EQ(screen.At(600, 480), 0);
    world->SetScroll(100, 0);
    world->Draw(screen.surface, Rect{0, 0, 800, 600});
    // After scrolling by 100 the walker at 420 is drawn at column 320.
    EXPECT_EQ(screen.At(320, 480), 'M');
}

}  // namespace

namespace {

// What the World tells the application that shows it.
struct RecordedWorldEvents : WorldEvents {
    void ScrollBy(int dx, int dy) override { scrolls.push_back({dx, dy}); }
    void SetView(int x, int y) override { views.push_back({x, y}); }
    void RunFinished(int result) override { results.push_back(result); }

    std::vector<std::pair<int, int>> scrolls;
    std::vector<std::pair<int, int>> views;
    std::vector<int> results;
};

// With an application the camera is the application's to move; a World of its own (the checker's) clamps
// and scrolls itself, and the end of a run then reaches no one.
TEST_F(WorldTest, ScrollingAndTheEndOfARunGoToTheApplication) {
    AddLevel("level.xml", LevelXml("", ""));
    ASSERT_TRUE(LoadLevel("level.xml"));
    RecordedWorldEvents events;
    world->SetEvents(&events);
    world->ScrollBy(30, 0);
    // Going back to the start of the level is an absolute view and arrives through SetView, while
    // ScrollBy passes on a distance.
    world->ResetScroll();
    world->RunFinished(1);
    EXPECT_EQ(events.scrolls, (std::vector<std::pair<int, int>>{{30, 0}}));
    EXPECT_EQ(events.views, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(events.results, std::vector<int>{1});
    EXPECT_EQ(world->GetScrollX(), 0) << "the World moved the camera itself";

    // From here on the World has no listener. Clearing the pointer also keeps it from holding on
    // to the local recorder, which goes before the World does.
    world->SetEvents(nullptr);
    world->ScrollBy(30, 0);
    EXPECT_EQ(world->GetScrollX(), 30);
    // 30 - 100 would be -70, so the World itself has to stop at 0 now that no application does it.
    world->ScrollBy(-100, 0);
    EXPECT_EQ(world->GetScrollX(), 0) << "kept to the level";
    // Ending a run without a listener must do nothing: the recorder still has its one result.
    world->RunFinished(0);
    EXPECT_EQ(events.results.size(), 1u);
}

TEST(HudImages, LoadedPicturesAreKeyedAndMissingOnesLeaveEmptySlots) {
    fixtures::DataDisc disc;
    // Archive entries name their folders the way the packer writes them.
    for (const char* name :
         {"gals0.bmp", "gals1.bmp", "gals2.bmp", "gals3.bmp", "cifri.bmp", "mines\\mine_ico2.bmp",
          "int\\trace.bmp", "mines\\ico_bar_fon.bmp", "mines\\ico_bar.bmp"}) {
        disc.AddBitmap(name, fixtures::Filled(4, 4, 'A'));
    }
    // The pictures are all on the disc before it is opened, and the World is built after that,
    // since it loads its HUD pictures from the opened disc.
    ASSERT_TRUE(disc.Open());
    fixtures::Screen screen;
    World world(disc.Context(), screen.display);
    const HudImages& hud = world.Hud();
    for (int i = 0; i < HudImages::kHealthIcons; ++i) {
        ASSERT_NE(hud.HealthIcon(i), nullptr) << i;
        EXPECT_TRUE(hud.HealthIcon(i)->HasTransparency());
    }
    // An index past the last health icon gives null and does not read beyond the pictures.
    EXPECT_EQ(hud.HealthIcon(4), nullptr);
    EXPECT_EQ(hud.MineIcon(0), nullptr);
    // File numbers start at 1 and indexes at 0, so mine_ico2.bmp is icon 1. Its neighbours have no
    // file on this disc, and their slots stay empty without moving the others up.
    ASSERT_NE(hud.MineIcon(1), nullptr);
    EXPECT_TRUE(hud.MineIcon(1)->HasTransparency());
    EXPECT_EQ(hud.MineIcon(2), nullptr);
    EXPECT_NE(hud.Digits(), nullptr);
    EXPECT_NE(hud.ProgressTrack(), nullptr);
    EXPECT_EQ(hud.ProgressMarker(), nullptr);
    ASSERT_NE(hud.MineBar(), nullptr);
    // All the pictures here have the same contents, so the difference comes from the loading: the
    // mine bar is the one checked here that is left without a transparent colour.
    EXPECT_FALSE(hud.MineBar()->HasTransparency());
    EXPECT_TRUE(hud.MineBarBackground()->HasTransparency());
}

}  // namespace
