/*
 * Works out how many units of an incoming product fit in the block held by an old one, and how
 * large the new block is. FitIncomingUnit first turns away units without a size or larger than the
 * block, then takes one of four routes: nested, capped, hanging or plain. The nested route
 * computes its own block size; the others share the multiplication at the end.
 */
#include "lifecycle/MaintenanceFit.h"

#include <algorithm>

namespace maintenance {

namespace {

// The count of steps in the length, by truncation toward zero.
int FitCount(double length, double step) { return static_cast<int>(length / step + kFitTolerance); }

// A unit may exceed the block by up to the tolerance and still fit.
bool FitsInBlock(double old, double unit) { return !(old + kFitTolerance < unit); }

}  // namespace

bool IsHangingFixture(int physicalType) { return physicalType == 4 || physicalType == 6; }

IncomingFacings FitIncomingUnit(const OldBlock& old, double qw, double qh, double qd)
{
    IncomingFacings out;
    if (qw <= 0 || qh <= 0 || qd <= 0 || !FitsInBlock(old.width, qw) || !FitsInBlock(old.height, qh) || !FitsInBlock(old.depth, qd)) {
        out.fits = false;
        return out;
    }
    double pw = old.width, unitWidth = qw;
    // A shelf that gaps its facings: each width holds one gap.
    if (old.parentType == 2 && old.gapsOn && old.gapMode == 1) {
        // A row has one gap fewer than it has units, so one gap is added to the block as well.
        // Width 30, unit 9 and gap 1 give 31 / 10, so 3 units.
        pw += old.gapWidth;
        unitWidth += old.gapWidth;
    }
    const double ph = old.height, pd = old.depth;
    double stepX = qw, stepY = qh, stepZ = qd;
    if (old.nestDirection != 0) {
        // A step of no length nests nothing: the units stand side by side.
        const double step = old.nestStep > 0 ? old.nestStep : 0;
        const int d = old.effectiveNest;
        stepX = (d == 1 || d == 2) && step > 0 ? step : unitWidth;
        stepY = (d == 3 || d == 4) && step > 0 ? step : qh;
        stepZ = (d == 5 || d == 6) && step > 0 ? step : qd;
        // The first unit takes its full size and each further one only a step. Width 30, unit 10
        // and step 4 without gaps give 20 / 4 + 1 = 6 units, and a block of 10 + 5 * 4 = 30.
        out.wide = FitCount(pw - unitWidth, stepX) + 1;
        out.high = FitCount(ph - qh, stepY) + 1;
        out.deep = FitCount(pd - qd, stepZ) + 1;
        out.blockWidth = qw + (out.wide - 1) * stepX;
        out.blockHeight = qh + (out.high - 1) * stepY;
        out.blockDepth = qd + (out.deep - 1) * stepZ;
        return out;
    }
    if (old.capMethod != 0) {
        int wide = FitCount(pw, unitWidth);
        const int deep = FitCount(pd, qd);
        out.capsWide = wide;
        out.capsDeep = old.fillCapsDeep ? FitCount(pd, qh) : 1;
        int high = FitCount(ph, qh);
        double room = ph - high * qh;
        // Caps lie on their backs, so each takes the unit's depth in height. For height 25 and a
        // unit 10 high and 4 deep, method 1 gives 2 high and 1 cap, method 3 gives 1 high and 3
        // caps.
        switch (old.capMethod) {
        case 3:
            high = 1;
            room = ph - qh;
            out.capsHigh = FitCount(room, qd);
            break;
        case 2: out.capsHigh = FitCount(room, qd); break;
        case 1: out.capsHigh = qd <= room ? 1 : 0; break;
        default:
            out.capsHigh = std::min(FitCount(room, qd), old.capsHigh);
            // Keeps the old cap depth if it still fits: 3 caps of height 10 in a depth of 25
            // become 2.
            out.capsDeep = pd < old.capsDeep * qh ? FitCount(pd, qh) : old.capsDeep;
            break;
        }
        wide = std::max(wide, 1);
        out.wide = wide;
        out.high = std::max(high, 1);
        out.deep = std::max(deep, 1);
    } else if (IsHangingFixture(old.parentType)) {
        out.hanging = true;
        out.wide = 1;
        out.high = 1;
        double v = 0, h = 0;
        for (int hole = 0; hole < 3; ++hole) {
            if (old.holeUsed[hole]) {
                v = old.holeDown[hole];
                h = old.holeAcross[hole];
                break;
            }
        }
        // The first used hole decides; one at 0, 0 is treated like no hole, and the unit then
        // hangs from the middle of its width.
        if (v == 0 && h == 0) {
            h = qw / 2;
            v = kDefaultHoleOffset;
        }
        // Places the hole at x 0 for type 4, otherwise at the middle of the parent. With h 3, v 1,
        // height 8 and parent width 40, the latter gives x 17 and y -7.
        out.x = old.parentType == 4 ? -h : old.parentWidth / 2 - h;
        out.y = v - qh;
        out.deep = std::max(FitCount(pd, qd), 1);
    } else {
        // The floor of 1 matters when a unit passed the first test only through the tolerance and
        // its quotient still truncates to 0.
        out.wide = std::max(FitCount(pw, unitWidth), 1);
        out.high = std::max(FitCount(ph, qh), 1);
        out.deep = std::max(FitCount(pd, qd), 1);
    }
    out.blockWidth = out.wide * qw;
    out.blockHeight = out.high * qh;
    out.blockDepth = out.deep * qd;
    return out;
}

}  // namespace maintenance
