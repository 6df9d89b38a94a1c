#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "flows/FlowRunner.h"

// The constructor end to end on the built disc: a new game from the scene catalogue, one object from each
// catalogue, saving under a Cyrillic name, loading from the title and from the constructor, dragging,
// deleting, the overwrite question, and what was saved against what is shown and saved again.
namespace {

const std::filesystem::path kScripts = BW_SCRIPT_DIR;
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";
constexpr int kScreenHeight = 600;

std::string At(int ms, const std::string& command) {
    return "at " + std::to_string(ms) + " " + command + "\n";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

// A headless script written in order, each command a given time after the one before.
class Timeline {
  public:
    explicit Timeline(int startMs) : ms_(startMs) {}
    Timeline& Do(const std::string& command, int after = 200) {
        text_ += At(ms_, command);
        ms_ += after;
        return *this;
    }
    Timeline& Click(Point p, int after = 200) { return Do(PointCommand("click", p), after); }
    Timeline& Mouse(const char* action, Point p, int after) { return Do(PointCommand(action, p), after); }
    // Press, move in steps, release.
    Timeline& Drag(Point from, Point to, int steps) {
        Mouse("down", from, 20);
        for (int i = 1; i <= steps; ++i)
            Mouse("move", Point{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                  20);
        return Mouse("up", to, 200);
    }
    const std::string& Text() const { return text_; }

  private:
    static std::string PointCommand(const char* action, Point p) {
        return std::string(action) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    }
    int ms_;
    std::string text_;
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
    // The saved-games row k on the screen.
    static Point Row(int k) { return Point{140, 156 + 30 * k + 15}; }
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
    build.Click(main.Centre(102));
    Choose(build, 203);
    build.Click(main.Centre(102));
    Choose(build, 204, true);
    build.Click(main.Centre(102));
    Choose(build, 205);
    for (int i = 0; i < 3; ++i)
        build.Click(main.Centre(101));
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
    edit.Click(Row(1), 150).Click(load.Centre(304), 200);  // no second game: nothing picked, nothing loaded
    edit.Click(Row(0), 150).Click(load.Centre(304), 500).Do("shot loaded.png", 100);
    // Drag the bonus left and up, delete the mine after the question, drag the crate against the right edge.
    const Point onBonus = OnActor(*bonus, 800);
    edit.Click(main.Centre(102)).Drag(onBonus, Point{onBonus.x - 150, onBonus.y - 50}, 6);
    edit.Click(main.Centre(102)).Click(main.Centre(102));
    edit.Click(main.Centre(120)).Click(OnActor(*mine, 2400), 300).Do("shot delete.png", 100);
    edit.Click(deleteQuestion.Centre(3000), 300);
    for (int i = 0; i < 3; ++i)
        edit.Click(main.Centre(101));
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
        t.Click(main.Centre(102));
    t.Do("shot buttons.png", 100);
    for (int i = 0; i < 5; ++i)
        t.Click(main.Centre(101));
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
