// The girl's figure as drawn: legs that stay in sight through a somersault, a skirt that swings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/disc/HeroArt.h"

namespace {

using disc::RgbaImage;

// Returns a reference into the caller's vector, which must outlive it. An unknown name records a
// failure and falls back to the first action, so the list must not be empty.
const disc::HeroAction& ActionNamed(const std::vector<disc::HeroAction>& actions, const std::string& name) {
    for (const disc::HeroAction& action : actions)
        if (action.name == name)
            return action;
    ADD_FAILURE() << "no action " << name;
    return actions.front();
}

// Colour channels run from 0 to 1 and are scaled to bytes here. Each channel is compared on its
// own: 0.5 becomes 127.5, so a tolerance of 10 accepts 118 to 137. Pixels less than half opaque
// never match.
bool Near(const uint8_t* p, const disc::Colour& c, int tolerance) {
    return p[3] >= 128 && std::abs(p[0] - c.red * 255) <= tolerance &&
           std::abs(p[1] - c.green * 255) <= tolerance && std::abs(p[2] - c.blue * 255) <= tolerance;
}

int CountNear(const RgbaImage& image, const disc::Colour& colour, int tolerance, int fromRow = 0) {
    int count = 0;
    for (int y = fromRow; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count +=
                Near(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4], colour, tolerance) ? 1 : 0;
    return count;
}

TEST(GirlFigure, HerLegsShowInEveryFrameOfASomersault) {
    const disc::FigureLook look = disc::GirlLook();
    const std::vector<disc::HeroAction> actions = disc::HeroActions(look);
    for (const char* name : {"salto", "run_salto"}) {
        const disc::HeroAction& salto = ActionNamed(actions, name);
        for (size_t f = 0; f < salto.frames.size(); ++f) {
            const RgbaImage frame = disc::PaintHeroFrame(look, salto.frames[f].pose, true);
            // Bare skin of the legs and the shoes, both at least a little.
            EXPECT_GE(CountNear(frame, look.shoes, 40), 40) << name << " frame " << f << ": shoes hidden";
            // Socks and bare skin are added together, so either may be mostly covered as long as
            // both make up 60 pixels.
            EXPECT_GE(CountNear(frame, look.socks, 10) + CountNear(frame, look.legs, 18), 60)
                << name << " frame " << f << ": legs hidden";
        }
    }
}

TEST(GirlFigure, HerSkirtSwingsThroughTheWalk) {
    const disc::FigureLook look = disc::GirlLook();
    const std::vector<disc::HeroAction> actions = disc::HeroActions(look);
    const disc::HeroAction& walk = ActionNamed(actions, "walk");
    std::set<int> widths;
    for (const disc::HeroFrame& frame : walk.frames) {
        const RgbaImage image = disc::PaintHeroFrame(look, frame.pose, true);
        // The skirt's reach, in the rows between the waist and the knees.
        int left = image.width, right = -1;
        // Sixteen rows, from 50 down to 35 above the key line; the upper limit is exclusive.
        for (int y = disc::kHeroKeyY - 50; y < disc::kHeroKeyY - 34; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Near(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4], look.top, 60)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // With no matching pixel, right stays -1 and left stays at the image width, so this stops
        // the test before a meaningless width is stored.
        ASSERT_GT(right, left);
        widths.insert(right - left);
    }
    // The set is sorted, so its ends are the narrowest and the widest reach: 30 and 36 pass, 30
    // and 35 fail.
    EXPECT_GE(*widths.rbegin() - *widths.begin(), 6) << "a rigid skirt keeps one width";
}

}  // namespace
