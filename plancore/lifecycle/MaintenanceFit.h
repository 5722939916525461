// How an incoming product takes the block of facings of the outgoing product it replaces in a
// maintenance run: whether one unit fits in the old block, and the facings, caps or hanging
// coordinates that fill the block again, by nesting, capping method or fixture. Plain numbers
// in and out, so that the rules hold apart from the cells they are read from.
#pragma once

namespace maintenance {

// Added before every truncation of a count, to the old block in the fit test, and as the
// peg-hole tolerance.
constexpr double kFitTolerance = 0.00001;
// The vertical offset a peg hole of 0 stands for (one inch).
constexpr double kDefaultHoleOffset = 0.0254;

// The outgoing position as the fit reads it.
struct OldBlock {
    double width = 0, height = 0, depth = 0;  // the block of facings
    int capMethod = 0;                         // 450
    int nestDirection = 0;                     // 413 as stored
    int effectiveNest = 0;                     // after the product's turns
    double nestStep = 0;                       // 414
    bool fillCapsDeep = false;                 // 453
    int capsHigh = 0, capsDeep = 0;            // 408, 406 as they were
    int parentType = 0;                        // 25 of the fixture it stands on
    bool gapsOn = false;                       // 305
    int gapMode = 0;                           // 312
    double gapWidth = 0;                       // 309
    double parentWidth = 0;                    // the fixture's width
    bool holeUsed[3] = {false, false, false};  // 433, 434, 435
    double holeDown[3] = {0, 0, 0};            // 427, 428, 429
    double holeAcross[3] = {0, 0, 0};          // 430, 431, 432
};

struct IncomingFacings {
    bool fits = true;
    int wide = 1, high = 1, deep = 1;
    int capsWide = 0, capsHigh = 0, capsDeep = 0;
    // On a hanging fixture the unit hangs from its hole: x and y are set, z stays, and the
    // block keeps its coordinates otherwise.
    bool hanging = false;
    double x = 0, y = 0;
    // The new block of facings.
    double blockWidth = 0, blockHeight = 0, blockDepth = 0;
};

bool IsHangingFixture(int physicalType);

// The facings of a unit of qw x qh x qd in the old block. A unit without a size does not fit.
IncomingFacings FitIncomingUnit(const OldBlock& old, double qw, double qh, double qd);

}  // namespace maintenance
