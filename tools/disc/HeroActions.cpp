// The characters' animations as tables of poses, with the movement each frame carries.
#include "tools/disc/HeroActions.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace disc {
namespace {

// Builds the animations as named lists of frames, each a Pose plus the movement it carries. Small
// functions turn a progress t into a Pose by setting joint angles in radians; Loop and Jump sample
// them into frames, while Strike, Landing and Death fill theirs directly. Grounded derives the hip
// height from the legs, so it has to run after the hips and knees are final. HeroActions and
// HelperActions gather the results for one FigureLook. No state is kept between calls. In the
// joint arrays index 1 is the near limb and 0 the far one.
constexpr double kTau = 2 * M_PI;
// A near arm raised high: forward and bent up, so the fist rises beside the face without crossing the head
// (the far arm may go straight up, behind it).
constexpr double kNearArmUp = 2.15;
constexpr double kNearElbowUp = 0.75;

Pose Stand() {
    Pose p;
    p.hip[0] = -0.06;
    p.hip[1] = 0.08;
    p.knee[0] = p.knee[1] = 0.08;
    return p;
}

// Also the starting point for the crawl, the push-off of a jump, the landing and the kneel in
// GetUp, so a change here shows in all of them.
Pose Crouch() {
    Pose p;
    p.hip[0] = 1.25;
    p.hip[1] = 1.4;
    p.knee[0] = 2.25;
    p.knee[1] = 2.35;
    p.lean = 0.55;
    p.shoulder[0] = 0.8;
    p.shoulder[1] = 1.0;
    p.elbow[0] = p.elbow[1] = 0.7;
    p.headTilt = -0.45;
    return p;
}

// Sets its own hip height of 13 because the body rests on its seat. Don't pass this pose through
// Grounded, which would overwrite that with a height worked out from the legs.
Pose Sit(const FigureLook& look) {
    Pose p;
    p.hipHeight = 13;
    p.hip[0] = 1.5;
    p.hip[1] = 1.3;
    p.knee[0] = 0.3;
    p.knee[1] = 0.8;
    p.lean = -0.15;
    p.shoulder[0] = p.shoulder[1] = -0.75;
    p.elbow[0] = p.elbow[1] = -0.15;
    p.headTilt = 0.1;
    p.face = Face::Dizzy;
    (void)look;
    return p;
}

Pose Tuck() {
    Pose p;
    p.hipHeight = 58;
    p.hip[0] = 2.1;
    p.hip[1] = 2.3;
    p.knee[0] = 2.6;
    p.knee[1] = 2.7;
    p.lean = 0.75;
    p.headTilt = 0.5;
    p.shoulder[0] = 1.3;
    p.shoulder[1] = 1.5;
    p.elbow[0] = p.elbow[1] = 1.0;
    p.face = Face::Grin;
    return p;
}

// A pose whose lower foot rests on the ground, lifted by `lift`.
Pose Grounded(const FigureLook& look, Pose p, double lift = 0) {
    // Overwrites whatever hipHeight the pose had. If a hip or knee changes afterwards, the pose
    // must be grounded again or the feet leave the ground line.
    p.hipHeight = StandingHipHeight(look, p) + lift;
    return p;
}

Pose WalkPose(const FigureLook& look, double t, double stride, double bend, double armSwing, double lean) {
    Pose p;
    const double phase = kTau * t;
    for (int i = 0; i < 2; ++i) {
        double q = phase + (i == 0 ? M_PI : 0);
        p.hip[i] = stride * std::sin(q) + 0.05;
        // The cosine is positive while the hip swings forward, so the knee bends just then to
        // carry the foot through; on the way back the leg stays nearly straight.
        p.knee[i] = 0.1 + bend * std::max(0.0, std::cos(q));
        p.shoulder[i] = -armSwing * std::sin(q);
        // The elbow bends further while its arm is in front, where -sin(q) is positive.
        p.elbow[i] = 0.35 + armSwing * 0.5 * std::max(0.0, -std::sin(q));
    }
    p.lean = lean;
    p.headTilt = 0.03 * std::sin(2 * phase);
    return Grounded(look, p);
}

Pose RunPose(const FigureLook& look, double t) {
    Pose p = WalkPose(look, t, 0.72, 1.35, 0.95, 0.28);
    for (int i = 0; i < 2; ++i) {
        p.elbow[i] = 1.55;
    }
    // A run leaves the ground twice per cycle, by up to 5. This has to be added after WalkPose,
    // whose Grounded call sets hipHeight.
    p.hipHeight += 5 * std::max(0.0, std::sin(2 * kTau * t + 0.6));
    p.face = Face::Grin;
    return p;
}

// The walk's phase scheme on bent legs: hips stay between 0.93 and 1.57 and knees between 2.2 and
// 2.5, so the figure remains low. Elbows and head tilt come unchanged from Crouch.
Pose CrawlPose(const FigureLook& look, double t) {
    Pose p = Crouch();
    const double phase = kTau * t;
    for (int i = 0; i < 2; ++i) {
        double q = phase + (i == 0 ? M_PI : 0);
        p.hip[i] = 1.25 + 0.32 * std::sin(q);
        p.knee[i] = 2.2 + 0.3 * std::max(0.0, std::cos(q));
        p.shoulder[i] = 0.9 - 0.35 * std::sin(q);
    }
    p.lean = 0.6 + 0.03 * std::sin(2 * phase);
    return Grounded(look, p);
}

// Heights of a jump's frames: on the ground at the first and last frame, a smooth arc between.
std::vector<double> Arc(int frames, double height) {
    // With one or two frames the loop doesn't run and all heights stay 0. For 12 frames and height
    // 84 the values start 0, 23.7, 45.4 and peak at 83.1 on the two middle frames; an even count
    // has no frame exactly at the top.
    std::vector<double> h(frames, 0.0);
    for (int i = 1; i + 1 < frames; ++i) {
        h[i] = height * std::sin(M_PI * i / (frames - 1));
    }
    return h;
}

// Fills moveY from the heights: each frame moves by the difference to the one before.
void SetHeights(std::vector<HeroFrame>& frames, const std::vector<double>& heights) {
    int previous = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The height itself is rounded, not the step, so rounding errors don't pile up and the
        // steps add up to the last height, which is 0 for an Arc. Heights 0, 23.7, 45.4 give steps
        // 0, 24, 21. heights needs at least as many entries as frames.
        int now = static_cast<int>(std::lround(heights[i]));
        frames[i].moveY = now - previous;
        previous = now;
    }
}

