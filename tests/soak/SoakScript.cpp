/*
 * Turns a seed and a list of buttons into a text script of timed input lines. ReadButtons collects
 * the clickable rectangles from the screen scripts, and MakeScript alternates a planned game
 * (Episode) with a burst of random actions until the time is used up. Both write through one
 * Writer, which holds the random engine, the output and a virtual clock that only Wait advances.
 * Each random choice draws from that one engine, so adding, removing or reordering a draw changes
 * the rest of the script for a given seed.
 */
#include "soak/SoakScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>

namespace soak {
namespace {

constexpr int kTitleExitButton = 906;
// The title's exit button: no click or drag may end there, on whatever screen is showing.
constexpr Rect kExitArea{410, 418, 640, 482};

const char* const kNames[] = {"ALPHA", "Поле", "ЁЛКА", "test 7", "Зимний лес", "x", "ИГРОК"};
// Escape is not among them; Episode presses it itself to end a run.
const char* const kKeys[] = {"left", "right", "up", "down", "space", "lshift", "rshift"};

bool InExitArea(Point p) {
    return kExitArea.Contains(p);
}

// Keeps a reference to the button list, so the list must outlive the writer.
class Writer {
  public:
    Writer(uint32_t seed, const std::vector<Button>& buttons) : random_(seed), buttons_(buttons) {}

