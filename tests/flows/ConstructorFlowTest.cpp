#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "flows/FlowRunner.h"

// The constructor end to end on the built disc: a new game from the scene catalogue, one object from each
// catalogue, saving under a Cyrillic name, loading from the title and from the constructor, dragging,
// deleting, the overwrite question, and what was saved against what is shown and saved again.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kScreenHeight = 600;

std::map<std::string, std::string> Attributes(const std::string& element) {
    std::map<std::string, std::string> found;
    const std::regex attribute(R"re((\w+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), attribute);
         it != std::sregex_iterator(); ++it)
        found[(*it)[1]] = (*it)[2];
    return found;
}

int Number(const std::map<std::string, std::string>& attributes, const std::string& name) {
    const auto it = attributes.find(name);
    return it == attributes.end() ? -999999 : std::stoi(it->second);
}

// One placed object of a saved game.
struct Placed {
    std::string tag;
    std::string src;
    int x = 0;
    int y = 0;
    int direction = 0;
    bool operator<(const Placed& o) const {
        return std::tie(tag, src, x, y, direction) < std::tie(o.tag, o.src, o.x, o.y, o.direction);
    }
    bool operator==(const Placed& o) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.tag << " " << p.src << " (" << p.x << ", " << p.y << ") " << p.direction;
}