// A jump: a crouch to push off, the airborne frames posed by `air` (progress 0..1), a landing crouch.
HeroAction Jump(const FigureLook& look, const std::string& name, int rate, int frames, double height,
                int airMoveX, const std::function<Pose(double)>& air) {
    HeroAction action{name, rate, {}};
    Pose push = Crouch();
    push.hip[0] = 0.75;
    push.hip[1] = 0.85;
    push.knee[0] = push.knee[1] = 1.35;
    push.lean = 0.3;
    push.shoulder[0] = push.shoulder[1] = -0.7;
    push.headTilt = -0.2;
    for (int i = 0; i < frames; ++i) {
        HeroFrame frame;
        if (i == 0 || i == frames - 1) {
            frame.pose = Grounded(look, push);
            // Take-off stays in place and the landing frame covers half a step, in whole numbers:
            // -9 gives -4. A walk_jump of 14 frames thus travels 12 * -9 - 4 = -112.
            frame.moveX = i == 0 ? 0 : airMoveX / 2;
        } else {
            // Airborne frames run from 1 to frames - 2, so dividing by frames - 3 takes the
            // progress from exactly 0 to exactly 1: for 12 frames, 0/9 to 9/9. A jump needs at
            // least four frames, since three would divide zero by zero.
            frame.pose = air((i - 1) / static_cast<double>(frames - 3));
            frame.moveX = airMoveX;
            frame.foot = false;
        }
        action.frames.push_back(frame);
    }
    action.frames.back().stop = true;
    std::vector<double> heights = Arc(frames, height);
    SetHeights(action.frames, heights);
    return action;
}

