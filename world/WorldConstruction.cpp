// The World in construction mode: picking, dragging, dropping, settling and deleting placed objects.

#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "actors/OpponentKinds.h"
#include "anim/Actor.h"
#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/QuestionDialog.h"
#include "ui/GameContext.h"
#include "world/Barrier.h"
#include "world/Hud.h"
#include "world/Scene.h"
#include "world/WorldDetail.h"

using namespace world_detail;

// Edits the level while no run is playing, with one object in hand at a time, held in pickedActor_
// or pickedBarrier_. A mouse press sets one of the two, moves shift it, and the release lands it
// and records one undo step. In delete mode a press opens a question instead, and the pick stays
// set as the target of the deletion. When a barrier is dropped or deleted, the other barriers
// settle first and the actors after them, because actors stand on barriers. Update calls the edge
// scrolling here on its own, so a mouse held still at the edge keeps the view moving.
void World::DragAgainstEdges() {
    if (!pickedActor_ && !pickedBarrier_)
        return;
    const Point mouse = context_.Platform().MousePosition();
    const int offset = GetScrollX();
    int step = 0;
    // The left strip is x 0 and 1, the right one x 798 and beyond. With a level 2000 wide, the
    // view can still go right at offset 1199 (2000 > 1999) but not at 1200.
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

void World::OnLButtonDown(Point p) {
    if (playing_ || !editingAllowed_ || !scene_)
        return;
    // An earlier pick is dropped first, so a press on empty ground leaves nothing in hand.
    ForgetPicked();
    // The walk goes from the end of the list, so of two overlapping actors the later one is taken.
    // Barriers are tried only when no actor was hit.
    for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
        Opponent* actor = it->get();
        if (!actor || !actor->PixelHitAt(p.x, p.y))
            continue;
        if (IsMarker(*actor) && deleteMode_) {
            // The markers cannot be deleted: the press becomes an ordinary pick.
            deleteMode_ = false;
            ReleaseDeleteButton();
        }
        context_.SelectCursor(kTakeCursor);
        pickedActor_ = actor;
        // No drag starts in delete mode: OnMouseMove returns early there, so lastMouse_ need not
        // be set. The pick must stay, since the deletion acts on it.
        if (deleteMode_) {
            context_.PlayClick2();
            AskDeleteQuestion(kDeleteActorQuestion);
            return;
        }
        context_.PlayClick1();
        lastMouse_ = p;
        return;
    }
    Sprite* element = workLayer_ ? workLayer_->HitTest(p.x, p.y) : nullptr;
    // A catcher's hidden obstacle goes with its catcher; scene movies are not placements.
    if (!element || !IsPlacedBarrier(*element))
        return;
    pickedBarrier_ = element;
    context_.SelectCursor(kTakeCursor);
    if (deleteMode_) {
        context_.PlayClick2();
        AskDeleteQuestion(kDeleteBarrierQuestion);
        return;
    }
    context_.PlayClick1();
    lastMouse_ = p;
}

void World::OnMouseMove(Point p) {
    if (playing_ || !editingAllowed_ || deleteMode_ || !scene_)
        return;
    if (pickedBarrier_) {
        // A barrier's MoveBy gets the old mouse position minus the new one on both axes, while an
        // actor's Y grows upward and its X to the right. A drag of 10 right and 5 down passes
        // (-10, -5) here, but adds 10 to an actor's X and takes 5 from its Y.
        pickedBarrier_->MoveBy(lastMouse_.x - p.x, lastMouse_.y - p.y);
        lastMouse_ = p;
        return;
    }
    if (!pickedActor_)
        return;
    Opponent& actor = *pickedActor_;
    int dx = p.x - lastMouse_.x;
    int dy = lastMouse_.y - p.y;
    // A step that would cross a limit is dropped whole, not shortened: at X 4 a move of -6 leaves
    // the actor at 4. Only the direction of travel is tested, so an actor already beyond a limit
    // can still be dragged back.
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
    // The mouse position moves on even when a limit swallowed the step, so the actor follows again
    // as soon as the mouse turns back.
    lastMouse_ = p;
}

void World::OnLButtonUp(Point p) {
    if (playing_ || !editingAllowed_ || !scene_)
        return;
    // A real release in delete mode must not clear the pick that the question is about. Only the
    // kPlacementDrop point, which PlaceBarrier passes, gets through.
    if (deleteMode_ && !(p.x == kPlacementDrop && p.y == kPlacementDrop))
        return;
    // Noted now, because the picks are cleared before the step is recorded.
    const bool dropped = pickedBarrier_ || pickedActor_;
    if (pickedBarrier_) {
        context_.SelectCursor(kArrowCursor);
        context_.PlayClick1();
        // The barrier lands before the rest settle, so SettleBarriers sorts it by the height it
        // landed at, not the height it was let go at.
        DropBarrier(*pickedBarrier_);
        ForgetPicked();
        SettleBarriers();
    } else if (pickedActor_) {
        context_.SelectCursor(kArrowCursor);
        context_.PlayClick1();
        GroundActor(*pickedActor_, true);
    }
    ForgetPicked();
    // A whole drag, from the press to the release, is one step.
    if (dropped)
        RecordEdit();
}

