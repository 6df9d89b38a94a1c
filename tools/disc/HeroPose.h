#pragma once

#include <cairo.h>

#include "tools/disc/Paint.h"

namespace disc {

// Who is drawn: colours and proportions of one character.
struct FigureLook {
    Colour skin = Hex(0xffd2a8);
    Colour hair = Hex(0x8a4a1e);
    Colour top = Hex(0xe8503a);   // shirt or dress
    Colour legs = Hex(0x3a6fd0);  // trousers, or bare legs under a dress
    Colour shoes = Hex(0xf4f4f4);
    Colour socks = Hex(0xffffff);
    Colour badge = Hex(0xffd23a);
    bool dress = false;     // a flared skirt over bare legs with socks
    bool ponytail = false;  // long hair tied at the back with a ribbon
    Colour ribbon = Hex(0xe8304a);
    bool grownUp = false;  // longer limbs, a long coat, grey hair and glasses
    double thigh = 24, shin = 22, torso = 33, upperArm = 17, forearm = 16, headRadius = 18;
};

enum class Face { Smile, Grin, Oh, Dizzy, Closed, Grit };

// A pose by joint angles, in radians. Angles are measured from straight down, positive toward the front;
// knees bend backward, elbows forward. The figure faces right; (0, 0) is the ground point under it.
struct Pose {
    double hipHeight = 0;  // 0: stand the lowest foot on the ground
    double hipX = 0;
    double lean = 0.05;
    double hip[2] = {0, 0};  // far, near
    double knee[2] = {0.1, 0.1};
    double toe[2] = {0, 0};  // extra foot tilt, toe up
    double shoulder[2] = {-0.15, 0.15};
    double elbow[2] = {0.35, 0.35};
    double headTilt = 0;
    double spin = 0;  // the whole body turned about spinPivot above the ground point (somersaults)
    double spinPivot = 55;
    Face face = Face::Smile;
    double stars = -1;     // >= 0: dizzy stars circling the head at this phase
    double sparkles = -1;  // >= 0: rescue sparkles rising at this phase
    double swoosh = 0;     // strike trail at the front hand, 0..1
    double sweep = 0;      // strike crescent in front, from the chest down to the ground, 0..1
};

Pose Lerp(const Pose& a, const Pose& b, double t);

// Hip height at which the lower foot of a pose rests on the ground.
double StandingHipHeight(const FigureLook& look, const Pose& pose);

void PaintFigure(cairo_t* cr, const FigureLook& look, const Pose& pose);

}  // namespace disc