Pose StraightJumpAir(const FigureLook& look, double t) {
    Pose up = Tuck();
    up.hip[0] = 0.7;
    up.hip[1] = 0.9;
    up.knee[0] = up.knee[1] = 1.3;
    up.lean = 0.05;
    // The near arm is raised forward, its fist beside the face: straight up it would cross the head.
    up.shoulder[0] = 3.35;
    up.shoulder[1] = kNearArmUp;
    up.elbow[0] = -0.1;
    up.elbow[1] = kNearElbowUp;
    up.headTilt = -0.15;
    // Uses the standing height although the legs are bent, so the feet draw up under a steady
    // body. Grounding this pose would lower the body instead. The rise itself comes from moveY.
    up.hipHeight = StandingHipHeight(look, Stand());
    Pose down = up;
    down.hip[0] = 0.15;
    down.hip[1] = 0.35;
    down.knee[0] = down.knee[1] = 0.45;
    down.shoulder[0] = 1.5;
    down.shoulder[1] = 1.8;
    down.elbow[0] = down.elbow[1] = 0.3;
    down.face = Face::Smile;
    // Holds the raised pose until t = 0.35, blends until 0.85, then holds the lowered one; t = 0.6
    // is halfway.
    return Lerp(up, down, std::clamp((t - 0.35) / 0.5, 0.0, 1.0));
}

// A split leap, near leg forward and far leg trailing, held until t = 0.4 and drawn together by
// 0.95 for the landing. land starts as a copy, so the hip height and elbows don't change in the
// blend.
Pose LeapAir(const FigureLook& look, double t) {
    Pose leap;
    leap.hipHeight = StandingHipHeight(look, Stand()) + 2;
    leap.hip[1] = 1.25;
    leap.knee[1] = 0.6;
    leap.hip[0] = -0.7;
    leap.knee[0] = 1.1;
    leap.shoulder[1] = 1.9;
    leap.elbow[1] = 0.2;
    leap.shoulder[0] = -1.0;
    leap.elbow[0] = 0.5;
    leap.lean = 0.22;
    leap.face = Face::Grin;
    Pose land = leap;
    land.hip[1] = 0.6;
    land.knee[1] = 0.35;
    land.hip[0] = 0.1;
    land.knee[0] = 0.8;
    land.shoulder[1] = 1.5;
    land.shoulder[0] = 0.6;
    land.lean = 0.12;
    return Lerp(leap, land, std::clamp((t - 0.4) / 0.55, 0.0, 1.0));
}

Pose SaltoAir(const FigureLook& look, double t) {
    Pose open = StraightJumpAir(look, 0);
    Pose tuck = Tuck();
    Pose p;
    // The first and last 15 percent blend from and to the straight jump's own end poses, so both
    // kinds of jump leave and meet the ground crouch alike.
    if (t < 0.15) {
        p = Lerp(open, tuck, t / 0.15);
    } else if (t > 0.85) {
        p = Lerp(tuck, StraightJumpAir(look, 1), (t - 0.85) / 0.15);
    } else {
        p = tuck;
    }
    // Tucked, the body turns about its middle, lifted so that the head clears the ground line.
    double lift = 26 * std::sin(M_PI * std::clamp(t, 0.0, 1.0));
    // Replaces the blended hip height. Pivot and hip share one value, so the hips stay in place
    // while the body turns round them; set them together. The lift comes on top of the frame's
    // moveY and is 0 at both ends.
    p.hipHeight = open.hipHeight + lift;
    p.spinPivot = open.hipHeight + lift;
    // Turns from t = 0.05 to 0.95 and makes exactly one revolution, so the body is upright again
    // before landing; at t = 0.5 it is upside down.
    p.spin = kTau * std::clamp((t - 0.05) / 0.9, 0.0, 1.0);
    return p;
}