// The middle of the view when it is free, else the free place nearest to it: a new object does not land
// on the one before.
int32_t World::FreePlaceX() const {
    // A place is free when every actor and placed barrier is at least kRoom away in X. The steps
    // are tried in the order listed: at scroll 0 with objects at 400 and 250, both 400 and 250 are
    // refused and 550 is returned. The widest steps, 350 either way, still fall inside the view.
    constexpr int32_t kRoom = 90;
    constexpr int32_t kSteps[] = {0, -150, 150, -300, 300, 75, -75, -225, 225, -350, 350};
    std::vector<int32_t> taken;
    for (const auto& actor : actors_) {
        if (actor)
            taken.push_back(actor->X());
    }
    if (workLayer_) {
        for (const auto& element : workLayer_->Elements()) {
            if (element && IsPlacedBarrier(*element))
                taken.push_back(element->X());
        }
    }
    const int32_t middle = GetScrollX() + kScreenWidth / 2;
    for (int32_t step : kSteps) {
        const int32_t x = middle + step;
        const bool free = std::none_of(taken.begin(), taken.end(),
                                       [x](int32_t other) { return std::abs(other - x) < kRoom; });
        if (free)
            return x;
    }
    // With every place taken the new object overlaps another rather than being refused.
    return middle;
}

// The new barrier is treated as picked and let go at once, so that it lands, settles the level and
// is recorded just like a dragged one.
void World::PlaceBarrier(const std::string& fileName) {
    if (!scene_ || !workLayer_)
        return;
    Sprite* barrier = CreateBarrier(*workLayer_, fileName, FreePlaceX(), kScreenHeight / 2);
    if (barrier) {
        barrier->SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
        pickedBarrier_ = barrier;
        pickedActor_ = nullptr;
    }
    OnLButtonUp(Point{kPlacementDrop, kPlacementDrop});
    // OnLButtonUp can return early, for example when editing is not allowed, and would then leave
    // the new barrier in hand.
    ForgetPicked();
}

void World::PlaceActor(const std::string& fileName, bool facing) {
    if (!scene_ || !workLayer_)
        return;
    std::unique_ptr<Opponent> actor = MakeActor(fileName, FreePlaceX(), kScreenHeight / 2, facing ? 1 : 0);
    if (!actor)
        return;
    // A level has one start and one finish: placing another marker moves the one there is.
    if (IsMarker(*actor)) {
        // Only the place and facing of the new marker are used; the object itself is discarded
        // when the function returns.
        if (Opponent* existing = FindActorOfKind(actor->Kind())) {
            existing->SetPosition(actor->X(), actor->Y());
            existing->SetFacing(actor->Facing());
            GroundActor(*existing, true);
            RecordEdit();
            return;
        }
    }
    GroundActor(*InsertActor(std::move(actor)), true);
    RecordEdit();
}

Opponent* World::FindActorOfKind(int kind) const {
    for (const auto& actor : actors_) {
        if (actor && actor->Kind() == kind)
            return actor.get();
    }
    return nullptr;
}

// The pick has to be cleared before the cursor is updated, because ShowDeleteCursor does nothing
// while an object is in hand.
void World::SetDeleteMode(bool on) {
    deleteMode_ = on;
    ForgetPicked();
    ShowDeleteCursor();
}

// In delete mode the pointer says so while nothing is picked.
void World::ShowDeleteCursor() {
    const CursorSet* cursors = context_.Cursors();
    if (!cursors || pickedActor_ || pickedBarrier_)
        return;
    // Only the arrow and the delete cursor are exchanged for each other; a cursor of another kind
    // is left as it is.
    const int shown = cursors->SelectedKind();
    if (deleteMode_ && !playing_ && shown == kArrowCursor)
        context_.SelectCursor(kDeleteCursor);
    else if ((!deleteMode_ || playing_) && shown == kDeleteCursor)
        context_.SelectCursor(kArrowCursor);
}

// Deletes by a single press outside delete mode: the mode is switched on just for this call, and
// OnLButtonDown does the picking and asking. On true, both the mode and the pick stay set. A press
// on a marker switches the mode off inside OnLButtonDown, so it ends in the false branch.
bool World::AskDeleteAt(Point p) {
    if (playing_ || !editingAllowed_ || !scene_ || deleteMode_)
        return false;
    deleteMode_ = true;
    OnLButtonDown(p);
    // The question is open while delete mode and the pick last; a marker or empty ground asks nothing.
    if (deleteMode_ && (pickedActor_ || pickedBarrier_))
        return true;
    deleteMode_ = false;
    ForgetPicked();
    // Picking a marker has already selected the take cursor, so the arrow is put back.
    context_.SelectCursor(kArrowCursor);
    return false;
}

