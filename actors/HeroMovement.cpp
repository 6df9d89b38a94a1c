// How the Hero's frames move him: the foot probe with small steps, falling and landing, the level's edges,
// barriers at his side, the camera that keeps him in the middle, shortened jumps and the recentring after a
// rescue.
#include <algorithm>

#include "actors/Hero.h"
#include "actors/HeroEvents.h"
#include "anim/FrameClock.h"
#include "anim/Layer.h"
#include "anim/Segment.h"
#include "resources/Config.h"
#include "ui/GameContext.h"

namespace {

bool IsAirborne(const std::string& name) {
    return name == "jump" || name == "salto" || name == "walk_jump" || name == "run_salto" ||
           name == "walk_jump_small" || name == "run_salto_small";
}

bool IsJump(const std::string& name) {
    return name == "run_salto" || name == "walk_jump" || name == "run_salto_small" ||
           name == "walk_jump_small";
}

// moveX is stored for the picture looking left, so facing right negates it: -5 moves him 5 columns
// left, or 5 right when mirrored. y is a height, so a positive moveY lifts him.
void ApplyMove(const AnimationFrame& frame, bool facing, Point& p) {
    p.x += facing ? -frame.moveX : frame.moveX;
    p.y += frame.moveY;
}

}  // namespace

// Applies one frame's movement: the frame proposes a point, FootProbe measures the surfaces around
// it and ResolveMove corrects it. A refused move holds back only x; the height is taken either
// way, so he can still rise or fall beside an obstacle or while the camera scrolls instead.
bool Hero::MoveByFrame() {
    current_->SetFrame(frameIndex_);
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    Point p{facing_ ? x_ - frame.moveX : x_ + frame.moveX, y_ + frame.moveY};
    int32_t above = 0;
    int32_t below = 0;
    FootProbe(p.x, p.y, above, below);
    if (ResolveMove(p, above, below, false))
        x_ = p.x;
    const int32_t fromY = y_;
    y_ = p.y;
    lastAbove_ = above;
    lastBelow_ = below;
    int32_t top = 0;
    // Needs the height before and after the move, because one frame can carry the feet right past
    // a barrier's top.
    if (controllable_ && IsAirborne(current_->Name()) && y_ < fromY && BarrierTopCrossed(x_, fromY, y_, top))
        LandOnBarrier(top);
    return true;
}

// Coming down through a barrier's top, the feet stop on it: a barrier is never entered from above.
bool Hero::BarrierTopCrossed(int32_t x, int32_t fromY, int32_t toY, int32_t& top) const {
    // The feet are taken from frame 0 of the current animation, whatever frame is showing. An
    // animation without a foot segment there lands on nothing.
    AnimationFrame feet;
    if (!layer_ || !current_ || !current_->GetFrame(0, feet) || feet.boundL == 0)
        return false;
    Segment foot;
    foot.len = feet.boundL;
    foot.y = toY + feet.boundY - feet.keyY;
    // Mirrored, the foot segment lies on the other side of the reference point, so its far end
    // becomes its left end.
    foot.x = facing_ ? x + feet.keyX - feet.boundX - feet.boundL : x + feet.boundX - feet.keyX;
    int32_t above = kNoSurface;
    int32_t below = kNoSurface;
    layer_->GroundUnderBarriers(foot, above, below);
    // Only a top between the old and the new height counts. Falling from 120 to 105, a top 10
    // above the new point (115) stops him; one 20 above (125) was over his feet before the move
    // and does not.
    if (above == kNoSurface || above > fromY - toY)
        return false;
    top = toY + above;
    return true;
}

void Hero::LandOnBarrier(int32_t top) {
    y_ = top;
    falling_ = false;
    // Makes InFront true while he stands on the barrier.
    overGround_ = false;
    lastAbove_ = 0;
    // No surface below is recorded, so the StopRule call later in the same Update cannot start a
    // drop from the barrier's top.
    lastBelow_ = kNoSurface;
    playing_ = false;
    SetAnimation("landing", keyFacing_ != 0, true);
}