// Samples pose at t = i / frames, which never reaches 1: for a cyclic pose the last frame leads
// into the first without showing it twice. A one-way movement has to rescale t, as GetUp does.
// pose is called here and not kept, so lambdas may capture locals by reference.
HeroAction Loop(const std::string& name, int rate, int frames, const std::function<Pose(double)>& pose,
                int moveX = 0, int stopEvery = 1) {
    HeroAction action{name, rate, {}};
    for (int i = 0; i < frames; ++i) {
        HeroFrame frame;
        frame.pose = pose(i / static_cast<double>(frames));
        frame.moveX = moveX;
        // 1 marks each frame, 2 every other one from the first, and 0 none. The test for 0 comes
        // first because the remainder by zero is undefined.
        frame.stop = stopEvery > 0 && i % stopEvery == 0;
        action.frames.push_back(frame);
    }
    return action;
}

HeroAction Strike(const FigureLook& look) {
    Pose wind = Stand();
    wind.lean = -0.12;
    wind.hip[0] = -0.35;
    wind.hip[1] = 0.35;
    wind.knee[0] = 0.15;
    wind.knee[1] = 0.35;
    wind.shoulder[1] = -0.95;
    wind.elbow[1] = 1.7;
    wind.shoulder[0] = 0.9;
    wind.elbow[0] = 1.3;
    wind.face = Face::Grit;
    wind.headTilt = -0.1;
    Pose punch = wind;
    punch.lean = 0.32;
    punch.hip[0] = -0.5;
    punch.hip[1] = 0.62;
    punch.knee[1] = 0.55;
    punch.shoulder[1] = 1.5;
    punch.elbow[1] = 0.05;
    punch.shoulder[0] = -0.6;
    punch.elbow[0] = 1.4;
    punch.face = Face::Oh;
    // The opponents' kill rule counts the strike from frame 7: a quick wind-up brings it there in about
    // a tenth of a second, and the crescent then sweeps the ground in front for a quarter of a second.
    constexpr int kFrames = 22;
    constexpr int kWindUp = 7;
    constexpr int kHold = 17;
    HeroAction action{"udar", 60, {}};
    for (int i = 0; i < kFrames; ++i) {
        Pose p;
        if (i < kWindUp) {
            p = Lerp(Stand(), wind, i / (kWindUp - 1.0));
        } else if (i == kWindUp) {
            p = Lerp(wind, punch, 0.6);
        } else if (i < kHold) {
            p = punch;
        } else {
            p = Lerp(punch, Stand(), (i - kHold + 1) / static_cast<double>(kFrames - kHold));
        }
        if (i >= kWindUp && i < kHold) {
            // Fades from 1.0 on frame 7 to 0.28 on frame 16. A longer hold needs a smaller step,
            // or the value goes below zero. The sweep drops to 0.75 for the last three held frames
            // and to 0.5 on the way back.
            p.swoosh = 1.0 - (i - kWindUp) * 0.08;
            p.sweep = i < kHold - 3 ? 1.0 : 0.75;
        } else if (i >= kHold) {
            p.sweep = 0.5;
        }
        // Set after the blends so that the face depends on the phase alone, whatever Lerp made of
        // it.
        p.face = i < kWindUp ? Face::Grit : (i < kHold ? Face::Oh : Face::Smile);
        HeroFrame frame;
        frame.pose = Grounded(look, p);
        // A lunge of -3, -3 and -2 on frames 7 to 9, 8 in all, in the same direction as the hero's
        // walk.
        frame.moveX = i >= kWindUp && i < kWindUp + 3 ? (i == kWindUp + 2 ? -2 : -3) : 0;
        frame.stop = i == kFrames - 1;
        action.frames.push_back(frame);
    }
    return action;
}