void World::DeletePickedActor() {
    // The start and finish markers belong to every level.
    if (pickedActor_ && !IsMarker(*pickedActor_)) {
        RemoveActor(pickedActor_);
        RecordEdit();
    }
    // Cleared in either case, so no pointer to a removed actor is kept.
    pickedActor_ = nullptr;
}

// What stood on the barrier falls: the level is settled before the step is recorded.
void World::DeletePickedBarrier() {
    if (!pickedBarrier_ || !workLayer_) {
        pickedBarrier_ = nullptr;
        return;
    }
    workLayer_->RemoveElement(pickedBarrier_);
    pickedBarrier_ = nullptr;
    SettleBarriers();
    RecordEdit();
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

// Fits an actor to its surroundings by the grounding of its kind. Settling passes fallSearch as
// false, so hovering kinds keep their height when barriers shift; they come down only when placed
// or dropped.
void World::GroundActor(Opponent& actor, bool fallSearch) {
    if (!workLayer_)
        return;
    // The probes take the position with the layer's scroll offset removed, while MoveBy and
    // SetPosition work on the actor's own position.
    const int32_t px = actor.X() - workLayer_->GetOffsetX();
    const int32_t py = actor.Y() - workLayer_->GetOffsetY();
    int32_t above = kNoSurface;
    int32_t below = kNoSurface;
    int32_t distance = kNoSurface;
    using opponent_kinds::Grounding;
    const opponent_kinds::KindTraits& traits = opponent_kinds::TraitsOf(actor.Kind());
    switch (traits.grounding) {
        case Grounding::NearestSurface:
            // Nothing above or below: the actor stays where it was put rather than leave the level.
            if (!actor.FootProbe(px, py, above, below) || (above == kNoSurface && below == kNoSurface))
                break;
            // The nearer surface wins and a tie goes down; a positive MoveBy raises the actor.
            // With 30 above and 50 below it rises 30, with 50 above and 20 below it sinks 20.
            if (above == kNoSurface) {
                actor.MoveBy(0, -below);
            } else if (below == kNoSurface || below > above) {
                actor.MoveBy(0, above);
            } else {
                actor.MoveBy(0, -below);
            }
            break;
        case Grounding::InsideLevel:
            if (actor.Y() < 0)
                actor.SetPosition(actor.X(), 0);
            break;
        case Grounding::Walker:
            if (actor.GroundBelow(px, py, distance) && !IsNoSurface(distance))
                actor.MoveBy(0, -distance);
            FreeFromBarriers(actor);
            break;
        case Grounding::Hover:
            if (!fallSearch || !actor.GroundBelow(px, py, distance) || IsNoSurface(distance))
                break;
            // Above 180 the actor comes down to 180, above 90 to 90, and otherwise to the ground.
            // So 250 moves it 70 down, 120 moves it 30 down, and 60 lands it.
            if (distance > kFlyHigh) {
                actor.MoveBy(0, -(distance - kFlyHigh));
            } else if (distance > kFlyLow) {
                actor.MoveBy(0, -(distance - kFlyLow));
            } else {
                actor.MoveBy(0, -distance);
            }
            break;
        case Grounding::None:
            break;
    }
    // The obstacle is placed after the move, because RegroundAround reads its rectangle to find
    // the actors it covers.
    actor.PlaceHiddenObstacle();
    if (traits.carriesOthers)
        RegroundAround(actor);
}

// Only what a catcher's obstacle covers can be pushed by it; the rest of the level stands as it stood, so a
// level of thousands of objects is not regrounded whole for every catcher placed.
void World::RegroundAround(const Opponent& catcher) {
    const Sprite* obstacle = catcher.HiddenObstacle();
    if (!obstacle)
        return;
    const Rect covered = obstacle->ScreenRect();
    for (const auto& other : actors_) {
        Rect place;
        // Catchers are skipped, so two that cover each other do not reground one another without
        // end.
        if (!other || other->Kind() == Opponent::kCatcher || !other->PictureRect(place))
            continue;
        if (!Intersect(place, covered).IsEmpty())
            GroundActor(*other, false);
    }
}

// Pushes the actor sideways in steps of kPushStep until it touches no barrier. It uses workLayer_
// unchecked, so the caller must have made sure there is one, as GroundActor does.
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
        // The direction is chosen at the first contact and then kept; choosing anew each time
        // could bounce the actor between two barriers. Contact on the left pushes it right: from
        // 300, if three steps are needed, it ends at 330.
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
    // A side gap is closed first, the left one if both are set. The landing gap is then measured
    // again, since something else may lie beneath the new place.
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
    // Screen Y grows downward, so the largest bottom is the lowest barrier and drops first, and
    // those above land on barriers already settled. Bottoms 400, 580 and 500 are handled as 580,
    // 500, 400. Equal bottoms keep their list order.
    std::stable_sort(barriers.begin(), barriers.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The second pass catches a barrier that was dropped before another one it depends on had
    // moved. The order is not worked out again, and the pointers stay good because dropping only
    // moves barriers.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& entry : barriers)
            DropBarrier(*entry.first);
    }
    for (const auto& actor : actors_) {
        if (actor)
            GroundActor(*actor, false);
    }
}
