#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "actors/Opponent.h"
#include "anim/Actor.h"
#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "app/GameApp.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/QuestionDialog.h"
#include "world/Barrier.h"
#include "world/Layer.h"
#include "world/Scene.h"

namespace {

constexpr const char* kScoreFile = "score.dat";
constexpr const char* kHeroFile = "hero.xml";
constexpr const char* kDeleteQuestionScript = "quest_del.SCR";
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kHeroStartX = 400;
constexpr int kHeroStartY = 100;
constexpr int kEdgeScrollStep = 3;
constexpr int kPushStep = 10;
// A walking opponent is pushed out of barriers at most this many steps: a row of barriers without end (a
// damaged level) must not hang the constructor.
constexpr int kMaxPushSteps = 1000;
constexpr int kDragRightMargin = 100;
constexpr int kMarkerLowest = 150;
constexpr int kMarkerHighest = 600;
constexpr int kFlyHigh = 180;
constexpr int kFlyLow = 90;
constexpr int kArrowCursor = 0;
constexpr int kTakeCursor = 1;

std::string DefaultName() {
    return platform::Utf8ToCp1251("ИМЯ");
}

bool IsNoSurface(int32_t distance) {
    return distance >= kNoSurface || distance <= -kNoSurface;
}

bool IsMarker(const Opponent& actor) {
    return actor.Kind() == Opponent::kStart || actor.Kind() == Opponent::kFinish;
}

bool NeverKept(const Opponent& actor) {
    return actor.Kind() == Opponent::kHelper || actor.Kind() == Opponent::kBoom;
}

// A barrier placed by the player: a solid or walk-on still picture. Scene movies of the work layer count as
// solid for the actors but are part of the scene, not of the placements.
bool IsPlacedBarrier(const Sprite& element) {
    const int32_t kind = element.Kind();
    if (kind != Sprite::kSolid && kind != Sprite::kWalkOn)
        return false;
    return dynamic_cast<const SceneAnimation*>(&element) == nullptr;
}

void SelectCursor(int kind) {
    if (TheCursorSet)
        TheCursorSet->Select(kind);
}

void PlayClick1() {
    if (TheConfig)
        TheConfig->PlayClick1();
}

void PlayClick2() {
    if (TheConfig)
        TheConfig->PlayClick2();
}

std::string Decimal(int32_t value) {
    return std::to_string(value);
}

}  // namespace

World::World(Display& display) : gameName_(DefaultName()), display_(display), playerName_(DefaultName()) {
    scores_.Read(kScoreFile);
}

World::~World() {
    ResetLevel();
}

std::string World::GetHeroFile() const {
    return hero_ ? hero_->FileName() : std::string(kHeroFile);
}

void World::EnsureHero() {
    if (!hero_)
        hero_ = std::make_unique<Actor>(kHeroFile, kHeroStartX, kHeroStartY, nullptr, "");
}

void World::ResetLevel() {
    gameName_ = DefaultName();
    ForgetPicked();
    editingAllowed_ = true;
    // Opponents take their hidden obstacles out of the work layer, so they go before the Scene.
    actors_.clear();
    helper_ = nullptr;
    workLayer_ = nullptr;
    if (hero_)
        hero_->SetLayer(nullptr);
    scene_.reset();
    document_.reset();
}

bool World::Load(const std::string& path, bool fromResources) {
    ResetLevel();
    if (fromResources && !anim::AcceptDataName(path, "scene"))
        return false;
    auto document = std::make_unique<XmlDoc>(path, fromResources);
    if (!document->IsLoaded())
        return false;
    document_ = std::move(document);
    scene_ = std::make_unique<Scene>(display_, *document_);
    workLayer_ = scene_->FindLayer("work");
    EnsureHero();
    if (workLayer_ && hero_) {
        hero_->SetLayer(workLayer_);
        CreateBarriers();
        CreateOpponents();
    }
    // New elements know their height only after a scroll.
    scene_->SetScroll(scrollX_, scrollY_);
    for (auto& actor : actors_)
        actor->PlaceHiddenObstacle();
    return true;
}