    uint32_t Now() const { return now_; }
    void Wait(int low, int high) { now_ += static_cast<uint32_t>(Between(low, high)); }
    void Line(const std::string& text) { out_ << "at " << now_ << ' ' << text << '\n'; }
    // A point in the exit area writes no line, but the random draws and the wait around it still
    // happen.
    void Click(Point p) {
        if (!InExitArea(p))
            Line("click " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void Type(const std::string& text) { Line("type " + text); }
    void Char(int code) { Line("char " + std::to_string(code)); }

    // One random action, then a pause.
    void RandomAction() {
        // The thresholds are cumulative: 45% button clicks, 15% clicks anywhere, 10% drags, 12%
        // held keys, 8% typing, 5% moves, 2% answers and 3% losing and regaining activation. With
        // no buttons, the first share falls through to clicks anywhere.
        const int roll = Between(0, 99);
        if (roll < 45 && !buttons_.empty()) {
            const Button& button =
                buttons_[static_cast<size_t>(Between(0, static_cast<int>(buttons_.size()) - 1))];
            Click(Centre(button.area));
        } else if (roll < 60) {
            Click(RandomPoint());
        } else if (roll < 70) {
            Drag();
        } else if (roll < 82) {
            HoldKey();
        } else if (roll < 90) {
            Type(Pick(kNames));
            Char(Between(0, 1) == 0 ? 13 : 8);
        } else if (roll < 95) {
            Line("move " + PointText(RandomPoint()));
        } else if (roll < 97) {
            Line("answer " + std::string(Between(0, 1) == 0 ? "ok" : "retry"));
        } else {
            Line("activate 0");
            Wait(100, 500);
            // Activation is restored within the same action, so the following lines do not play to
            // an inactive program.
            Line("activate 1");
        }
        Wait(40, 400);
    }

    std::string Text() const { return out_.str(); }

    // Both ends are included, which is why callers picking an index pass the size minus one.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Between(0, 99) < percent; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[static_cast<size_t>(Between(0, static_cast<int>(N) - 1))];
    }
    void Drag() {
        Point p = RandomPoint();
        if (InExitArea(p))
            return;
        Line("down " + PointText(p));
        for (int step = 0; step < 5; ++step) {
            Wait(20, 60);
            // Braces evaluate left to right, so x is drawn before y on any compiler. Each step
            // moves at most 60 pixels each way and is clamped to the 800 by 600 screen.
            p = Point{std::clamp(p.x + Between(-60, 60), 0, 799), std::clamp(p.y + Between(-60, 60), 0, 599)};
            Line("move " + PointText(p));
        }
        Wait(20, 60);
        // The path may cross the exit area, but the release may not happen there: a drag ending at
        // (500, 450) is released at (500, 417), just above it.
        if (InExitArea(p))
            p.y = kExitArea.top - 1;
        Line("up " + PointText(p));
    }
    // The release is written together with the press, so no key stays down into the next action.
    void HoldKey() {
        const std::string key = Pick(kKeys);
        Line("key " + key + " down");
        Wait(100, 2500);
        Line("key " + key + " up");
    }

  private:
    static Point Centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    Point RandomPoint() { return Point{Between(0, 799), Between(0, 599)}; }
    static std::string PointText(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    std::mt19937 random_;
    const std::vector<Button>& buttons_;
    std::ostringstream out_;
    uint32_t now_ = 0;
};

// Places of the constructor and its screens, as the disc's scripts lay them out.
constexpr Point kNewGame{275, 290};
constexpr Point kCatalogueCells[] = {{175, 180}, {400, 180}, {625, 180}};
constexpr Point kCatalogueOk{652, 498};
constexpr Point kCatalogueButtons[] = {{145, 40}, {235, 40}, {325, 40}, {415, 40}};
constexpr Point kSceneButton{55, 40};
constexpr Point kLoadButton{653, 40};
constexpr Point kSaveButton{745, 40};
constexpr Point kFileOk{530, 490};
constexpr Point kFirstSavedGame{300, 168};
constexpr Point kPlayButton{628, 569};
constexpr Point kLeaveButton{740, 569};
// Yes in the question dialogs, wherever the dialog sits.
constexpr Point kYesButtons[] = {{370, 400}, {310, 384}};
// Cancel, No and OK of whatever screen random input left open: catalogue, files, question, about. Each lies
// where the title has no button, so that on the title they do nothing.
constexpr Point kClosers[] = {{540, 495}, {270, 490}, {440, 387}, {400, 457}};

// Closes what random input may have opened, so that the next game starts from the title or the constructor.
void CloseScreens(Writer& w) {
    // All four places lie outside the exit area, so Click drops none of them.
    for (const Point p : kClosers) {
        w.Click(p);
        w.Wait(400, 600);
    }
}

// One game: a scene from the list, a few objects placed and moved, a save under a new or old name, a load
// of the first saved game, a run, and sometimes back to the title.
void Episode(Writer& w) {
    CloseScreens(w);
    w.Click(kNewGame);
    w.Wait(800, 1500);
    if (w.Chance(50)) {
        w.Click(kSceneButton);
        w.Wait(800, 1200);
    }
    w.Click(w.Pick(kCatalogueCells));
    w.Wait(200, 400);
    w.Click(kCatalogueOk);
    w.Wait(1500, 2500);
    for (int placed = w.Between(1, 4); placed > 0; --placed) {
        w.Click(w.Pick(kCatalogueButtons));
        w.Wait(800, 1200);
        w.Click(w.Pick(kCatalogueCells));
        w.Wait(200, 400);
        w.Click(kCatalogueOk);
        w.Wait(1000, 2000);
        w.Drag();
    }
    w.Click(kSaveButton);
    w.Wait(800, 1200);
    // Three backspaces shorten whatever name the field offers before a new one is typed.
    for (int i = 0; i < 3; ++i)
        w.Char(8);
    w.Type(w.Pick(kNames));
    w.Wait(300, 600);
    w.Click(kFileOk);
    w.Wait(600, 900);
    // There are only seven names, so later games reuse old ones; this click is for the question
    // that may follow. On the other saves it meets no dialog.
    w.Click(w.Pick(kYesButtons));
    w.Wait(1000, 1500);
    w.Click(kLoadButton);
    w.Wait(800, 1200);
    w.Click(kFirstSavedGame);
    w.Wait(200, 400);
    w.Click(kFileOk);
    w.Wait(1500, 2500);
    w.Click(kPlayButton);
    w.Wait(800, 1500);
    w.Click(w.Pick(kYesButtons));
    for (int moves = w.Between(2, 8); moves > 0; --moves)
        w.HoldKey();
    w.Line("key escape down");
    w.Wait(50, 150);
    w.Line("key escape up");
    w.Wait(1000, 2000);
    // In the other 60% of cases the next episode does not start from the title, which is why
    // CloseScreens allows for both places.
    if (w.Chance(40)) {
        w.Click(kLeaveButton);
        w.Wait(600, 900);
        w.Click(w.Pick(kYesButtons));
        w.Wait(1500, 2500);
    }
}

}  // namespace

// A folder that cannot be opened gives an empty list rather than an exception, so the caller has
// to check the size.
std::vector<Button> ReadButtons(const std::string& folder) {
    std::vector<Button> buttons;
    const std::regex init(R"(INIT\((-?\d+),(-?\d+),)");
    // Skips the first number, then captures id, x, y, width and height. The pattern allows no
    // spaces between them.
    const std::regex button(R"(BUTTONBMP\(\d+,(\d+),(-?\d+),(-?\d+),(\d+),(\d+),)");
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = file.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension != ".scr")
            continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex matches and iterators point into this string, so it must be a named object
        // that lives through the loop.
        const std::string script = text.str();
        std::smatch match;
        Point origin;
        if (std::regex_search(script, match, init))
            origin = Point{std::stoi(match[1]), std::stoi(match[2])};
        for (auto it = std::sregex_iterator(script.begin(), script.end(), button);
             it != std::sregex_iterator(); ++it) {
            const int id = std::stoi((*it)[1]);
            // Button positions are relative to the screen's INIT position: INIT(100,50, with a
            // button at 20,30 sized 80 by 40 gives the rectangle 120, 80, 200, 120.
            const int x = origin.x + std::stoi((*it)[2]);
            const int y = origin.y + std::stoi((*it)[3]);
            if (id == kTitleExitButton)
                continue;
            buttons.push_back(Button{file.path().filename().string(), id,
                                     Rect{x, y, x + std::stoi((*it)[4]), y + std::stoi((*it)[5])}});
        }
    }
    // Directory order is unspecified and RandomAction picks by index, so the list gets an order of
    // its own: by id, then by left edge.
    std::sort(buttons.begin(), buttons.end(), [](const Button& a, const Button& b) {
        return a.id != b.id ? a.id < b.id : a.area.left < b.area.left;
    });
    return buttons;
}

std::string MakeScript(uint32_t seed, uint32_t virtualMs, const std::vector<Button>& buttons) {
    Writer writer(seed, buttons);
    writer.Line("answer retry");
    // Equal bounds make an exact pause, so the key comes at 3000 and the first episode starts at
    // 4500.
    writer.Wait(3000, 3000);
    writer.Char(32);  // past the intro
    writer.Wait(1500, 1500);
    // The limit is tested only between rounds, so an episode begun just before it is written to
    // its end and quit comes later than virtualMs.
    while (writer.Now() < virtualMs) {
        Episode(writer);
        for (int noise = writer.Between(0, 20); noise > 0; --noise)
            writer.RandomAction();
    }
    writer.Line("quit");
    return "# soak, seed " + std::to_string(seed) + "\n" + writer.Text();
}

}  // namespace soak