// The body keeps flailing over four frames while each frame falls by the same 14. Loop carries
// sideways movement alone, so moveY is filled in afterwards; negative is down, opposite to the
// rise in Jump.
HeroAction Drop(const FigureLook& look, const std::string& name, int moveX) {
    HeroAction action = Loop(
        name, 15, 4,
        [&](double t) {
            Pose p;
            double s = std::sin(kTau * t);
            p.hip[0] = -0.3 + 0.15 * s;
            p.hip[1] = 0.45 - 0.15 * s;
            p.knee[0] = 0.7;
            p.knee[1] = 0.5;
            p.shoulder[0] = 3.3 + 0.25 * s;
            p.shoulder[1] = kNearArmUp - 0.2 * s;
            p.elbow[0] = 0.45;
            p.elbow[1] = kNearElbowUp;
            p.lean = moveX != 0 ? 0.15 : 0.0;
            p.face = Face::Oh;
            p.headTilt = -0.15;
            return Grounded(look, p);
        },
        moveX, 1);
    for (HeroFrame& frame : action.frames) {
        frame.moveY = -14;
    }
    return action;
}

HeroAction Landing(const FigureLook& look) {
    HeroAction action{"landing", 15, {}};
    Pose deep = Crouch();
    deep.hip[0] = 0.95;
    deep.hip[1] = 1.05;
    deep.knee[0] = deep.knee[1] = 1.75;
    deep.lean = 0.35;
    deep.shoulder[0] = deep.shoulder[1] = 0.9;
    deep.headTilt = -0.25;
    for (int i = 0; i < 3; ++i) {
        HeroFrame frame;
        // The blend runs 0, 0.4, 0.8 and stops short of Stand. Grounding comes after Lerp because
        // the height that fits a blend of angles is not the blend of the two heights.
        frame.pose = Grounded(look, Lerp(deep, Stand(), i / 2.5));
        frame.stop = i == 2;
        action.frames.push_back(frame);
    }
    return action;
}

HeroAction Death(const FigureLook& look) {
    HeroAction action{"umer", 12, {}};
    Pose recoil = Stand();
    recoil.lean = -0.3;
    recoil.shoulder[0] = 2.2;
    recoil.shoulder[1] = 2.6;
    recoil.elbow[0] = recoil.elbow[1] = 0.4;
    recoil.hip[0] = 0.25;
    recoil.hip[1] = 0.45;
    recoil.knee[0] = recoil.knee[1] = 0.3;
    recoil.face = Face::Oh;
    recoil.headTilt = -0.3;
    // Grounded here, ahead of the blends, because the fall goes towards Sit with its fixed height
    // of 13 and the in-between frames are not grounded again.
    recoil = Grounded(look, recoil);
    Pose sit = Sit(look);
    for (int i = 0; i < 12; ++i) {
        Pose p;
        if (i < 3) {
            p = Lerp(Grounded(look, Stand()), recoil, (i + 1) / 3.0);
        } else if (i < 8) {
            double t = (i - 2) / 5.0;
            // Progress is 0.2 to 1 over frames 3 to 7; squaring it makes 0.04, 0.16, 0.36, 0.64,
            // 1, a slow start that speeds up like a fall.
            p = Lerp(recoil, sit, t * t);
            p.face = Face::Oh;
        } else {
            p = sit;
            // A rocking that dies away after the bump: the offset is about -0.06 on frame 8 and
            // almost 0 on frame 11.
            p.lean = sit.lean - 0.12 * std::sin((i - 7) * 1.6) / (i - 6);
            p.stars = (i - 8) / 8.0;
        }
        HeroFrame frame;
        frame.pose = p;
        action.frames.push_back(frame);
    }
    return action;
}

