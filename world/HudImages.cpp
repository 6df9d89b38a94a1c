/*
 * Loads the display's pictures once, in the constructor, and lends them out as plain pointers.
 * This object owns them, so a pointer must not outlive it, and callers have to expect null.
 */
#include "world/HudImages.h"

#include <string>

#include "graphics/Bitmap.h"

namespace {

std::unique_ptr<Bitmap> LoadPicture(const Config& config, const std::string& name, bool keyed) {
    auto bitmap = std::make_unique<Bitmap>(name, &config);
    if (!bitmap->IsLoaded())
        return nullptr;
    // The key is set only on a loaded bitmap; an unkeyed one is left as it was loaded.
    if (keyed)
        bitmap->SetTransparentColour(0, 0, 255);
    return bitmap;
}

}  // namespace

HudImages::HudImages(const Config& config) {
    for (int i = 0; i < kHealthIcons; ++i)
        healthIcons_[i] = LoadPicture(config, "gals" + std::to_string(i) + ".bmp", true);
    emptyHeart_ = LoadPicture(config, "gals4.bmp", true);
    medalIcon_ = LoadPicture(config, "int/medal_ico.bmp", true);
    plusSign_ = LoadPicture(config, "int/plus.bmp", true);
    glue_ = LoadPicture(config, "int/glue.bmp", true);
    digits_ = LoadPicture(config, "cifri.bmp", true);
    for (int i = 0; i < kMineIcons; ++i)
        mineIcons_[i] = LoadPicture(config, "mines/mine_ico" + std::to_string(i + 1) + ".bmp", true);
    // The mine files count from 1: slot 0 holds mine_ico1.bmp.
    progressTrack_ = LoadPicture(config, "int/trace.bmp", true);
    progressMarker_ = LoadPicture(config, "int/trace_dvigun.bmp", true);
    mineBarBackground_ = LoadPicture(config, "mines/ico_bar_fon.bmp", true);
    mineBar_ = LoadPicture(config, "mines/ico_bar.bmp", false);
}

// Defined here because unique_ptr needs the complete Bitmap type to delete it, and the header only
// declares it.
HudImages::~HudImages() = default;

const Bitmap* HudImages::HealthIcon(int quarter) const {
    return quarter >= 0 && quarter < kHealthIcons ? healthIcons_[quarter].get() : nullptr;
}

const Bitmap* HudImages::MineIcon(int slot) const {
    return slot >= 0 && slot < kMineIcons ? mineIcons_[slot].get() : nullptr;
}
