/*
 * Loads the display pictures once, at construction, and lends them out as plain pointers that stay
 * valid as long as this object lives. A picture that fails to load is kept as null and does not
 * stop the others.
 */
#include "world/HudImages.h"

#include <string>

#include "graphics/Bitmap.h"

namespace {

std::unique_ptr<Bitmap> LoadPicture(const std::string& name, bool keyed) {
    auto bitmap = std::make_unique<Bitmap>(name);
    // Null instead of an unloaded Bitmap, so that users need to test only the pointer.
    if (!bitmap->IsLoaded())
        return nullptr;
    if (keyed)
        bitmap->SetTransparentColour(0, 0, 255);
    return bitmap;
}

}  // namespace

HudImages::HudImages() {
    for (int i = 0; i < kHealthIcons; ++i)
        healthIcons_[i] = LoadPicture("gals" + std::to_string(i) + ".bmp", true);
    emptyHeart_ = LoadPicture("gals4.bmp", true);
    medalIcon_ = LoadPicture("int/medal_ico.bmp", true);
    plusSign_ = LoadPicture("int/plus.bmp", true);
    glue_ = LoadPicture("int/glue.bmp", true);
    digits_ = LoadPicture("cifri.bmp", true);
    // Slots count from 0 but the file names from 1: slot 0 loads mine_ico1.bmp.
    for (int i = 0; i < kMineIcons; ++i)
        mineIcons_[i] = LoadPicture("mines/mine_ico" + std::to_string(i + 1) + ".bmp", true);
    progressTrack_ = LoadPicture("int/trace.bmp", true);
    progressMarker_ = LoadPicture("int/trace_dvigun.bmp", true);
    mineBarBackground_ = LoadPicture("mines/ico_bar_fon.bmp", true);
    // The only picture loaded without a transparent colour.
    mineBar_ = LoadPicture("mines/ico_bar.bmp", false);
}

HudImages::~HudImages() = default;

const Bitmap* HudImages::HealthIcon(int quarter) const {
    return quarter >= 0 && quarter < kHealthIcons ? healthIcons_[quarter].get() : nullptr;
}

const Bitmap* HudImages::MineIcon(int slot) const {
    return slot >= 0 && slot < kMineIcons ? mineIcons_[slot].get() : nullptr;
}
