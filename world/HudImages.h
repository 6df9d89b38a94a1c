#pragma once

#include <array>
#include <memory>

class Bitmap;

// The pictures of the head-up display drawn over a run: health icons and the empty heart, the medal icon,
// digits, mine icons and bars, the progress track and its marker. A picture that does not load leaves its
// slot empty (none).
class Config;

class HudImages {
  public:
    static constexpr int kHealthIcons = 4;
    static constexpr int kMineIcons = 3;

    explicit HudImages(const Config& config);
    ~HudImages();
    HudImages(const HudImages&) = delete;
    HudImages& operator=(const HudImages&) = delete;

    // quarter 0 is the full icon, then three quarters, half and one quarter.
    const Bitmap* HealthIcon(int quarter) const;
    // The outline of a heart without energy, drawn in the full icon's rectangle.
    const Bitmap* EmptyHeart() const { return emptyHeart_.get(); }
    const Bitmap* MedalIcon() const { return medalIcon_.get(); }
    // Drawn before the digits of points rising where they were earned.
    const Bitmap* PlusSign() const { return plusSign_.get(); }
    // The puddle under the feet of a Hero who cannot jump.
    const Bitmap* GlueUnderFeet() const { return glue_.get(); }
    const Bitmap* Digits() const { return digits_.get(); }
    const Bitmap* MineIcon(int slot) const;
    const Bitmap* ProgressTrack() const { return progressTrack_.get(); }
    const Bitmap* ProgressMarker() const { return progressMarker_.get(); }
    const Bitmap* MineBarBackground() const { return mineBarBackground_.get(); }
    // Drawn opaque: it has no colour key.
    const Bitmap* MineBar() const { return mineBar_.get(); }

  private:
    std::array<std::unique_ptr<Bitmap>, kHealthIcons> healthIcons_;
    std::unique_ptr<Bitmap> emptyHeart_;
    std::unique_ptr<Bitmap> medalIcon_;
    std::unique_ptr<Bitmap> plusSign_;
    std::unique_ptr<Bitmap> glue_;
    std::unique_ptr<Bitmap> digits_;
    std::array<std::unique_ptr<Bitmap>, kMineIcons> mineIcons_;
    std::unique_ptr<Bitmap> progressTrack_;
    std::unique_ptr<Bitmap> progressMarker_;
    std::unique_ptr<Bitmap> mineBarBackground_;
    std::unique_ptr<Bitmap> mineBar_;
};