// Corrects the height first, then tests the ways in which x can be refused. Changes to p.y and
// below stay even when it returns false: MoveByFrame stores them, and FootingCheck later reads
// below to decide on a fall.
bool Hero::ResolveMove(Point& p, int32_t& above, int32_t& below, bool skipSides) {
    if (!controllable_)
        return false;
    if (falling_) {
        // Still above the target, a higher surface found on the way raises it: at 100 with a
        // target of 40, a surface 30 below gives 70. Below the target with ground only further
        // down, the target is lowered instead. Otherwise he is set on it, and clearing below lets
        // FootingCheck end the drop.
        if (fallTarget_ < p.y) {
            const int32_t t = p.y - below;
            if (t > fallTarget_)
                fallTarget_ = t;
        } else if (below != 0 && below != kNoSurface && above == kNoSurface) {
            fallTarget_ = p.y - below;
        } else {
            p.y = fallTarget_;
            if (fallTarget_ > groundHeight_)
                overGround_ = false;
            below = kNoSurface;
        }
    } else if (below == kNoSurface && above != kNoSurface) {
        // Only above was found, so the feet are under the surface and he is lifted onto it, unless
        // the lift is that of a wall he walked into.
        if (IsWall(above, p.x))
            return false;
        p.y += above;
    } else if (above != kNoSurface && above > 0 && above <= kStepLimit) {
        p.y += above;
        // Small steps are absorbed here, and clearing below tells FootingCheck that he stands. A
        // surface 8 below just lowers him by 8, while one 25 below stays recorded and starts a
        // drop at the next stop.
        below = kNoSurface;
    } else if (below != kNoSurface && below > 0 && below <= kStepLimit) {
        p.y -= below;
        below = kNoSurface;
    }
    if (skipSides)
        return true;
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    if (!falling_ && p.x != x_ && IsGroundMove() && FacesWall(frame, p, facing_))
        return false;
    if (!KeepInsideLevel(frame, p))
        return false;
    bool blockedLeft = false;
    bool blockedRight = false;
    // Only contact on the side he faces stops him, so he can turn and walk away from a barrier he
    // touches.
    if (BarrierContact(p, frame, facing_, blockedLeft, blockedRight, false)) {
        if ((!facing_ && blockedLeft) || (facing_ && blockedRight))
            return false;
    }
    // Comes last because it may scroll the level, which must not happen for a move that is
    // refused.
    return CameraFollow(p.x, p.y);
}

// With keyX 40 and a box from 10 to 60, a Hero at 300 covers 270 to 320 facing left and 280 to 330
// facing right. A frame without a box uses the animation's, and failing that keyX columns on
// either side.
void Hero::BodyExtent(const AnimationFrame& frame, int32_t x, bool facing, int32_t& left,
                      int32_t& right) const {
    Rect box = frame.box;
    if (box.IsEmpty() && current_)
        box = current_->Box();
    if (box.IsEmpty()) {
        left = x - frame.keyX;
        right = x + frame.keyX;
        return;
    }
    // Mirrored, the picture's right edge lies keyX to the right of the reference point.
    left = facing ? x + frame.keyX - box.right : x - frame.keyX + box.left;
    right = left + box.Width();
}

// The body may touch the level's edges but not cross them; a move that would is cut short at the edge.
bool Hero::KeepInsideLevel(const AnimationFrame& frame, Point& p) const {
    const int32_t v = ViewX();
    int32_t left = 0;
    int32_t right = 0;
    BodyExtent(frame, p.x, facing_, left, right);
    // With the view at 0, going from 100 to 92 with the body's left edge at -6 is cut to 98. The
    // move is refused only when nothing of it remains in that direction.
    if (p.x < x_ && v + left < 0) {
        p.x -= v + left;
        return p.x < x_;
    }
    if (p.x > x_ && v + right > context_.GetConfig().LevelWidth()) {
        p.x -= v + right - context_.GetConfig().LevelWidth();
        return p.x > x_;
    }
    return true;
}

