/*
 * Builds one JSON text from the game's live objects, reading them through const references and
 * pointers. DescribeGame collects the open screens from the window tree, then adds the world only
 * when it exists and has a scene; DescribeWorld in turn nests the Hero and the actors. Names pass
 * through Text before they enter the JSON, because dump throws on a string that is not valid
 * UTF-8.
 */
#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/Animation.h"
#include "app/GameApp.h"
#include "platform/Cp1251.h"
#include "ui/ScriptWindow.h"
#include "world/Scene.h"
#include "world/World.h"

namespace {

using nlohmann::json;

// Names from the disc are code page 1251; JSON wants UTF-8.
std::string Text(const std::string& cp1251) {
    return platform::Cp1251ToUtf8(cp1251);
}

// With no current animation the answer is an empty string, so the key stays in the output.
std::string AnimationName(const Actor& actor) {
    return actor.Current() ? Text(actor.Current()->Name()) : std::string();
}

// Drawing order is children first to last, so a depth-first walk in that order lists the screens bottom to
// top.
void CollectScreens(const DDWindow& window, json& screens) {
    // The sibling ring closes on itself: the walk ends at the last child, shown or not.
    for (const DDWindow* child = window.FirstChild(); child != nullptr; child = child->NextSibling()) {
        // Null for windows of other kinds: they are not listed, but their children are still
        // searched.
        const auto* screen = dynamic_cast<const ScriptWindow*>(child);
        if (child->IsVisible()) {
            if (screen != nullptr && !screen->IsClosing())
                screens.push_back(Text(screen->ScriptName()));
            // A hidden window hides its whole subtree, while a closing screen is only left out
            // itself.
            CollectScreens(*child, screens);
        }
        if (child == window.LastChild())
            break;
    }
}

json DescribeHero(const Hero& hero, int32_t viewX) {
    return {
        {"x", viewX + hero.X()},
        {"y", hero.Y()},
        {"animation", AnimationName(hero)},
        {"facing", hero.KeyFacing() != 0 ? "right" : "left"},
        {"frozen", hero.Timer(Hero::kFrozenTimer) > 0},
        {"slowed", hero.Timer(Hero::kSlowedTimer) > 0},
        {"noJump", hero.Timer(Hero::kNoJumpTimer) > 0},
        {"visible", hero.IsVisible()},
        {"controllable", hero.IsControllable()},
        {"dying", hero.IsDying()},
        {"blinking", hero.IsBlinking()},
        {"falling", hero.IsFalling()},
        {"finishing", hero.IsFinishing()},
    };
}

json DescribeActor(const Opponent& actor) {
    return {
        {"src", Text(actor.FileName())},
        {"name", Text(actor.Name())},
        {"kind", Opponent::TypeOfKind(actor.Kind())},
        {"x", actor.X()},
        {"y", actor.Y()},
        {"state", StateName(actor.State())},
        {"visible", actor.IsVisible()},
        {"active", actor.IsActive()},
        {"animation", AnimationName(actor)},
    };
}

json DescribeWorld(const World& world) {
    const HudState hud = world.GetHudState();
    const Hero* hero = world.GetHero();
    const World::Assist assist = world.ActiveAssist();
    json described = {
        {"playing", world.IsPlaying()},
        {"scrollX", world.GetScrollX()},
        {"levelWidth", world.GetLevelWidth()},
        {"clockSeconds", hud.seconds},
        {"score", hud.score},
        {"energy", hud.energy},
        {"medals", hero ? hero->Medals() : 0},
        {"assist", {{"speedPercent", assist.speedPercent}, {"noDamage", assist.noDamage}}},
    };
    // Outside play the "hero" key is absent, though "medals" above still comes from the Hero if
    // there is one.
    if (world.IsPlaying() && hero != nullptr)
        described["hero"] = DescribeHero(*hero, world.GetScrollX());
    // An explicit array, so that a level without actors gives [] and not null.
    json actors = json::array();
    for (const auto& actor : world.Actors())
        actors.push_back(DescribeActor(*actor));
    described["actors"] = std::move(actors);
    return described;
}

}  // namespace

std::string DescribeGame(const GameApp& game) {
    json screens = json::array();
    CollectScreens(game, screens);
    json state = {{"screens", std::move(screens)}};
    if (const World* world = game.GetWorld(); world != nullptr && world->GetScene() != nullptr)
        state["world"] = DescribeWorld(*world);
    return state.dump(2) + "\n";
}
