// The figures of the 3D views, drawn in the terrain's projection: the ground seen from the south
// with its depths halved (the hexagon 148 wide is 64 high), heights upright, light from the upper
// left. Soldiers, horses, guns, limbers, wagons, a gunboat and standards, each turned toward one
// of the six directions; the formations of every kind of unit stand on the cell's anchor.
#pragma once

#include <cstdint>

#include "tools/drawing/Canvas.h"

namespace art {

// A direction on the ground: facing index 0 north, clockwise; x east, y north.
struct Heading {
    double x;
    double y;
};
Heading HeadingOf(int facing);
// The direction across a heading (to its right).
Heading Across(Heading h);

// A figure cell with its anchor: full-size pixel measures, scaled by `k` (1 or 1/2) as drawn.
struct Sketch {
    const Cell& cell;
    double k;

    // The screen point (relative to the anchor, unscaled) of a ground point at height z.
    static double U(double x) { return x; }
    static double V(double y, double z) { return -y / 2 - z; }

    void Line(double u0, double v0, double u1, double v1, double width, Color c) const;
    void Disc(double u, double v, double radius, Color c) const;
    void Ellipse(double u, double v, double ru, double rv, Color c) const;
    // A filled polygon of screen points (unscaled).
    void Polygon(const double* u, const double* v, int count, Color c) const;
    // A filled stadium on the ground at height z: `half` along `axis` between the centres of its
    // round ends, `radius` around them; `edge` within `edgeWidth` full-size pixels of its border
    // (at least one pixel).
    void GroundBar(double x, double y, double z, Heading axis, double half, double radius,
                   Color fill, Color edge, double edgeWidth) const;
    // A filled ellipse on the ground at height z with semi-axes `a` along `axis` and `b` across.
    void GroundEllipse(double x, double y, double z, Heading axis, double a, double b,
                       Color c) const;
};

// What a figure wears.
enum class Hat { kTricorne, kMitre, kBearskin, kRound, kHelmet, kBicorne, kFeather, kBare };

struct Uniform {
    Color coat;
    Color facings;
    Color breeches;
    Color skin;
    Hat hat;
    bool bareChest = false;  // native warriors: skin for a coat, a sash across it
};

// The uniform of a side's regulars, with the hat given.
Uniform SideUniform(int side, Hat hat);
// Native warriors of a side: bare chests, buckskin, the side's paint.
Uniform NativeUniform(int side);
// A side's standard colour.
Color SideColour(int side);

enum class Pose {
    kShoulder,  // musket upright
    kLevel,     // musket levelled toward the facing (upright when facing north or south)
    kFire,      // musket levelled, the figure a little stooped
    kRun,       // no musket, arms up, legs apart
    kUnarmed,   // gunners and drivers
};

// A standing figure with its feet at (u, v), turned toward `facing`.
void Soldier(const Sketch& s, double u, double v, int facing, const Uniform& dress, Pose pose,
             std::uint32_t seed);
// A horse with its hooves at (u, v); with a rider when `rider` is given.
void Horse(const Sketch& s, double u, double v, int facing, std::uint32_t seed,
           const Uniform* rider, bool sabre);
// A standard on its pole, the foot of the pole at (u, v), the cloth flying to the east.
void Standard(const Sketch& s, double u, double v, double pole, int side);
// How far a field gun's muzzle lies before its axle, and how high.
inline constexpr double kGunMuzzle = 11;
inline constexpr double kGunMuzzleHeight = 6.4;
// A field gun on its wheels, the axle's ground point at (x, y), the muzzle toward `facing`.
void FieldGun(const Sketch& s, double x, double y, int facing);
// A two-wheeled limber, the axle's ground point at (x, y), turned toward `facing`.
void Limber(const Sketch& s, double x, double y, int facing);
// A covered supply wagon on four wheels, its middle at (x, y), turned toward `facing`.
void Wagon(const Sketch& s, double x, double y, int facing);
// A gunboat: hull, mast, sail, the side's flag and a bow gun, its middle at (x, y).
void Gunboat(const Sketch& s, double x, double y, int facing, int side);

}  // namespace art