bool Hero::IsGroundMove() const {
    if (!current_)
        return false;
    const std::string& name = current_->Name();
    return name == "walk" || name == "run" || name == "walk_down" || name == "udar" || name == "default";
}

// The limit applies to ground moves that change x. In a jump, or standing still, ResolveMove lifts
// him onto the surface whatever the height.
bool Hero::IsWall(int32_t above, int32_t nx) const {
    return above > kStepLimit && nx != x_ && IsGroundMove();
}

// The ground rises more than a step within a step's width at the front edge of the body, and above his
// feet: a ditch's wall, met with the body rather than with the middle of the feet. A slope rises slowly.
bool Hero::FacesWall(const AnimationFrame& frame, Point p, bool facing) const {
    if (!layer_)
        return false;
    int32_t left = 0;
    int32_t right = 0;
    BodyExtent(frame, p.x, facing, left, right);
    // Compares the ground at the body's front column with that kStepLimit columns further back.
    // Rises of 14 and 2 make a wall, since 14 and the difference of 12 both exceed 10; rises of 14
    // and 6 are a slope.
    const int32_t front = facing ? right - 1 : left;
    const int32_t behind = facing ? front - kStepLimit : front + kStepLimit;
    const int32_t rise = layer_->GroundFromBounds(Segment{front, p.y, 1});
    const int32_t before = layer_->GroundFromBounds(Segment{behind, p.y, 1});
    return rise != kNoSurface && before != kNoSurface && rise > kStepLimit && rise - before > kStepLimit;
}

// Lets KeyboardControl find out beforehand whether walking would get him anywhere. The facing is
// passed in because the requested one may differ from that of the animation still running.
bool Hero::SideBlocked(bool facing) {
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    const int32_t v = ViewX();
    int32_t left = 0;
    int32_t right = 0;
    BodyExtent(frame, x_, facing, left, right);
    if ((!facing && v + left <= 0) || (facing && v + right >= context_.GetConfig().LevelWidth()))
        return true;
    if (FacesWall(frame, Point{facing ? x_ + 1 : x_ - 1, y_}, facing))
        return true;
    const Point step{facing ? x_ + kStepLimit : x_ - kStepLimit, y_};
    bool blockedLeft = false;
    bool blockedRight = false;
    if (BarrierContact(step, frame, facing, blockedLeft, blockedRight, false) &&
        ((facing && blockedRight) || (!facing && blockedLeft)))
        return true;
    // The probe must not disturb what the last real move found under his feet.
    const bool overGround = overGround_;
    const int32_t groundHeight = groundHeight_;
    int32_t above = 0;
    int32_t below = 0;
    const bool probed = FootProbe(step.x, step.y, above, below);
    overGround_ = overGround;
    groundHeight_ = groundHeight;
    // The same rule as IsWall, tried one whole step ahead: only a surface above the feet, and more
    // than kStepLimit of it.
    return probed && below == kNoSurface && above != kNoSurface && above > kStepLimit;
}

void Hero::StandOnGround() {
    int32_t above = 0;
    int32_t below = 0;
    if (!FootProbe(x_, y_, above, below))
        return;
    // A surface below is preferred; only when there is none is he lifted to the one above. If the
    // probe fails he stays where he is.
    if (below != kNoSurface)
        y_ -= below;
    else if (above != kNoSurface)
        y_ += above;
}

