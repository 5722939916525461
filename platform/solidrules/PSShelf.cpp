/*
 * Holds the answer to all in two flags shared by all callers, and measures whether a product
 * overhangs a shelf end.
 */
#include "PSShelf.h"

#include "CubeCell.h"

namespace {
// The rules run on the user-interface thread only.
bool g_bYes2All = false;
bool g_bKeepYes2All = false;
}  // namespace

void PSShelf::SetYes2All(bool bYes) { g_bYes2All = bYes; }

bool PSShelf::GetYes2All() { return g_bYes2All; }

void PSShelf::SetKeepYes2All(bool bKeep)
{
    g_bKeepYes2All = bKeep;
    if (!bKeep)
        g_bYes2All = false;
}

bool PSShelf::GetKeepYes2All() { return g_bKeepYes2All; }

void PSShelf::EndRequest()
{
    if (!g_bKeepYes2All)
        g_bYes2All = false;
}

namespace {
const float kEndTolerance = 0.00001f;
}  // namespace

bool PSShelf::StandsPastEnd(const CCubeCell& shelf, double x, double w, long facings)
{
    const double width = shelf.GetDoubleValue(17);
    const bool gaps = shelf.GetLongValue(305) != 0;
    const long gapMode = shelf.GetLongValue(312);
    const double gap = shelf.GetDoubleValue(309);
    const double gapsWidth = gaps && gapMode == 1 ? (facings - 1) * gap : 0.0;
    // Half a facing may overhang, less the tolerance: on a shelf 1 wide, one facing of 0.2 at x
    // 0.9 gives 1.1 - 0.09999 = 1.00001, which counts as past.
    return x + facings * w + gapsWidth - (w * 0.5 - kEndTolerance) > width;
}

bool PSShelf::StandsPastStart(double x, double w) { return x + (w * 0.5 - kEndTolerance) < 0; }
