#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Hero.h"
#include "anim/AnimFixtures.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"

namespace herotest {

// Every frame shows the 20x40 body anchored at its bottom middle, with the foot segment along its bottom.
inline std::string Frame(int moveX, int moveY, bool stop) {
    return "<frame src='body.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20' MoveX='" +
           std::to_string(moveX) + "' MoveY='" + std::to_string(moveY) + "'" +
           (stop ? " StopFrame='true'" : "") + "/>";
}

// frames frames moving by (moveX, moveY) each; the last one is a stop frame when asked.
inline std::string Action(const std::string& name, int frames, int moveX = 0, int moveY = 0,
                          bool lastStops = true, const std::string& box = "") {
    std::string text = "<action name='" + name + "' FrameRate='10'" + box + ">";
    for (int i = 0; i < frames; ++i)
        text += Frame(moveX, moveY, lastStops && i == frames - 1);
    return text + "</action>";
}

// Stored pictures look left, so a negative MoveX walks left unmirrored and right mirrored.
inline std::string HeroDescription() {
    std::string text = "<boot name='Hero'>";
    for (const char* still : {"default", "landing", "finish", "break_down", "idle1", "idle2", "idle3",
                              "idle4", "idle5", "sit", "up", "umer", "rescue_help", "down"})
        text += Action(still, 1);
    text += Action("udar", 8);
    text += Action("walk", 4, -5);
    text += Action("run", 4, -10);
    text += Action("walk_down", 4, -3);
    text += "<action name='jump' FrameRate='10'>" + Frame(0, 10, false) + Frame(0, -10, true) + "</action>";
    text += "<action name='salto' FrameRate='10'>" + Frame(0, 10, false) + Frame(0, -10, true) + "</action>";
    text += Action("walk_jump", 4, -20);
    text += Action("walk_jump_small", 4, -5);
    text += Action("run_salto", 4, -30);
    text += Action("run_salto_small", 4, -10);
    text += "<action name='drop' FrameRate='10'>" + Frame(0, -20, true) + "</action>";
    text +=
        "<action name='drop_move' FrameRate='10'>" + Frame(0, -5, true) + Frame(0, -5, true) + "</action>";
    text += Action("boxed", 1, 0, 0, true, " X='2' Y='5' W='10' H='20'");
    return text + "</boot>";
}

constexpr int32_t kGround = 100;
constexpr int32_t kLevelWidth = 2400;

// A disc with the Hero's description, a level 2400 wide and a work layer with a ground line at height 100.
class HeroTestBase : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("body.bmp", fixtures::Filled(20, 40, 'H'));
        disc.AddBitmap("box.bmp", fixtures::Filled(40, 40, 'X'));
        disc.AddXml("hero.xml", HeroDescription());
        ASSERT_TRUE(disc.Open());
        disc.GetConfig().SetLevelWidth(kLevelWidth);
        disc.backend.now = 10000;
        layer = std::make_unique<Layer>(disc.Context(), 100, 100, 0);
        AddGround();
        layer->SetScroll(0, 0);
        hero = std::make_unique<Hero>(disc.Context(), "hero.xml", 0, 0, layer.get());
        StandAt(200);
    }

    void TearDown() override {
        hero.reset();
        layer.reset();
    }

    virtual void AddGround() { layer->AddBound(0, kGround, kLevelWidth); }

    // A fresh run: the Hero stands on the ground at screen x, still, facing left, three hearts.
    void StandAt(int32_t x) {
        hero->Reset(x);
        hero->SetPosition(x, kGround);
        hero->SetEnergy(12);
        hero->SetPlaying(false);
    }

    // A solid 40x40 box standing on the ground with its left edge at scene x.
    Sprite* AddBox(int32_t x) {
        Sprite* box =
            layer->AddImage(x, kGround, disc.Context().Bitmaps().Acquire("box.bmp"), Sprite::kSolid, false);
        if (!box) {
            ADD_FAILURE() << "the box did not go into the layer";
            return nullptr;
        }
        box->AddBound(0, 0, 40);
        layer->SetScroll(layer->GetOffsetX(), 0);
        return box;
    }

    // Advances the clock and runs one tick.
    bool TickAfter(uint32_t ms, uint32_t keys) {
        disc.backend.now += ms;
        return hero->Tick(keys);
    }

    std::string Playing() const { return hero->Current() ? hero->Current()->Name() : std::string(); }

    fixtures::DataDisc disc;
    std::unique_ptr<Layer> layer;
    std::unique_ptr<Hero> hero;
};

}  // namespace herotest