// After a lost heart: out of reach of what cost it, ahead of him if there is room, on a surface free of
// barriers.
void Hero::MoveAwayFromDanger() {
    if (!heartDangerKnown_)
        return;
    // Used up at once, so one lost heart moves him at most once.
    heartDangerKnown_ = false;
    const int32_t here = ViewX() + x_;
    // Nothing to do if he is far enough away already. With a danger from 400 to 460 and the Hero
    // at 500 he is too near, and the search starts at 610 going right or at 250 going left.
    if (here + kSafeDistance <= heartDangerLeft_ || here - kSafeDistance >= heartDangerRight_)
        return;
    const int32_t ahead = keyFacing_ != 0 ? 1 : -1;
    int32_t levelX = 0;
    int32_t y = 0;
    for (const int32_t direction : {ahead, -ahead}) {
        const int32_t from =
            direction > 0 ? heartDangerRight_ + kSafeDistance : heartDangerLeft_ - kSafeDistance;
        // If neither direction offers a place he stays put, and only the blink that the callers
        // start protects him.
        if (FindSafeSpot(from, direction, levelX, y)) {
            PlaceAtLevel(levelX, y);
            return;
        }
    }
}

// Tries places every 10 columns, up to 600 from the start, and takes the first with ground and no
// barrier contact. On failure levelX and y are left alone.
bool Hero::FindSafeSpot(int32_t from, int32_t direction, int32_t& levelX, int32_t& y) {
    constexpr int32_t kSearchStep = 10;
    constexpr int32_t kSearchReach = 600;
    constexpr int32_t kHigh = 700;
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    const int32_t v = ViewX();
    const bool overGround = overGround_;
    const int32_t groundHeight = groundHeight_;
    bool found = false;
    for (int32_t d = 0; d <= kSearchReach && !found; d += kSearchStep) {
        int32_t left = 0;
        int32_t right = 0;
        // The body's near edge stays out of reach: the reference point goes half a body further.
        BodyExtent(frame, 0, direction > 0, left, right);
        // Measured with the reference point at 0, a body whose left edge is at -20 gives the
        // candidate 630 for a start at 610, so that its near edge is exactly at 610.
        const int32_t candidate = from + direction * d + (direction > 0 ? -left : -right);
        if (candidate + left < 0 || candidate + right > context_.GetConfig().LevelWidth())
            break;
        int32_t above = 0;
        int32_t below = 0;
        // Probes work in screen columns, hence the subtraction of the view. Starting from a fixed
        // height finds the ground whatever height he was at.
        if (!FootProbe(candidate - v, kHigh, above, below) || below == kNoSurface)
            continue;
        const Point spot{candidate - v, kHigh - below};
        bool blockedLeft = false;
        bool blockedRight = false;
        if (BarrierContact(spot, frame, direction > 0, blockedLeft, blockedRight, false))
            continue;
        levelX = candidate;
        y = spot.y;
        found = true;
    }
    // FootProbe changes both fields, and a search must leave them describing where he really
    // stands.
    overGround_ = overGround;
    groundHeight_ = groundHeight;
    return found;
}

// The camera follows him there at once, keeping him in the middle where the level allows.
void Hero::PlaceAtLevel(int32_t levelX, int32_t y) {
    const int32_t maxView =
        std::max(context_.GetConfig().LevelWidth() - context_.GetConfig().ScreenWidth(), 0);
    const int32_t view = std::clamp(levelX - margin_, 0, maxView);
    ScrollView(view - ViewX());
    // The view is read again after scrolling, so his level position comes out right even if the
    // scroll was cut short. In a level 3000 wide with a screen of 800, level column 1500 gives
    // view 1100 and x 400, while column 200 gives view 0 and x 200.
    x_ = levelX - ViewX();
    y_ = y;
    falling_ = false;
}

// In the middle of the level he keeps his screen column and the level scrolls by his step. Within
// a margin of either end he walks across the screen himself, and the scroll only brings the view
// towards that end.
bool Hero::CameraFollow(int32_t x, int32_t y) {
    if (x == x_ && y == y_)
        return true;
    const int32_t w = ViewX() + x;
    const int32_t m = margin_;
    const int32_t levelWidth = context_.GetConfig().LevelWidth();
    if (m <= w && w < levelWidth - m) {
        ScrollView(x - x_);
        return false;
    }
    if (w < m)
        ScrollView(w - m);
    else
        ScrollView(w - m - levelWidth + context_.GetConfig().ScreenWidth());
    return true;
}