HeroAction Sitting(const FigureLook& look) {
    return Loop(
        "sit", 10, 8,
        [&](double t) {
            Pose p = Sit(look);
            p.lean += 0.05 * std::sin(kTau * t);
            p.headTilt += 0.14 * std::sin(kTau * t);
            p.stars = t;
            return p;
        },
        0, 0);
}

HeroAction Rescued(const FigureLook& look) {
    return Loop(
        "help", 16, 12,
        [&](double t) {
            Pose p = Sit(look);
            p.sparkles = t;
            // With 12 frames the first six are still dizzy, with stars rising to 0.83. Frames 6 to
            // 8 smile and 9 to 11 grin. The figure stays seated, which is where GetUp takes over.
            if (t < 0.45) {
                p.stars = t * 2;
            } else {
                p.face = t < 0.7 ? Face::Smile : Face::Grin;
                p.headTilt = -0.15;
                p.lean = -0.05;
            }
            return p;
        },
        0, 0);
}

HeroAction GetUp(const FigureLook& look) {
    Pose kneel = Crouch();
    kneel.face = Face::Smile;
    kneel = Grounded(look, kneel);
    Pose stand = Grounded(look, Stand());
    Pose sit = Sit(look);
    sit.face = Face::Smile;
    return Loop(
        "up", 16, 8,
        [&](double t) {
            // Loop's t ends at 7/8, so this stretches it to end at 1 and the last frame is the
            // full stand. The 8 and 7 belong to the frame count passed above and must change with
            // it. Frames 0 to 3 go from sitting to kneeling, 4 to 7 from kneeling to standing.
            double u = t * 8 / 7;
            Pose p = u < 0.5 ? Lerp(sit, kneel, u * 2) : Lerp(kneel, stand, (u - 0.5) * 2);
            p.face = Face::Smile;
            return p;
        },
        0, 0);
}

HeroAction Caught(const FigureLook& look) {
    return Loop(
        "break_down", 12, 10,
        [&](double t) {
            Pose p;
            // Two struggles per loop; whole periods keep the seam smooth.
            double s = std::sin(kTau * t * 2);
            p.lean = 0.45 + 0.1 * s;
            p.hip[0] = 0.5 + 0.4 * s;
            p.hip[1] = 0.7 - 0.4 * s;
            p.knee[0] = p.knee[1] = 1.2;
            p.shoulder[0] = 2.2 + 0.5 * s;
            p.shoulder[1] = 2.4 - 0.5 * s;
            p.elbow[0] = p.elbow[1] = 0.5;
            p.face = Face::Oh;
            p.headTilt = -0.3;
            return Grounded(look, p);
        },
        0, 0);
}

HeroAction Finish(const FigureLook& look) {
    return Loop(
        "finish", 12, 16,
        [&](double t) {
            Pose p;
            // The absolute value gives two hops per loop, touching the ground at t = 0 and 0.5.
            // The hop lives in the pose's hip height, not in moveY, so the character's position
            // doesn't change.
            double hop = std::fabs(std::sin(kTau * t));
            p.shoulder[0] = 3.35 + 0.15 * std::sin(kTau * t * 2);
            p.shoulder[1] = kNearArmUp - 0.15 * std::sin(kTau * t * 2);
            p.elbow[0] = 0.15;
            p.elbow[1] = kNearElbowUp;
            p.hip[0] = 0.2 + 0.5 * hop;
            p.hip[1] = 0.3 + 0.5 * hop;
            p.knee[0] = p.knee[1] = 0.2 + 0.9 * hop;
            p.lean = -0.05;
            p.headTilt = -0.2;
            p.face = Face::Grin;
            p.sparkles = t > 0.5 ? t : -1;
            return Grounded(look, p, 18 * hop);
        },
        0, 0);
}

