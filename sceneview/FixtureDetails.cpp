// The fixture details the drawer adds to the front facet of a fixture: notch columns of
// uprights and peg-hole matrices of pegboards.
#include "VDrawer.h"

#include "VDrawValues.h"
#include "VObject.h"
#include "VRep.h"
#include "VViewport.h"

#include "AppOptions.h"
#include "CubeCell.h"

#include "Dot.h"
#include "PObject.h"

#include "afxwin.h"

#include <climits>
#include <cmath>

namespace {

// The ids here are the attribute numbers handed to GetInt and GetFloat on the physical object; the
// lengths read through them are in metres, like the inch constants below.
const WORD kFixtureWidth = 17;
const WORD kFixtureHeight = 18;
const WORD kRotationX = 20;
const WORD kRotationY = 21;
const WORD kRotationZ = 22;
const WORD kFixtureType = 25;
const WORD kPegSpacingAcross = 40;
const WORD kPegSpacingUp = 41;
const WORD kNotchPlacement = 168;
const WORD kNotchInset = 169;
const WORD kNotchHeight = 170;
const WORD kNotchWidth = 171;
const WORD kHasNotches = 300;
const WORD kFirstNotch = 302;
const WORD kNotchPitch = 303;

// Half an inch and a quarter inch, in metres.
constexpr double kHalfInch = 0.0127;
constexpr double kQuarterInch = 0.00635;

// Finds the physical object behind a facet and hands its cell back through the second argument. A
// non-null result implies a non-null cell, so callers test only the result.
const PObject* FacetPhysicalObject(const VFacet& facet, const CCubeCell** cell)
{
    const VObject* object = facet.GetVObject();
    *cell = object ? object->Cell() : nullptr;
    return *cell ? (*cell)->GetPObject() : nullptr;
}

// A count of whole steps in a length, kept inside int.
int WholeSteps(double length, double step)
{
    // For a length of 1.2065 and a step of 0.0254 the quotient is 47.5, which gives 47 steps.
    const double steps = std::trunc(length / step);
    // Written as a negated comparison so that NaN ends here too, along with lengths shorter than
    // one step and negative ones.
    if (!(steps > 0))
        return 0;
    // Converting a double beyond the range of int is undefined, so the count is capped before the
    // cast.
    return steps < INT_MAX ? static_cast<int>(steps) : INT_MAX;
}

}  // namespace

// Sorts out by fixture type which details apply. The drawing methods fetch the cell and object
// again and check their own view options.
void VDrawer::DrawFixtureDetails(const VFacet& facet)
{
    if (facet.GetSide() != PSIDE_FRONT)
        return;
    const CCubeCell* cell = nullptr;
    const PObject* physical = FacetPhysicalObject(facet, &cell);
    if (!physical)
        return;
    const int type = static_cast<int>(VDrawValues::Of(*facet.GetVObject()).Number(VDrawValues::fixtureType, [&] {
        return double(physical->GetInt(kFixtureType));
    }));
    // The type first: it is the object's own, while the spacings are looked for up the cells.
    if (type == 3 && physical->GetFloat(kPegSpacingAcross) > 1e-12 && physical->GetFloat(kPegSpacingUp) > 1e-12)
        DrawPegHoleMatrix(facet);
    // Type 3 can pass both tests and then gets its notches over the peg holes; types 5, 7 and 9
    // get notches alone.
    if (cell->GetHierarchyLevel() == HL_FIXTURE && (type == 3 || type == 5 || type == 7 || type == 9))
        DrawFixtureNotches(facet);
}

