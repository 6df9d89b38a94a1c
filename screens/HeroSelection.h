#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "ui/ScriptWindow.h"

class Bitmap;

// The choice between the two heroes before a run: a click on a portrait marks it, confirm answers the
// parent with Notify(5, kind, the hero's description file), cancel with Notify(4, kind, "").
class HeroSelection : public ScriptWindow {
  public:
    static constexpr int kConfirmButton = 3000;
    static constexpr int kCancelButton = 3001;
    static constexpr int kYesCode = 5;
    static constexpr int kNoCode = 4;
    // Portraits in window coordinates; they share the column x = 211, which belongs to hero 1.
    static constexpr Rect kHero1Area{17, 33, 212, 208};
    static constexpr Rect kHero2Area{211, 33, 406, 208};
    static constexpr const char* kHero1File = "hero_alt.xml";
    static constexpr const char* kHero2File = "hero.xml";

    HeroSelection(DDWindow* parent, const char* scriptName, int kind, const std::string& currentHeroFile);
    ~HeroSelection() override;

    void Draw() override;
    bool OnMouseDown(Point p) override;
    bool OnChar(int charCode) override;
    void Notify(int code, int value, std::string text) override;

    int Kind() const { return kind_; }
    int ChosenHero() const { return chosenHero_; }
    // The description file of the chosen hero.
    std::string ChosenFile() const;

  private:
    int kind_;
    int chosenHero_;
    std::unique_ptr<Bitmap> hero1Picture_;
    std::unique_ptr<Bitmap> hero2Picture_;
};