std::vector<HeroAction> Idles(const FigureLook& look) {
    std::vector<HeroAction> idles;
    // A yawn and a stretch.
    idles.push_back(Loop("idle1", 10, 16, [&](double t) {
        Pose p = Stand();
        // Half a sine wave: 0 at the start, 1 in the middle and back towards 0, so the gesture
        // begins and ends near the resting pose. The arm formulas are written as rest + (raised -
        // rest) * s and reach kNearArmUp and kNearElbowUp exactly at the top.
        double s = std::sin(M_PI * t);
        p.shoulder[0] = 0.1 + 3.2 * s;
        p.shoulder[1] = 0.2 + (kNearArmUp - 0.2) * s;
        p.elbow[0] = 0.4 - 0.3 * s;
        p.elbow[1] = 0.4 + (kNearElbowUp - 0.4) * s;
        p.lean = 0.05 - 0.2 * s;
        p.headTilt = -0.3 * s;
        p.face = s > 0.55 ? Face::Oh : (s > 0.3 ? Face::Closed : Face::Smile);
        return Grounded(look, p);
    }));
    // Looks back and forth and scratches the head.
    idles.push_back(Loop("idle2", 10, 16, [&](double t) {
        Pose p = Stand();
        double s = std::sin(M_PI * t);
        p.headTilt = 0.3 * std::sin(kTau * t);
        p.shoulder[1] = 0.15 + 2.45 * s;
        p.elbow[1] = 0.35 + (1.4 + 0.25 * std::sin(kTau * t * 3)) * s;
        p.face = t > 0.4 && t < 0.6 ? Face::Closed : Face::Smile;
        return Grounded(look, p);
    }));
    // Waves to the player.
    idles.push_back(Loop("idle3", 10, 14, [&](double t) {
        Pose p = Stand();
        // Scaling by 2.5 and capping at 1 turns the half wave into a plateau: the arm is fully up
        // from frame 2 to 12 and waves three times through the elbow term.
        double s = std::min(1.0, std::sin(M_PI * t) * 2.5);
        p.shoulder[0] = -0.15 + 3.1 * s;
        p.elbow[0] = 0.35 - (0.6 + 0.45 * std::sin(kTau * t * 3)) * s;
        p.headTilt = -0.15 * s;
        p.face = s > 0.5 ? Face::Grin : Face::Smile;
        return Grounded(look, p);
    }));
    // Arms folded, taps a foot.
    idles.push_back(Loop("idle4", 10, 12, [&](double t) {
        Pose p = Stand();
        p.shoulder[0] = p.shoulder[1] = 0.45;
        p.elbow[0] = p.elbow[1] = 1.9;
        p.hip[1] = 0.3;
        p.knee[1] = 0.3;
        // The clipped sine lifts the toe twice per loop and rests it flat in between.
        p.toe[1] = 0.55 * std::max(0.0, std::sin(kTau * t * 2));
        p.headTilt = 0.08 * std::sin(kTau * t);
        p.face = Face::Grit;
        return Grounded(look, p);
    }));
    // Hops on the spot, arms flapping.
    idles.push_back(Loop("idle5", 12, 16, [&](double t) {
        Pose p = Stand();
        double hop = std::fabs(std::sin(kTau * t));
        p.shoulder[0] = 0.3 + 3.0 * hop;
        p.shoulder[1] = 0.3 + (kNearArmUp - 0.3) * hop;
        p.elbow[0] = 0.3;
        p.elbow[1] = 0.3 + (kNearElbowUp - 0.3) * hop;
        p.hip[0] = -0.3 * hop;
        p.hip[1] = 0.3 * hop;
        p.knee[0] = p.knee[1] = 0.1 + 0.3 * hop;
        p.face = Face::Grin;
        return Grounded(look, p, 10 * hop);
    }));
    return idles;
}

}  // namespace