void World::CreateBarriers() {
    for (XmlNode element : document_->ElementsByTagName("barrier")) {
        const std::string source = XmlDoc::Attribute(element, "src");
        if (!CreateBarrier(*workLayer_, source, anim::ReadCoordinate(element, "x"),
                           anim::ReadCoordinate(element, "y"))) {
            std::fprintf(stderr, "level: barrier \"%s\" skipped\n", source.c_str());
        }
    }
}

void World::CreateOpponents() {
    for (XmlNode element : document_->ElementsByTagName("opponent")) {
        const std::string source = XmlDoc::Attribute(element, "src");
        std::unique_ptr<Opponent> actor =
            MakeActor(source, anim::ReadCoordinate(element, "x"), anim::ReadCoordinate(element, "y"),
                      XmlDoc::AttributeInt(element, "direction"));
        if (!actor) {
            std::fprintf(stderr, "level: opponent \"%s\" skipped\n", source.c_str());
            continue;
        }
        // Helpers and explosions belong to a run, never to a level.
        if (NeverKept(*actor))
            continue;
        InsertActor(std::move(actor));
    }
}

std::unique_ptr<Opponent> World::MakeActor(const std::string& fileName, int32_t x, int32_t y, int32_t dir) {
    if (!anim::AcceptDataName(fileName, "actor description"))
        return nullptr;
    auto actor = std::make_unique<Opponent>(fileName, x, y, dir, workLayer_, "");
    // A description that did not load (or names nothing to show) gives an object that can be neither seen
    // nor picked: it is left out rather than kept and saved again.
    if (actor->Animations().empty())
        return nullptr;
    actor->SetHero(hero_.get());
    return actor;
}

Opponent* World::InsertActor(std::unique_ptr<Opponent> actor) {
    Opponent* inserted = actor.get();
    auto at = actors_.end();
    if (actor->Depth() == 1) {
        at = actors_.begin();
    } else if (actor->Kind() != Opponent::kSuspended) {
        for (auto it = actors_.end(); it != actors_.begin();) {
            --it;
            if ((*it)->Kind() != Opponent::kSuspended) {
                at = it == actors_.begin() ? it : std::prev(it);
                break;
            }
        }
    }
    actors_.insert(at, std::move(actor));
    return inserted;
}

void World::RemoveActor(const Opponent* actor) {
    if (actor == helper_)
        helper_ = nullptr;
    if (actor == pickedActor_)
        pickedActor_ = nullptr;
    auto found = std::find_if(actors_.begin(), actors_.end(),
                              [actor](const std::unique_ptr<Opponent>& a) { return a.get() == actor; });
    if (found != actors_.end())
        actors_.erase(found);
}

bool World::Save(const std::string& path) {
    if (!scene_ || !document_)
        return false;
    const XmlNode root = document_->Root();
    XmlNode opponents = root.child("opponents");
    XmlNode barriers = root.child("barriers");
    if (!opponents || !barriers)
        return false;
    XmlDoc::RemoveAllChildren(opponents);
    XmlDoc::RemoveAllChildren(barriers);
    for (const auto& actor : actors_) {
        if (!actor || NeverKept(*actor))
            continue;
        XmlNode element = document_->CreateElement("opponent");
        XmlDoc::SetAttribute(element, "src", actor->FileName());
        XmlDoc::SetAttribute(element, "x", Decimal(actor->X()));
        XmlDoc::SetAttribute(element, "y", Decimal(actor->Y()));
        XmlDoc::SetAttribute(element, "direction", actor->Facing() ? "1" : "0");
        XmlDoc::AppendChild(opponents, element);
    }
    if (workLayer_) {
        // Oldest first: loading puts each barrier in front of the ones before it, so the drawing order
        // survives a save and load.
        const auto& elements = workLayer_->Elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            const auto& sprite = *it;
            if (!sprite || !IsPlacedBarrier(*sprite))
                continue;
            XmlNode element = document_->CreateElement("barrier");
            XmlDoc::SetAttribute(element, "src", sprite->Name());
            XmlDoc::SetAttribute(element, "x", Decimal(sprite->X()));
            XmlDoc::SetAttribute(element, "y", Decimal(sprite->Y()));
            XmlDoc::SetAttribute(element, "type", Decimal(sprite->Kind()));
            XmlDoc::AppendChild(barriers, element);
        }
    }
    return document_->Save(path);
}