// Decides at a stop whether he falls, lands or stands. False means it has chosen the next
// animation itself, so StopRule leaves the queued request alone.
bool Hero::FootingCheck(const std::string& name, int32_t x, int32_t y, int32_t above, int32_t below) {
    (void)x;
    (void)above;
    if (name == "drop" || name == "drop_move") {
        // Still more than a step above the surface: the drop goes on. ResolveMove reports no
        // surface once he has been set on the target.
        if (below != kNoSurface && below > kStepLimit)
            return true;
        playing_ = false;
        falling_ = false;
        SetAnimation("landing", keyFacing_ != 0, true);
        return false;
    }
    if (name == "landing") {
        playing_ = false;
        // A Hero who was hit in the air begins to die only when his landing is over.
        if (dying_) {
            deathStarted_ = true;
            SetAnimation("umer", pendingFacing_, true);
        }
        return false;
    }
    // Steps within kStepLimit were already absorbed by ResolveMove, so what is left is a real
    // fall: at 200 with a surface 60 below, the target is 140.
    if (below == kNoSurface || below <= 0)
        return true;
    playing_ = false;
    falling_ = true;
    fallTarget_ = y - below;
    SetAnimation(jumpMoving_ ? "drop_move" : "drop", keyFacing_ != 0, true);
    return false;
}

bool Hero::OnAnimation(std::string& name, bool facing) {
    // Fixed as the animation is chosen, so that a fall after it goes on sideways ("drop_move")
    // only if he was moving then.
    jumpMoving_ = moving_;
    // Shortens a moving jump that would end in a barrier. A blocked "run_salto" becomes
    // "run_salto_small", and if that is blocked too, "salto" on the spot; "walk_jump" goes the
    // same way down to "jump". The new name is handed back through the reference.
    if (!IsJump(name))
        return true;
    if (name == "run_salto" && JumpBlocked(name, facing))
        name = "run_salto_small";
    else if (name == "walk_jump" && JumpBlocked(name, facing))
        name = "walk_jump_small";
    else if (name == "run_salto" || name == "walk_jump")
        return true;
    if (JumpBlocked(name, facing)) {
        name = name == "run_salto_small" ? "salto" : "jump";
        jumpMoving_ = false;
    }
    return true;
}

// Plays the jump and the start of the fall after it on paper and asks whether the landing place touches a
// barrier.
bool Hero::JumpBlocked(const std::string& name, bool facing) {
    Animation* jump = FindAnimation(name);
    if (!jump)
        return false;
    Point p{x_, y_};
    AnimationFrame frame;
    AnimationFrame standing;
    const bool hasFeet = jump->GetFrame(0, standing);
    for (int i = 0; i < jump->FrameCount(); ++i) {
        jump->SetFrame(i);
        if (!jump->GetCurrentFrame(frame))
            continue;
        const int32_t before = p.y;
        ApplyMove(frame, facing, p);
        // Coming down on a barrier's top he lands there (see MoveByFrame): the jump is not blocked.
        int32_t top = 0;
        bool blockedLeft = false;
        bool blockedRight = false;
        // The top must also have room for him: if standing there touches a barrier, the trial goes
        // on as though he had not landed.
        if (hasFeet && p.y < before && BarrierTopCrossed(p.x, before, p.y, top) &&
            !BarrierContact(Point{p.x, top}, standing, facing, blockedLeft, blockedRight, false))
            return false;
    }
    Animation* drop = FindAnimation("drop_move");
    if (!drop || drop->FrameCount() == 0)
        return false;
    // Only the first two frames of the fall are added. With fewer, no landing place is worked out
    // and the jump is allowed.
    const int frames = std::min(drop->FrameCount(), 2);
    for (int i = 0; i < frames; ++i) {
        drop->SetFrame(i);
        if (drop->GetCurrentFrame(frame))
            ApplyMove(frame, facing, p);
    }
    if (frames < 2)
        return false;
    bool blockedLeft = false;
    bool blockedRight = false;
    return BarrierContact(p, frame, facing, blockedLeft, blockedRight, false);
}