std::vector<HeroAction> HeroActions(const FigureLook& look) {
    std::vector<HeroAction> actions;
    actions.push_back(Loop("default", 8, 8, [&](double t) {
        Pose p = Stand();
        p.lean = 0.05 + 0.025 * std::sin(kTau * t);
        p.shoulder[0] = -0.12 - 0.05 * std::sin(kTau * t);
        p.shoulder[1] = 0.12 + 0.05 * std::sin(kTau * t);
        // Of the eight frames just number 6, at t = 0.75, falls in this window: a blink of one
        // frame. Another frame count may miss it or lengthen it.
        p.face = t > 0.7 && t < 0.8 ? Face::Closed : Face::Smile;
        return Grounded(look, p);
    }));
    // The hero moves towards negative x: 14 frames of -6 make 84 per stride, and the run's 10
    // frames of -11 make 110. Changing the stride angle without the step makes the feet slide.
    actions.push_back(Loop(
        "walk", 12, 14, [&](double t) { return WalkPose(look, t, 0.46, 0.75, 0.5, 0.08); }, -6, 2));
    actions.push_back(Loop(
        "run", 15, 10, [&](double t) { return RunPose(look, t); }, -11, 2));
    actions.push_back(Loop("down", 8, 6, [&](double t) {
        Pose p = Crouch();
        p.lean += 0.03 * std::sin(kTau * t);
        return Grounded(look, p);
    }));
    actions.push_back(Loop(
        "walk_down", 12, 10, [&](double t) { return CrawlPose(look, t); }, -3, 2));
    auto straight = [&](double t) { return StraightJumpAir(look, t); };
    auto leap = [&](double t) { return LeapAir(look, t); };
    auto salto = [&](double t) { return SaltoAir(look, t); };
    actions.push_back(Jump(look, "jump", 14, 12, 84, 0, straight));
    actions.push_back(Jump(look, "walk_jump", 15, 14, 72, -9, leap));
    actions.push_back(Jump(look, "walk_jump_small", 15, 10, 46, -6, leap));
    actions.push_back(Jump(look, "salto", 15, 14, 92, 0, salto));
    actions.push_back(Jump(look, "run_salto", 15, 14, 88, -12, salto));
    actions.push_back(Jump(look, "run_salto_small", 15, 12, 64, -7, salto));
    actions.push_back(Strike(look));
    actions.push_back(Drop(look, "drop", 0));
    actions.push_back(Drop(look, "drop_move", -7));
    actions.push_back(Landing(look));
    actions.push_back(Death(look));
    actions.push_back(Sitting(look));
    actions.push_back(Rescued(look));
    actions.push_back(GetUp(look));
    actions.push_back(Caught(look));
    actions.push_back(Finish(look));
    for (HeroAction& idle : Idles(look)) {
        actions.push_back(std::move(idle));
    }
    return actions;
}

// The helper moves the other way from the hero, towards positive x, at 12 * 8 = 96 per stride, and
// none of its frames is marked as a stop.
std::vector<HeroAction> HelperActions(const FigureLook& look) {
    std::vector<HeroAction> actions;
    actions.push_back(Loop(
        "walk", 12, 12, [&](double t) { return WalkPose(look, t, 0.5, 0.8, 0.5, 0.12); }, 8, 0));
    actions.push_back(Loop(
        "help", 14, 12,
        [&](double t) {
            // The bend follows half a sine wave, down and back up in one loop. Multiplying the
            // elbow's three quick movements by s makes them fade in and out with it.
            double s = std::sin(M_PI * t);
            Pose p = Stand();
            p.lean = 0.1 + 0.45 * s;
            p.hip[0] = -0.1 - 0.3 * s;
            p.hip[1] = 0.1 + 0.25 * s;
            p.knee[0] = p.knee[1] = 0.1 + 0.35 * s;
            p.shoulder[1] = 0.2 + 1.1 * s;
            p.elbow[1] = 0.3 + 0.3 * std::sin(kTau * t * 3) * s;
            p.shoulder[0] = 0.1 + 0.7 * s;
            p.headTilt = 0.2 * s;
            p.face = Face::Grin;
            return Grounded(look, p);
        },
        0, 0));
    return actions;
}

}  // namespace disc