int World::GetSceneId() const {
    return scene_ ? scene_->GetId() : 0;
}

std::string World::GetSceneWave() const {
    return scene_ ? scene_->GetWave() : std::string();
}

void World::SetSceneMusicVolume(int volume) {
    if (scene_)
        scene_->SetMusicVolume(volume);
}

std::string World::SceneName() const {
    return scene_ ? scene_->GetName() : std::string();
}

void World::Update(uint32_t) {
    if (!playing_)
        DragAgainstEdges();
}

void World::DragAgainstEdges() {
    if (!pickedActor_ && !pickedBarrier_)
        return;
    if (!platform::HasPlatform())
        return;
    const Point mouse = platform::ThePlatform().MousePosition();
    const int offset = GetScrollX();
    int step = 0;
    if (mouse.x >= 0 && mouse.x <= 1 && offset > 0) {
        step = -kEdgeScrollStep;
    } else if (mouse.x >= kScreenWidth - 2 && GetLevelWidth() > offset + kScreenWidth) {
        step = kEdgeScrollStep;
    }
    if (step == 0)
        return;
    ScrollBy(step, 0);
    // The camera stops at the level's edges: the object moves as far as the view did, so it stays under
    // the mouse.
    const int moved = GetScrollX() - offset;
    if (pickedBarrier_) {
        pickedBarrier_->SetPosition(pickedBarrier_->X() + moved, pickedBarrier_->Y());
        pickedBarrier_->SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
    } else {
        pickedActor_->SetPosition(pickedActor_->X() + moved, pickedActor_->Y());
        pickedActor_->PlaceHiddenObstacle();
    }
}

void World::Draw(Surface& surface, const Rect& clip) {
    if (!scene_)
        return;
    for (const char* name : {"back", "medium", "work"})
        scene_->DrawLayer(name, surface, clip);
    DrawActors(surface);
    for (const char* name : {"front1", "front"})
        scene_->DrawLayer(name, surface, clip);
}

void World::DrawActors(Surface& surface) {
    for (const auto& actor : actors_) {
        if (actor && actor->Kind() != Opponent::kHelper)
            actor->Draw(surface);
    }
}

// No Hero yet: play is only the state, so the controller's pause and retry paths can run.
void World::StartPlay(const std::string&) {
    ForgetPicked();
    playing_ = true;
}

void World::StopPlay() {
    playing_ = false;
}

void World::SetScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
    if (scene_)
        scene_->SetScroll(x, y);
}

void World::ScrollBy(int dx, int dy) {
    if (TheGame) {
        TheGame->ScrollBy(dx, dy);
        return;
    }
    const int maxX = std::max(GetLevelWidth() - kScreenWidth, 0);
    SetScroll(std::clamp(scrollX_ + dx, 0, maxX), std::max(scrollY_ + dy, 0));
}

void World::ResetScroll() {
    if (TheGame) {
        TheGame->SetView(0, 0);
        return;
    }
    SetScroll(0, 0);
}

int World::GetScrollX() const {
    return workLayer_ ? workLayer_->GetOffsetX() : 0;
}

int World::GetLevelWidth() const {
    return scene_ && TheConfig ? TheConfig->LevelWidth() : 0;
}

void World::OnLButtonDown(Point p) {
    if (playing_ || !editingAllowed_ || !scene_)
        return;
    ForgetPicked();
    for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
        Opponent* actor = it->get();
        if (!actor || !actor->PixelHitAt(p.x, p.y))
            continue;
        if (IsMarker(*actor) && deleteMode_) {
            // The markers cannot be deleted: the press becomes an ordinary pick.
            deleteMode_ = false;
            ReleaseDeleteButton();
        }
        SelectCursor(kTakeCursor);
        pickedActor_ = actor;
        if (deleteMode_) {
            PlayClick2();
            AskDeleteQuestion(kDeleteActorQuestion);
            return;
        }
        PlayClick1();
        lastMouse_ = p;
        return;
    }
    Sprite* element = workLayer_ ? workLayer_->HitTest(p.x, p.y) : nullptr;
    // A catcher's hidden obstacle goes with its catcher; scene movies are not placements.
    if (!element || !IsPlacedBarrier(*element))
        return;
    pickedBarrier_ = element;
    SelectCursor(kTakeCursor);
    if (deleteMode_) {
        PlayClick2();
        AskDeleteQuestion(kDeleteBarrierQuestion);
        return;
    }
    PlayClick1();
    lastMouse_ = p;
}