void VDrawer::DrawFixtureNotches(const VFacet& facet)
{
    const CCubeCell* cell = nullptr;
    const PObject* physical = FacetPhysicalObject(facet, &cell);
    CDC* pDC = DC();
    if (!pDC || !physical || !CAppOptions::ViewNotchesOn() || physical->GetInt(kHasNotches) == 0)
        return;
    // The casts drop fractions before the test, so a yaw of 90.6 counts as 90 and a pitch of 0.4
    // as 0. CDC::Rectangle draws only upright rectangles, hence the limit to level views at
    // quarter turns.
    const int pitch = static_cast<int>(m_pViewport->GetCameraPitch());
    const int yaw = static_cast<int>(m_pViewport->GetCameraYaw());
    const int roll = static_cast<int>(m_pViewport->GetCameraRoll());
    if (pitch != 0 || yaw % 90 != 0 || roll != 0)
        return;
    // When the fixture is itself the root of the viewport, its own rotation is not tested and its
    // notches start from the plain origin instead of a transformed one.
    const bool isRoot = m_pViewport->Root() && m_pViewport->Root()->Cell() == cell;
    if (!isRoot && (physical->GetInt(kRotationX) != 0 || physical->GetInt(kRotationZ) != 0 ||
                    physical->GetInt(kRotationY) % 90 != 0))
        return;
    const MVector3D origin = isRoot ? MVector3D::origin : MVector3D::origin * m_pViewport->GetTotalTransform(physical);
    const double notchPitch = physical->GetFloat(kNotchPitch);
    // Rejects zero, negative and NaN pitches before any GDI object is selected, so this return has
    // nothing to restore.
    if (!(notchPitch > 0.0))
        return;

    const double width = physical->GetFloat(kFixtureWidth);
    const double height = physical->GetFloat(kFixtureHeight);
    const double inset = physical->GetFloat(kNotchInset);
    const double notchHeight = physical->GetFloat(kNotchHeight);
    const double notchWidth = physical->GetFloat(kNotchWidth);
    const int placement = physical->GetInt(kNotchPlacement);
    CBrush brush(RGB(0, 0, 0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    // Takes offsets from the fixture's origin, left and right along x and the lower edge along y,
    // and converts two opposite corners to device points.
    auto notch = [&](double left, double right, double y) {
        const CPoint a = m_pViewport->Converter().Convert(MVector3D(origin.x + left, origin.y + y, origin.z));
        const CPoint b =
            m_pViewport->Converter().Convert(MVector3D(origin.x + right, origin.y + y + notchHeight, origin.z));
        pDC->Rectangle(a.x, a.y, b.x, b.y);
    };
    // A notch is drawn only if it ends below the top. With height 1.0, notch height 0.1, first
    // notch 0.05 and pitch 0.3, y takes 0.05, 0.35 and 0.65; 0.95 is past the limit of 0.9.
    for (double y = physical->GetFloat(kFirstNotch); y < height - notchHeight;) {
        switch (placement) {
        case 0:
            notch(inset, inset + notchWidth, y);
            notch(width - inset - notchWidth, width - inset, y);
            break;
        case 1: notch(inset, inset + notchWidth, y); break;
        case 2: notch(width - inset - notchWidth, width - inset, y); break;
        case 3: notch(width / 2 - notchWidth / 2, width / 2 + notchWidth / 2, y); break;
        default: break;
        }
        // A pitch too small to move y on would never end the column.
        const double next = y + notchPitch;
        if (next <= y)
            break;
        y = next;
    }
    // The old pen and brush go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

// Unlike the notches, the holes need no test of the camera angle, because each is placed by
// transformed directions and drawn as a dot.
void VDrawer::DrawPegHoleMatrix(const VFacet& facet)
{
    const CCubeCell* cell = nullptr;
    const PObject* physical = FacetPhysicalObject(facet, &cell);
    CDC* pDC = DC();
    if (!pDC || !physical || !CAppOptions::ViewPegHolesOn())
        return;
    const double spacingAcross = physical->GetFloat(kPegSpacingAcross);
    const double spacingUp = physical->GetFloat(kPegSpacingUp);
    if (!(spacingAcross > 1e-12 && spacingUp > 1e-12))
        return;
    const MMatrix total = m_pViewport->GetTotalTransform(physical);
    // The fourth component of 0 keeps the translation out, leaving just the direction of each
    // fixture axis.
    MVector3D across = MVector3D(1, 0, 0, 0) * total;
    MVector3D up = MVector3D(0, 1, 0, 0) * total;
    // Normalizing removes any scale in the transform, so the holes stay the stated spacing apart.
    across = across.Normalize() * spacingAcross;
    up = up.Normalize() * spacingUp;
    const MVector3D origin = MVector3D::origin * total;
    const int columns = WholeSteps(physical->GetFloat(kFixtureWidth) - kHalfInch, spacingAcross);
    const int rows = WholeSteps(physical->GetFloat(kFixtureHeight) - kHalfInch, spacingUp);
    const int size = GetWinThickness(kQuarterInch, m_pViewport->Converter());
    // Counting from 1 puts the first hole one spacing in from both edges. A count of 0 either way
    // draws nothing.
    for (int i = 1; i <= columns; ++i)
        for (int j = 1; j <= rows; ++j)
            DrawDot(pDC, m_pViewport->Converter().Convert(origin + across * i + up * j), size, 0);
}