// The opponent and barrier elements of a saved game, sorted.
std::vector<Placed> ReadPlacements(const std::filesystem::path& file) {
    std::vector<Placed> placed;
    const std::string text = ReadText(file);
    const std::regex element(R"(<(opponent|barrier) ([^>]*)/>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator();
         ++it) {
        const auto attributes = Attributes((*it)[2]);
        const bool opponent = (*it)[1] == "opponent";
        placed.push_back(Placed{(*it)[1], attributes.at("src"), Number(attributes, "x"),
                                Number(attributes, "y"), opponent ? Number(attributes, "direction") : 0});
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

const Placed* Find(const std::vector<Placed>& placed, const std::string& src) {
    for (const Placed& p : placed) {
        if (p.src == src)
            return &p;
    }
    return nullptr;
}

// A screen point on the picture of an unmirrored actor: the middle of the area its first action gives.
Point OnActor(const Placed& actor, int scrollX) {
    const auto action = Attributes([&] {
        const std::string text = ReadText(kDiscScripts / actor.src);
        std::smatch match;
        std::regex_search(text, match, std::regex(R"(<action ([^>]*)>)"));
        return match[1].str();
    }());
    const auto frame = Attributes([&] {
        const std::string text = ReadText(kDiscScripts / actor.src);
        std::smatch match;
        std::regex_search(text, match, std::regex(R"(<(?:anm|frame) ([^>]*)/>)"));
        return match[1].str();
    }());
    const int left = actor.x - scrollX - Number(frame, "KeyX");
    const int top = kScreenHeight - actor.y - Number(frame, "KeyY");
    return Point{left + Number(action, "X") + Number(action, "W") / 2,
                 top + Number(action, "Y") + Number(action, "H") / 2};
}

Rect BarrierBox(const Placed& barrier, int scrollX) {
    const auto image = Attributes([&] {
        const std::string text = ReadText(kDiscScripts / barrier.src);
        std::smatch match;
        std::regex_search(text, match, std::regex(R"(<image ([^>]*)/>)"));
        return match[1].str();
    }());
    const int left = barrier.x - scrollX;
    const int bottom = kScreenHeight - barrier.y;
    return Rect{left, bottom - Number(image, "h"), left + Number(image, "w"), bottom};
}

Point Middle(const Rect& r) {
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The first element of a file whose tag is given, as attributes.
std::map<std::string, std::string> FirstElement(const std::filesystem::path& file, const std::string& tag) {
    const std::string text = ReadText(file);
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("<" + tag + " ([^>]*)>")))
        return {};
    return Attributes(match[1]);
}

// What cell 0 of each catalogue places, read from the disc: the first scene, and on it the first barrier,
// bonus, opponent and mine.
struct FirstItems {
    FirstItems() {
        const auto scene = FirstElement(kDiscScripts / "scene" / "Scenes.xml", "item");
        const auto header = FirstElement(kDiscScripts / scene.at("name"), "boot");
        const std::string id = header.at("id");
        barrier = FirstElement(kDiscScripts / "scene" / ("Barriers" + id + ".xml"), "item").at("name");
        bonus = FirstElement(kDiscScripts / "scene" / "Bonuses.xml", "item").at("name");
        opponent = FirstElement(kDiscScripts / "scene" / ("Opponents" + id + ".xml"), "item").at("name");
        mine = FirstElement(kDiscScripts / "scene" / "mines.xml", "item").at("name");
    }
    std::string barrier, bonus, opponent, mine;
};

class ConstructorFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(title.IsOk() && main.IsOk() && select.IsOk() && load.IsOk() && save.IsOk());
        ASSERT_TRUE(main.Has(999) && select.Has(305) && save.Has(304) && deleteQuestion.Has(3000));
    }
    // With $BW_FLOW_KEEP set, the run's folder (scripts, shots, saved games) is copied there for a look.
    void TearDown() override {
        const char* keep = std::getenv("BW_FLOW_KEEP");
        if (keep == nullptr)
            return;
        const std::filesystem::path from = std::filesystem::path(runner.ShotPath("x")).parent_path();
        std::filesystem::copy(
            from, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // The middle of a catalogue cell (0..5) on the screen.
    Point Cell(int k) const {
        const int x = 30 + 225 * (k % 3);
        const int y = k < 3 ? 45 : 235;
        return Point{select.Origin().x + x + 100, select.Origin().y + y + 75};
    }
    // Picks cell 0 of the catalogue behind a main interface button, mirrored when asked, and places it.
    void Choose(Timeline& t, int button, bool mirror = false) const {
        t.Click(main.Centre(button), 150).Click(Cell(0), 100);
        if (mirror)
            t.Click(select.Centre(305), 100);
        t.Click(select.Centre(304), 300);
    }
    // A scroll button click moves half a screen.
    void ScreenRight(Timeline& t) const { t.Click(main.Centre(102)).Click(main.Centre(102)); }
    void ScreenLeft(Timeline& t) const { t.Click(main.Centre(101)).Click(main.Centre(101)); }
    // The saved-games row k on the screen.
    static Point Row(int k) { return Point{140, 156 + 30 * k + 15}; }
    static constexpr int kRowsShown = 9;
    std::filesystem::path Game(const std::string& utf8Name) const {
        return std::filesystem::path(runner.ShotPath("GAMES")) / (utf8Name + ".cci");
    }

    FlowRunner runner{BW_DISC_DIR};
    ScreenLayout title{kScripts / "title.scr"};
    ScreenLayout main{kDiscScripts / "MainInt.scr"};
    ScreenLayout select{kDiscScripts / "select.scr"};
    ScreenLayout load{kDiscScripts / "load.scr"};
    ScreenLayout save{kDiscScripts / "save.scr"};
    ScreenLayout deleteQuestion{kDiscScripts / "quest_del.SCR"};
    ScreenLayout saveQuestion{kDiscScripts / "quest_save.SCR"};
    ScreenLayout exitQuestion{kDiscScripts / "quest_exit.SCR"};
};

TEST_F(ConstructorFlowTest, BuildSaveLoadEditAndCompare) {
    // Build: a new game on the first scene, one object of each catalogue a screen apart, saved as "дом".
    Timeline build(2000);
    build.Do("char 32", 500).Do("shot menu.png", 100);
    build.Click(title.Centre(903), 400).Do("shot scenes.png", 100);
    build.Click(Cell(0), 150).Click(select.Centre(304), 500).Do("shot empty.png", 100);
    Choose(build, 202);
    ScreenRight(build);
    Choose(build, 203);
    ScreenRight(build);
    Choose(build, 204, true);
    ScreenRight(build);
    Choose(build, 205);
    for (int i = 0; i < 3; ++i)
        ScreenLeft(build);
    build.Do("shot built.png", 100).Click(main.Centre(112), 300);
    for (int i = 0; i < 3; ++i)
        build.Do("char 8", 50);
    build.Do("type дом").Do("shot typed.png", 100).Click(save.Centre(304), 400);
    // Escape asks before leaving; no stays. The leave button asks too; yes goes back to the menu.
    build.Do("char 27", 300).Do("shot escape.png", 100).Do("char 27", 300);
    build.Click(main.Centre(999), 300)
        .Click(exitQuestion.Centre(3000), 600)
        .Do("shot back.png", 100)
        .Do("quit");
    const auto built = runner.Run(build.Text(), "--max-ticks 40000");
    ASSERT_EQ(built.exitCode, 0) << built.errors;

    const auto empty = runner.ReadShot("empty.png");
    const auto scenes = runner.ReadShot("scenes.png");
    const auto builtShot = runner.ReadShot("built.png");
    ASSERT_TRUE(empty.IsOk() && builtShot.IsOk());
    EXPECT_GT(CountDifferences(scenes, empty, Rect{0, 0, 800, 600}), 100000) << "no constructor";
    EXPECT_GT(
        CountDifferences(runner.ReadShot("built.png"), runner.ReadShot("typed.png"), Rect{0, 0, 800, 600}),
        10000)
        << "no save screen";
    EXPECT_GT(CountDifferences(builtShot, runner.ReadShot("escape.png"), Rect{0, 0, 800, 600}), 10000)
        << "Escape asked nothing";
    const auto menu = runner.ReadShot("menu.png");
    const auto back = runner.ReadShot("back.png");
    EXPECT_LT(CountDifferences(menu, back, Rect{0, 0, 800, 600}), 2000) << "not back on the menu";

    // The file manager sees the name as typed, in capitals.
    const std::filesystem::path home = Game("ДОМ");
    ASSERT_TRUE(std::filesystem::exists(home)) << "no GAMES/ДОМ.cci";
    const std::vector<Placed> first = ReadPlacements(home);
    const FirstItems items;
    const Placed* crate = Find(first, items.barrier);
    const Placed* bonus = Find(first, items.bonus);
    const Placed* beetle = Find(first, items.opponent);
    const Placed* mine = Find(first, items.mine);
    ASSERT_TRUE(crate && bonus && beetle && mine);
    EXPECT_EQ(first.size(), 6u) << "the four placed, the start and the finish";
    // Each appeared in the middle of its screen; the bonus hangs where it was put.
    EXPECT_EQ(crate->x, 400);
    EXPECT_EQ(bonus->x, 1200);
    EXPECT_EQ(bonus->y, 300);
    EXPECT_EQ(beetle->x, 2000);
    EXPECT_EQ(beetle->direction, 1) << "mirrored in the catalogue";
    EXPECT_EQ(mine->x, 2800);
    EXPECT_EQ(mine->direction, 0);

    // Load it from the title; the still crate is drawn exactly as before.
    const Rect crateBox = BarrierBox(*crate, 0);
    Timeline edit(2000);
    edit.Do("char 32", 500).Click(title.Centre(902), 400).Do("shot list.png", 100);
    // An empty row, below the last example on the list's last page: nothing picked, nothing loaded.
    edit.Click(load.Centre(303), 150).Click(Row(8), 150).Click(load.Centre(304), 200);
    edit.Click(load.Centre(302), 150);
    edit.Click(Row(0), 150).Click(load.Centre(304), 500).Do("shot loaded.png", 100);
    // Drag the bonus left and up, delete the mine after the question, drag the crate against the right edge.
    const Point onBonus = OnActor(*bonus, 800);
    ScreenRight(edit);
    edit.Drag(onBonus, Point{onBonus.x - 150, onBonus.y - 50}, 6);
    ScreenRight(edit);
    ScreenRight(edit);
    edit.Click(main.Centre(120)).Click(OnActor(*mine, 2400), 300).Do("shot delete.png", 100);
    edit.Click(deleteQuestion.Centre(3000), 300);
    for (int i = 0; i < 3; ++i)
        ScreenLeft(edit);
    const Point onCrate = Middle(crateBox);
    edit.Mouse("down", onCrate, 50);
    for (int x = onCrate.x; x < 798; x += 40)
        edit.Mouse("move", Point{x, onCrate.y}, 20);
    edit.Mouse("move", Point{798, onCrate.y},
               600);  // held at the edge: the view scrolls, the crate goes along
    edit.Mouse("up", Point{798, onCrate.y}, 300);
    // Save under the same name: the overwrite question, then yes.
    edit.Click(main.Centre(112), 300).Click(save.Centre(304), 300).Do("shot overwrite.png", 100);
    edit.Click(saveQuestion.Centre(3000), 400);
    // Load it again from the constructor and save that as "копия".
    edit.Click(main.Centre(111), 300)
        .Click(Row(0), 150)
        .Click(load.Centre(304), 500)
        .Do("shot reloaded.png", 100);
    edit.Click(main.Centre(112), 300);
    for (int i = 0; i < 3; ++i)
        edit.Do("char 8", 50);
    edit.Do("type копия").Click(save.Centre(304), 400).Do("quit");
    const auto edited = runner.Run(edit.Text(), "--max-ticks 40000");
    ASSERT_EQ(edited.exitCode, 0) << edited.errors;

    const auto list = runner.ReadShot("list.png");
    const auto loaded = runner.ReadShot("loaded.png");
    ASSERT_TRUE(list.IsOk() && loaded.IsOk());
    EXPECT_EQ(CountDifferences(builtShot, loaded, crateBox), 0) << "the crate is not shown as saved";
    EXPECT_GT(CountDifferences(empty, loaded, crateBox), crateBox.Width() * crateBox.Height() / 2)
        << "no crate after loading";
    EXPECT_GT(CountDifferences(loaded, runner.ReadShot("delete.png"), Rect{200, 170, 600, 430}), 10000)
        << "no delete question";
    EXPECT_GT(CountDifferences(loaded, runner.ReadShot("overwrite.png"), Rect{200, 170, 600, 430}), 10000)
        << "no overwrite question";

    const std::vector<Placed> second = ReadPlacements(home);
    EXPECT_EQ(Find(second, items.mine), nullptr) << "the mine was not deleted";
    EXPECT_EQ(second.size(), 5u);
    const Placed* movedBonus = Find(second, items.bonus);
    const Placed* movedCrate = Find(second, items.barrier);
    ASSERT_TRUE(movedBonus && movedCrate);
    EXPECT_EQ(movedBonus->x, bonus->x - 150);
    EXPECT_EQ(movedBonus->y, bonus->y + 50);
    EXPECT_GT(movedCrate->x, crate->x + (798 - Middle(crateBox).x)) << "the edge did not scroll";
    EXPECT_EQ(*Find(second, items.opponent), *beetle);

    // What was loaded is what was saved.
    const std::filesystem::path copy = Game("КОПИЯ");
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(ReadPlacements(copy), second);
}

// The level is 4000 wide: five screens right by the buttons, or the knob dragged over its whole travel.
TEST_F(ConstructorFlowTest, KnobAndScrollButtonsReachTheSameEnd) {
    const Point knob{114 + 18, 579};
    Timeline t(2000);
    t.Do("char 32", 500).Click(title.Centre(903), 400).Click(Cell(0), 150).Click(select.Centre(304), 500);
    t.Do("shot start.png", 100);
    for (int i = 0; i < 5; ++i)
        ScreenRight(t);
    t.Do("shot buttons.png", 100);
    for (int i = 0; i < 5; ++i)
        ScreenLeft(t);
    t.Drag(knob, Point{knob.x + 249, knob.y}, 10).Do("shot knob.png", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto start = runner.ReadShot("start.png");
    const auto buttons = runner.ReadShot("buttons.png");
    const auto dragged = runner.ReadShot("knob.png");
    ASSERT_TRUE(start.IsOk() && buttons.IsOk() && dragged.IsOk());
    // The level above the bottom panel is the same picture both ways, and so is the knob at the slider's end
    // (left of where the pointer rests on it).
    EXPECT_GT(CountDifferences(start, buttons, Rect{0, 440, 800, 536}), 1000) << "the buttons did not scroll";
    // Scene movies (the windmill, the butterflies) go on moving between the two shots; a view scrolled even
    // one pixel apart differs almost everywhere.
    EXPECT_LT(CountDifferences(buttons, dragged, Rect{0, 0, 800, 556}), 800 * 556 / 20);
    const Rect knobAtEnd{114 + 249, 564, 114 + 249 + 17, 594};
    EXPECT_EQ(CountDifferences(buttons, dragged, knobAtEnd), 0);
    EXPECT_GT(CountDifferences(start, dragged, knobAtEnd), 100) << "the knob is not at the end";
}

}  // namespace

// ---- editing without losing work -----------------------------------------------------------------------

namespace {

class EditingFlowTest : public ConstructorFlowTest {
  protected:
    Timeline NewGame(int sceneCell = 0) const {
        Timeline t(2000);
        t.Do("char 32", 500).Click(title.Centre(903), 400).Click(Cell(sceneCell), 150);
        t.Click(select.Centre(304), 500);
        return t;
    }
    // Saves under a new name typed over the offered one (at most three letters long).
    void SaveAs(Timeline& t, const std::string& utf8Name) const {
        t.Click(main.Centre(112), 300);
        for (int i = 0; i < 3; ++i)
            t.Do("char 8", 50);
        t.Do("type " + utf8Name).Click(save.Centre(304), 400);
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(std::filesystem::path(runner.ShotPath(relative)));
    }
    ScreenLayout changesQuestion{kDiscScripts / "quest_changes.SCR"};
    ScreenLayout recoverQuestion{kDiscScripts / "quest_recover.SCR"};
};

// Three objects placed, each step saved; two undos give back the first step and a redo the second, by the
// keys and by the toolbar buttons alike.
TEST_F(EditingFlowTest, UndoAndRedoGiveBackTheLevelOfEachStep) {
    ASSERT_TRUE(main.Has(140) && main.Has(141));
    Timeline t = NewGame();
    Choose(t, 203);
    SaveAs(t, "a");
    Choose(t, 203);
    SaveAs(t, "b");
    Choose(t, 203);
    SaveAs(t, "c");
    t.Do("press ctrl+z").Do("press ctrl+z");
    SaveAs(t, "u");
    t.Do("press ctrl+y");
    SaveAs(t, "r");
    t.Click(main.Centre(141)).Click(main.Centre(140)).Click(main.Centre(140));
    SaveAs(t, "k");
    t.Do("press ctrl+shift+z");
    SaveAs(t, "z");
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto a = ReadPlacements(Game("A"));
    const auto b = ReadPlacements(Game("B"));
    const auto c = ReadPlacements(Game("C"));
    ASSERT_EQ(a.size(), 3u) << "start, finish and one bonus";
    ASSERT_EQ(c.size(), 5u);
    EXPECT_NE(a, b);
    EXPECT_EQ(ReadPlacements(Game("U")), a) << "two undos";
    EXPECT_EQ(ReadPlacements(Game("R")), b) << "one redo";
    EXPECT_EQ(ReadPlacements(Game("K")), a) << "the buttons: redo, then two undos";
    EXPECT_EQ(ReadPlacements(Game("Z")), b) << "Ctrl+Shift+Z redoes";
    // Each new bonus found room of its own.
    std::set<int> xs;
    for (const Placed& p : c)
        xs.insert(p.x);
    EXPECT_EQ(xs.size(), c.size());
}

// Leaving with unsaved changes asks; cancel stays, yes saves and leaves, no leaves and drops them.
TEST_F(EditingFlowTest, LeavingWithUnsavedChangesAsksFirst) {
    ASSERT_TRUE(changesQuestion.Has(3000) && changesQuestion.Has(3001) && changesQuestion.Has(3003));
    Timeline t = NewGame();
    t.Do("shot fresh.png", 100);
    Choose(t, 203);
    t.Do("shot edited.png", 100).Do("char 27", 400).Do("shot asked.png", 100);
    t.Click(changesQuestion.Centre(3003), 400).Do("shot stayed.png", 100);
    t.Click(main.Centre(999), 400).Click(changesQuestion.Centre(3000), 400);
    for (int i = 0; i < 3; ++i)
        t.Do("char 8", 50);
    t.Do("type да").Click(save.Centre(304), 800).Do("shot title.png", 100);
    // Again with no: back on the title, nothing kept to recover.
    t.Click(title.Centre(903), 400).Click(Cell(0), 150).Click(select.Centre(304), 500);
    Choose(t, 203);
    t.Click(main.Centre(999), 400).Click(changesQuestion.Centre(3001), 800).Do("shot dropped.png", 100);
    t.Do("quit");
    // A fixed seed: the scene's butterflies fly where the random generator sends them, and with some
    // seeds they cross the dialog's place between the shots compared below.
    const auto run = runner.Run(t.Text(), "--max-ticks 40000 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Rect dialog{200, 170, 600, 430};
    EXPECT_GT(CountDifferences(runner.ReadShot("edited.png"), runner.ReadShot("asked.png"), dialog), 10000)
        << "no question";
    EXPECT_LT(CountDifferences(runner.ReadShot("edited.png"), runner.ReadShot("stayed.png"), dialog), 6000)
        << "cancel did not stay";
    ASSERT_TRUE(std::filesystem::exists(Game("ДА"))) << "yes did not save";
    EXPECT_EQ(ReadPlacements(Game("ДА")).size(), 3u);
    const auto menu = runner.ReadShot("title.png");
    EXPECT_LT(CountDifferences(menu, runner.ReadShot("dropped.png"), Rect{0, 0, 800, 600}), 2000)
        << "no did not leave";
    EXPECT_GT(CountDifferences(menu, runner.ReadShot("fresh.png"), Rect{0, 0, 800, 600}), 100000);
    EXPECT_FALSE(Exists("GAMES/unsaved.level")) << "dropped changes are still kept";
}

// A run ended by quit after an edit leaves the level kept; the next start offers it back, and yes opens
// the constructor with it.
TEST_F(EditingFlowTest, AKilledRunIsRecoveredAtTheNextStart) {
    Timeline t = NewGame();
    Choose(t, 203);
    Choose(t, 205);
    t.Do("quit");
    ASSERT_EQ(runner.Run(t.Text(), "--max-ticks 40000").exitCode, 0);
    ASSERT_TRUE(Exists("GAMES/unsaved.level"));
    for (const std::string& name : {std::string("unsaved.level")}) {
        const std::filesystem::path games = std::filesystem::path(runner.ShotPath("GAMES"));
        for (const auto& entry : std::filesystem::directory_iterator(games))
            EXPECT_NE(entry.path().extension(), ".cci") << "the kept level is listed as a game: " << name;
    }

    Timeline again(1500);
    again.Do("shot offered.png", 100).Click(recoverQuestion.Centre(3000), 800).Do("shot back.png", 100);
    SaveAs(again, "вот");
    again.Do("quit");
    const auto run = runner.Run(again.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto offered = runner.ReadShot("offered.png");
    ASSERT_TRUE(offered.IsOk());
    EXPECT_GT(CountLit(offered, Rect{220, 190, 580, 410}), 50000) << "no recovery question";
    const auto recovered = ReadPlacements(Game("ВОТ"));
    EXPECT_EQ(recovered.size(), 4u) << "start, finish, the bonus and the mine";
    EXPECT_FALSE(Exists("GAMES/unsaved.level")) << "saved: nothing left to recover";
}

// Saving over a game keeps the version it replaced; the load list swaps it back.
TEST_F(EditingFlowTest, AnOverwrittenGameCanBeTakenBack) {
    ASSERT_TRUE(load.Has(305));
    Timeline t = NewGame();
    Choose(t, 203);
    SaveAs(t, "дом");
    Choose(t, 205);
    t.Click(main.Centre(112), 300).Click(save.Centre(304), 300).Click(saveQuestion.Centre(3000), 500);
    t.Click(main.Centre(111), 400)
        .Click(Row(0), 150)
        .Click(load.Centre(305), 200)
        .Click(load.Centre(304), 600);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto current = ReadPlacements(Game("ДОМ"));
    const std::filesystem::path previous = Game("ДОМ").string() + ".1";
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_EQ(current.size(), 3u) << "the first version is back";
    EXPECT_EQ(ReadPlacements(previous).size(), 4u) << "the overwriting one is kept in its place";
    // Each version keeps the picture drawn when it was saved.
    const std::filesystem::path picture = Game("ДОМ").string() + ".png";
    const std::filesystem::path previousPicture = previous.string() + ".png";
    ASSERT_TRUE(std::filesystem::exists(picture) && std::filesystem::exists(previousPicture));
    EXPECT_NE(ReadText(picture), ReadText(previousPicture)) << "the pictures did not go along";
}

// The load list shows the chosen game's picture, drawn when it was saved; a game without one shows the
// icon of its scene; a damaged picture is drawn as nothing.
TEST_F(EditingFlowTest, TheLoadListShowsThePictureOfTheChosenGame) {
    const Rect preview{442, 312, 602, 432};  // where a saved picture stands
    Timeline t = NewGame();
    Choose(t, 203);
    SaveAs(t, "дом");
    t.Click(main.Centre(111), 400).Do("shot unchosen.png", 100);
    t.Click(Row(0), 150).Do("shot load_list_with_pictures.png", 100).Do("quit");
    const auto saved = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(saved.exitCode, 0) << saved.errors;
    const std::filesystem::path picture = Game("ДОМ").string() + ".png";
    ASSERT_TRUE(std::filesystem::exists(picture)) << "no picture beside the saved game";

    // The same list again from the title: without the picture, then with a damaged one.
    const auto chooseFirst = [&](const std::string& shot) {
        Timeline again(2000);
        again.Do("char 32", 500).Click(title.Centre(902), 400).Do("shot before_" + shot, 100);
        again.Click(Row(0), 150);
        again.Do("shot " + shot, 100).Do("quit");
        const auto run = runner.Run(again.Text(), "--max-ticks 40000");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
    };
    std::filesystem::remove(picture);
    chooseFirst("icon.png");
    std::ofstream(picture, std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
    chooseFirst("damaged.png");

    const auto unchosen = runner.ReadShot("unchosen.png");
    const auto withPicture = runner.ReadShot("load_list_with_pictures.png");
    const auto icon = runner.ReadShot("icon.png");
    const auto damaged = runner.ReadShot("damaged.png");
    ASSERT_TRUE(unchosen.IsOk() && withPicture.IsOk() && icon.IsOk() && damaged.IsOk());
    const int area = preview.Width() * preview.Height();
    EXPECT_GT(CountDifferences(unchosen, withPicture, preview), area / 2) << "no picture shown";
    EXPECT_GT(CountDifferences(withPicture, icon, preview), area / 4) << "the picture is not the icon";
    EXPECT_GT(CountDifferences(runner.ReadShot("before_icon.png"), icon, preview), area / 4)
        << "no scene icon without a picture";
    EXPECT_EQ(CountDifferences(runner.ReadShot("before_damaged.png"), damaged, preview), 0)
        << "a damaged picture is drawn as nothing";
}

// The wheel and the keys scroll the view: the knob follows.
TEST_F(EditingFlowTest, WheelAndKeysScroll) {
    const Rect knobAtStart{114, 564, 114 + 36, 594};
    const Rect knobAtEnd{114 + 249, 564, 114 + 249 + 36, 594};
    Timeline t = NewGame();
    t.Do("move 400 300", 100).Do("shot start.png", 100);
    t.Do("press end", 100).Do("shot end.png", 100);
    t.Do("press home", 100).Do("shot home.png", 100);
    t.Do("wheel -8", 100).Do("shot wheel.png", 100);
    t.Do("press pageup", 100).Do("shot pageup.png", 100).Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto start = runner.ReadShot("start.png");
    EXPECT_GT(CountDifferences(start, runner.ReadShot("end.png"), knobAtEnd), 100) << "End";
    EXPECT_EQ(CountDifferences(start, runner.ReadShot("home.png"), knobAtStart), 0) << "Home";
    EXPECT_GT(CountDifferences(start, runner.ReadShot("wheel.png"), knobAtStart), 100) << "the wheel";
    EXPECT_EQ(CountDifferences(start, runner.ReadShot("pageup.png"), knobAtStart), 0) << "Page Up";
}

// Play from here at the far right of the widest scene: the run starts in that view and ends back in it,
// and it records no score.
TEST_F(EditingFlowTest, PlayFromHereStartsInTheViewAndEndsThere) {
    const Rect knobAtEnd{114 + 249, 564, 114 + 249 + 36, 594};
    Timeline t = NewGame(2);
    t.Do("press end", 200).Do("shot view.png", 100).Do("press f5", 3000).Do("shot run.png", 100);
    t.Do("key escape down", 300).Do("key escape up", 300).Do("char 13", 800).Do("shot after.png", 100);
    t.Do("quit");
    const auto run = runner.Run(t.Text(), "--max-ticks 40000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto view = runner.ReadShot("view.png");
    const auto during = runner.ReadShot("run.png");
    ASSERT_TRUE(view.IsOk() && during.IsOk());
    EXPECT_GT(CountDifferences(view, during, Rect{0, 536, 800, 600}), 10000) << "no run";
    // The level behind the run is the same far-right view (its lowest rows, under the HUD and the Hero).
    EXPECT_LT(CountDifferences(view, during, Rect{0, 480, 200, 530}), 200 * 50 / 4);
    EXPECT_EQ(CountDifferences(view, runner.ReadShot("after.png"), knobAtEnd), 0) << "not back at the view";
    EXPECT_FALSE(std::filesystem::exists(runner.ShotPath("score.dat")));
}

// Runs from the Hero selection to the name entry of a finished run: right held with run and a jump every
// second, then the results card and a name.
void RunToTheFinish(Timeline& t, int seconds) {
    t.Do("char 13", 300).Do("char 13", 300).Do("key right down", 0).Do("key lshift down", 500);
    for (int second = 0; second < seconds; ++second)
        t.Do("key up down", 250).Do("key up up", 750);
    t.Do("char 13", 800);
    for (int i = 0; i < 5; ++i)
        t.Do("char 8", 30);
    t.Do("type дошёл", 300).Do("char 13", 500).Do("quit");
}

// A new game on every scene of the catalogue holds the scene's own start and finish; played from the
// constructor, a simple run crosses the whole scene to its finish.
TEST_F(EditingFlowTest, EverySceneBuiltInTheConstructorIsRunToItsFinish) {
    const std::string scenes = ReadText(kDiscScripts / "scene" / "Scenes.xml");
    const std::regex item(R"re(<item name="([^"]*)")re");
    std::vector<std::string> files;
    for (auto it = std::sregex_iterator(scenes.begin(), scenes.end(), item); it != std::sregex_iterator();
         ++it)
        files.push_back((*it)[1]);
    ASSERT_GE(files.size(), 4u);
    ASSERT_LE(files.size(), 6u) << "the flow reaches the first page of the catalogue only";
    FlowRunner::Shot before;
    for (size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k]);
        FlowRunner own(BW_DISC_DIR);
        Timeline t = NewGame(static_cast<int>(k));
        t.Do("shot built.png", 100).Click(main.Centre(130), 600).Do("shot selection.png", 100);
        RunToTheFinish(t, 70);
        const auto run = own.Run(t.Text(), "--max-ticks 60000");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto built = own.ReadShot("built.png");
        ASSERT_TRUE(built.IsOk());
        EXPECT_GT(CountDifferences(built, own.ReadShot("selection.png"), Rect{0, 0, 800, 600}), 10000)
            << "the play button opened nothing";
        // Each scene has a look of its own: its first screen is not the one of the scene before it.
        if (before.IsOk()) {
            EXPECT_GT(CountDifferences(before, built, Rect{0, 80, 800, 530}), 800 * 450 / 2);
        }
        before = built;
        EXPECT_TRUE(std::filesystem::exists(own.ShotPath("score.dat"))) << "not finished";
    }
}

// Each example on the load screen is a level that a simple run finishes: right held with run and a jump
// every second, past the results card to the name entry of a finished run.
TEST_F(EditingFlowTest, EveryExampleLevelIsFinished) {
    const std::string examples = ReadText(kDiscScripts / "examples" / "Examples.xml");
    const std::regex item("<item ");
    const auto count =
        std::distance(std::sregex_iterator(examples.begin(), examples.end(), item), std::sregex_iterator());
    ASSERT_GE(count, 8) << "two for each scene";
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE("example " + std::to_string(k));
        FlowRunner own(BW_DISC_DIR);
        Timeline t(2000);
        t.Do("char 32", 500).Click(title.Centre(902), 400);
        // The list shows nine rows a page; the page-down button turns to the next nine.
        for (int page = 0; page < k / kRowsShown; ++page)
            t.Click(load.Centre(303), 150);
        t.Click(Row(k % kRowsShown), 150).Click(load.Centre(304), 600);
        // The easy ones (even rows) have only the scene's own ditches to jump; the harder ones boxes too.
        RunToTheFinish(t, 45);
        const auto run = own.Run(t.Text(), "--max-ticks 40000");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(std::filesystem::exists(own.ShotPath("score.dat"))) << "not finished";
    }
}

}  // namespace