void World::OnMouseMove(Point p) {
    if (playing_ || !editingAllowed_ || deleteMode_ || !scene_)
        return;
    if (pickedBarrier_) {
        pickedBarrier_->MoveBy(lastMouse_.x - p.x, lastMouse_.y - p.y);
        lastMouse_ = p;
        return;
    }
    if (!pickedActor_)
        return;
    Opponent& actor = *pickedActor_;
    int dx = p.x - lastMouse_.x;
    int dy = lastMouse_.y - p.y;
    if (dx < 0 && actor.X() + dx < 0)
        dx = 0;
    if (dx > 0 && actor.X() + dx + kDragRightMargin > GetLevelWidth())
        dx = 0;
    if (IsMarker(actor)) {
        if (dy < 0 && actor.Y() + dy < kMarkerLowest)
            dy = 0;
        if (dy > 0 && actor.Y() + dy > kMarkerHighest)
            dy = 0;
    }
    actor.SetPosition(actor.X() + dx, actor.Y() + dy);
    actor.PlaceHiddenObstacle();
    lastMouse_ = p;
}

void World::OnLButtonUp(Point p) {
    if (playing_ || !editingAllowed_ || !scene_)
        return;
    if (deleteMode_ && !(p.x == kPlacementDrop && p.y == kPlacementDrop))
        return;
    if (pickedBarrier_) {
        SelectCursor(kArrowCursor);
        PlayClick1();
        DropBarrier(*pickedBarrier_);
        ForgetPicked();
        SettleBarriers();
    } else if (pickedActor_) {
        SelectCursor(kArrowCursor);
        PlayClick1();
        GroundActor(*pickedActor_, true);
    }
    ForgetPicked();
}

void World::PlaceBarrier(const std::string& fileName) {
    if (!scene_ || !workLayer_)
        return;
    Sprite* barrier =
        CreateBarrier(*workLayer_, fileName, kScreenWidth / 2 + GetScrollX(), kScreenHeight / 2);
    if (barrier) {
        barrier->SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
        pickedBarrier_ = barrier;
        pickedActor_ = nullptr;
    }
    OnLButtonUp(Point{kPlacementDrop, kPlacementDrop});
    ForgetPicked();
}

void World::PlaceActor(const std::string& fileName, bool facing) {
    if (!scene_ || !workLayer_)
        return;
    std::unique_ptr<Opponent> actor =
        MakeActor(fileName, kScreenWidth / 2 + GetScrollX(), kScreenHeight / 2, facing ? 1 : 0);
    if (!actor)
        return;
    GroundActor(*InsertActor(std::move(actor)), true);
}

void World::SetDeleteMode(bool on) {
    deleteMode_ = on;
    ForgetPicked();
}

void World::DeletePickedActor() {
    // The start and finish markers belong to every level.
    if (pickedActor_ && !IsMarker(*pickedActor_))
        RemoveActor(pickedActor_);
    pickedActor_ = nullptr;
}

void World::DeletePickedBarrier() {
    if (pickedBarrier_ && workLayer_)
        workLayer_->RemoveElement(pickedBarrier_);
    pickedBarrier_ = nullptr;
}

void World::ForgetPicked() {
    pickedActor_ = nullptr;
    pickedBarrier_ = nullptr;
}

void World::AskDeleteQuestion(int kind) {
    if (mainInterface_)
        new QuestionDialog(mainInterface_, kDeleteQuestionScript, kind);
}

void World::ReleaseDeleteButton() {
    if (mainInterface_)
        mainInterface_->ReleaseButton(kDeleteButton);
}