void Hero::StartRecentre(int32_t distance) {
    recentreRemaining_ = distance;
    recentring_ = true;
    recentreTime_ = context_.Clock().Now();
}

// Moves him and the view by opposite steps, so he stays at his place in the level while sliding to
// the middle of the screen. A distance of 20 counts down 13, 6, 0, and the call after that returns
// control.
bool Hero::RecentreStep() {
    int32_t r = recentreRemaining_;
    if (r == 0) {
        recentring_ = false;
        RestoreControl();
        return false;
    }
    const int32_t step = r > 0 ? kRecentreStep : -kRecentreStep;
    r = r > 0 ? std::max(r - kRecentreStep, 0) : std::min(r + kRecentreStep, 0);
    recentreRemaining_ = r;
    recentreTime_ = context_.Clock().Now();
    x_ += step;
    ScrollView(-step);
    return true;
}

void Hero::RestoreControl() {
    falling_ = jumpMoving_ = moving_ = false;
    // The time spent without control must not count towards the idle delay.
    idleSince_ = context_.Clock().Now();
    controllable_ = true;
}

void Hero::Respawn(bool facing) {
    if (x_ < 0)
        x_ = 0;
    visible_ = true;
    playing_ = false;
    int32_t d = 0;
    if (GroundBelow(x_, y_, d) && d != kNoSurface && d != -kNoSurface)
        y_ -= d;
    keyFacing_ = facing ? 1 : 0;
    SetAnimation("default", keyFacing_ != 0, true);
    const int32_t offset = ViewX();
    // He is brought back to the middle unless he stands left of it with the view already at the
    // level's start, where it cannot scroll further.
    if ((x_ < margin_ && offset > 0) || x_ > margin_) {
        d = margin_ - x_;
        // Never scroll past the level's start.
        if (d > 0 && offset - d < 0)
            d = offset;
        // Control is not restored here: RecentreStep does that when the slide is over.
        StartRecentre(d);
        return;
    }
    RestoreControl();
}

// Narrows the picture's screen rectangle to the animation's box and gives the whole rectangle when
// there is no usable box. For a picture from 100 to 200 and a box from 10 to 60 the body spans 110
// to 160, or 140 to 190 when mirrored.
Rect Hero::BodyRect() const {
    Rect r;
    if (!ScreenRect(r) || !current_)
        return r;
    const Rect& b = current_->Box();
    if (b.right - b.left <= 0 || b.bottom - b.top <= 0)
        return r;
    int32_t left = r.left + b.left;
    if (facing_) {
        AnimationFrame frame;
        if (!CurrentFrame(frame) || !frame.picture)
            return r;
        left = r.left + (r.right - r.left) - b.right;
    }
    return Rect{left, r.top + b.top, left + (b.right - b.left), r.top + b.top + (b.bottom - b.top)};
}

int32_t Hero::ViewX() const {
    return layer_ ? layer_->GetOffsetX() : 0;
}

void Hero::ScrollView(int32_t dx) {
    if (events_) {
        events_->ScrollBy(dx, 0);
        return;
    }
    if (!layer_)
        return;
    // Without a World the work layer is the camera: clamp it to the level as the game controller would.
    const int32_t maxX = std::max(context_.GetConfig().LevelWidth() - context_.GetConfig().ScreenWidth(), 0);
    layer_->SetScroll(std::clamp(layer_->GetOffsetX() + dx, 0, maxX), layer_->GetOffsetY());
}