void World::GroundActor(Opponent& actor, bool fallSearch) {
    if (!workLayer_)
        return;
    const int32_t px = actor.X() - workLayer_->GetOffsetX();
    const int32_t py = actor.Y() - workLayer_->GetOffsetY();
    int32_t above = kNoSurface;
    int32_t below = kNoSurface;
    int32_t distance = kNoSurface;
    switch (actor.Kind()) {
        case Opponent::kMina:
        case Opponent::kNoMoving:
        case Opponent::kShoot:
        case Opponent::kBoom:
        case Opponent::kHelper:
            // Nothing above or below: the actor stays where it was put rather than leave the level.
            if (!actor.FootProbe(px, py, above, below) || (above == kNoSurface && below == kNoSurface))
                break;
            if (above == kNoSurface) {
                actor.MoveBy(0, -below);
            } else if (below == kNoSurface || below > above) {
                actor.MoveBy(0, above);
            } else {
                actor.MoveBy(0, -below);
            }
            break;
        case Opponent::kMina2:
        case Opponent::kBonus:
            if (actor.Y() < 0)
                actor.SetPosition(actor.X(), 0);
            break;
        case Opponent::kMoving:
        case Opponent::kCatcher:
        case Opponent::kSuper:
            if (actor.GroundBelow(px, py, distance) && !IsNoSurface(distance))
                actor.MoveBy(0, -distance);
            FreeFromBarriers(actor);
            break;
        case Opponent::kFly:
        case Opponent::kSuspended:
            if (!fallSearch || !actor.GroundBelow(px, py, distance) || IsNoSurface(distance))
                break;
            if (distance > kFlyHigh) {
                actor.MoveBy(0, -(distance - kFlyHigh));
            } else if (distance > kFlyLow) {
                actor.MoveBy(0, -(distance - kFlyLow));
            } else {
                actor.MoveBy(0, -distance);
            }
            break;
        default:
            break;
    }
    actor.PlaceHiddenObstacle();
    if (actor.Kind() != Opponent::kCatcher)
        return;
    for (const auto& other : actors_) {
        if (other && other->Kind() != Opponent::kCatcher)
            GroundActor(*other, false);
    }
}

void World::FreeFromBarriers(Opponent& actor) {
    AnimationFrame frame;
    if (!actor.CurrentFrame(frame))
        return;
    int32_t step = 0;
    for (int i = 0; i < kMaxPushSteps; ++i) {
        bool left = false;
        bool right = false;
        const Point at{actor.X() - workLayer_->GetOffsetX(), actor.Y() - workLayer_->GetOffsetY()};
        if (!actor.BarrierContact(at, frame, actor.Facing(), left, right, true))
            return;
        if (step == 0)
            step = left ? kPushStep : -kPushStep;
        actor.SetPosition(actor.X() + step, actor.Y());
    }
}

void World::DropBarrier(Sprite& barrier) {
    if (!workLayer_)
        return;
    int32_t gapLeft = 0;
    int32_t gapRight = 0;
    int32_t gap = workLayer_->LandingGap(barrier, gapLeft, gapRight);
    if (gapLeft != 0 || gapRight != 0) {
        barrier.MoveBy(gapLeft != 0 ? -gapLeft : gapRight, 0);
        gap = workLayer_->LandingGap(barrier, gapLeft, gapRight);
    }
    // Nothing to land on: the barrier stays where it was let go instead of leaving the level.
    if (!IsNoSurface(gap))
        barrier.MoveBy(0, -gap);
    barrier.SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
}

void World::SettleBarriers() {
    if (!workLayer_)
        return;
    std::vector<std::pair<Sprite*, int32_t>> barriers;
    for (const auto& element : workLayer_->Elements()) {
        if (element && IsPlacedBarrier(*element))
            barriers.emplace_back(element.get(), element->BoxOnScreen().bottom);
    }
    std::stable_sort(barriers.begin(), barriers.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& entry : barriers)
            DropBarrier(*entry.first);
    }
    for (const auto& actor : actors_) {
        if (actor)
            GroundActor(*actor, false);
    }
}

bool World::IsHighScore() const {
    return scores_.IsHighScore(HeroScore());
}

void World::AddScore(const std::string& playerName) {
    playerName_ = playerName;
    scores_.Add(playerName, SceneName(), HeroScore());
    scores_.Write(kScoreFile);
}
