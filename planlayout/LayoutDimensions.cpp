// The view's dimension overlay: removing it, its two drawing primitives (a value text and a
// line, both anchored to the root so that they follow zoom and scroll), the side view's chain
// of shelf distances by the dimension method, Show Dimensions of a main view turned to a side,
// and the dimension method commands.
#include "Layout.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Plane.h"
#include "Request.h"

#include "AppOptions.h"
#include "Preference.h"

#include "Overlay.h"
#include "OverlayItem.h"

#include "MBounding.h"
#include "MTrig.h"
#include "PObject.h"

#include "PSystem.h"

#include "MDILayoutWnd.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "afxwin.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

// One measured shelf of the side view's chain. The near pair is the end at the shelf's own y, the
// far pair the end a depth away along its tilt; without tilt both pairs are equal. Heights are in
// metres, and viewRect gives the horizontal extent when a pair is turned into a window rectangle.
struct CLayout::stShelfInfo {
    double depth = 0;
    double height = 0;
    double nearTop = 0;
    double nearBottom = 0;
    double farTop = 0;
    double farBottom = 0;
    int notch = 0;
    MBoundingRect viewRect;
};

namespace {

// The font of the overlay's value texts, from the user's preferences.
LOGFONT DimensionFont()
{
    LOGFONT font{};
    const CString face = CPreference::GetSetting("FONT_FACENAME", "Arial");
    // The struct starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
    // stays terminated however long the setting is.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    // A negative lfHeight asks for a character height, a positive one for a cell height; the
    // default of -8 is the former.
    font.lfHeight = CPreference::GetSetting("FONT_HEIGHT", -8);
    font.lfWeight = CPreference::GetSetting("FONT_WEIGHT", 400);
    font.lfItalic = static_cast<BYTE>(CPreference::GetSetting("FONT_ITALIC", 0));
    font.lfUnderline = static_cast<BYTE>(CPreference::GetSetting("FONT_UNDERLINE", 0));
    font.lfStrikeOut = static_cast<BYTE>(CPreference::GetSetting("FONT_STRIKEOUT", 0));
    font.lfCharSet = static_cast<BYTE>(CPreference::GetSetting("FONT_CHARSET", 0));
    font.lfOutPrecision = static_cast<BYTE>(CPreference::GetSetting("FONT_OUTPRECISION", 3));
    font.lfClipPrecision = static_cast<BYTE>(CPreference::GetSetting("FONT_CLIPPRECISION", 2));
    font.lfQuality = static_cast<BYTE>(CPreference::GetSetting("FONT_QUALITY", 1));
    font.lfPitchAndFamily = static_cast<BYTE>(CPreference::GetSetting("FONT_PITCHFAMILY", 48));
    return font;
}

// The plain text's extent on the window's client DC.
CSize ClientTextExtent(CWnd& window, const CString& text)
{
    // No font is selected here, so the size is that of the DC's own font. It serves to place a
    // text; DrawValue measures again in DimensionFont for the box itself.
    CClientDC dc(&window);
    return dc.GetTextExtent(text);
}

MBoundingRect BoxRect(const CCubeCell& cell)
{
    // A cell without a PObject gives a default rectangle, which is why ShowDimensions asks IsValid
    // before it takes a top from the result.
    const PObject* pObject = cell.GetPObject();
    return pObject ? pObject->GetBoundingBox().GetRect() : MBoundingRect();
}

const CCubeCell* ParentOf(const CCubeCell& cell) { return dynamic_cast<const CCubeCell*>(cell.GetParent()); }

}  // namespace

// Removing the overlay. ---------------------------------------------------------------------

int CLayout::RemoveDimensionOverlay()
{
    // The result tells whether there was an overlay to remove. OnEditDimen uses it as its toggle,
    // and the camera angle handler to decide whether dimensions must be drawn again.
    if (!m_pDimensionOverlay)
        return 0;
    if (m_pViewport) {
        // DrawLine and DrawValue put each item into both the overlay and the viewport, so the
        // items leave the viewport first, while the overlay can still list them.
        for (int i = 0; i < m_pDimensionOverlay->GetSize(); ++i)
            if (FOverlayItem* pItem = m_pDimensionOverlay->GetAt(i))
                m_pViewport->RemoveObject(*pItem);
    }
    delete m_pDimensionOverlay;
    m_pDimensionOverlay = nullptr;
    // The cells that HideForDimensions hid come back with the overlay's end. The list is emptied
    // afterwards, so a later removal does not touch them again.
    for (INT_PTR i = 0; i < m_DimensionHidden.GetSize(); ++i)
        if (m_pViewport)
            m_pViewport->SetFlag(static_cast<const CObject*>(m_DimensionHidden[i]), VSA_HIDDEN, 0);
    m_DimensionHidden.RemoveAll();
    if (m_pViewport)
        m_pViewport->SetOffscreenDirty(true);
    return 1;
}

bool CLayout::IsDimensionItem(const CObject* pObject) const
{
    // An object that is not an overlay item, or a null one, fails the cast and gives false; so
    // does an item of some other overlay, which Find does not locate.
    const auto* pItem = dynamic_cast<const FOverlayItem*>(pObject);
    return pItem && m_pDimensionOverlay && m_pDimensionOverlay->Find(pItem) >= 0;
}

// The drawing primitives. -------------------------------------------------------------------

void CLayout::DrawLine(CPoint start, CPoint end, int kind, bool chainStyle)
{
    // A line without length is dropped, and so is a line asked for while there is no overlay or
    // root to anchor it to. Callers can therefore draw without testing first.
    if (start == end || !m_pDimensionOverlay || !m_pViewport || !m_pViewport->Root())
        return;
    const MBoundingRect root = m_pViewport->GetBoundingRect(*m_pViewport->Root()->Object());
    // Kind 1 puts an arrowhead at the end point, kind 2 at both points, and another value leaves a
    // plain line, as the ticks use. For kind 1 the order of start and end matters.
    const int arrowhead = kind == 1 ? FOverlayArrowItem::arrowEnd : kind == 2 ? FOverlayArrowItem::arrowBoth : 0;
    FOverlayArrowItem* pArrow =
        FOverEasy::MakeArrow(FOverEasy::MakeRootRatioPoint(start, root, m_pViewport->Converter()),
                             FOverEasy::MakeRootRatioPoint(end, root, m_pViewport->Converter()), arrowhead,
                             chainStyle ? 1 : 3, chainStyle);
    pArrow->SetLineThickness(FOverlayArrowItem::lineThin);
    // The item must go into both: the viewport shows it, and the overlay is the list from which
    // RemoveDimensionOverlay later takes it out again.
    m_pDimensionOverlay->Add(pArrow);
    m_pViewport->AddObject(*pArrow);
}

// The anchor is the text's top edge, and its right edge with rightAlign, otherwise its left edge
// less a gap of 2 pixels. A text of 40 by 12 at (100, 50) fills x 60 to 100 when right aligned and
// 102 to 142 when not, with y 50 to 62 in both cases.
void CLayout::DrawValue(CPoint anchor, const CString& text, bool rightAlign)
{
    if (!m_pDimensionOverlay || !m_pViewport || !m_pViewport->Root())
        return;
    FLabelFormat format;
    format.SetHorizontalJustification(JUSTIFY_LEFT);
    format.SetVerticalJustification(JUSTIFY_VCENTER);
    format.SetScaleToFit(TRUE);
    format.SetLogicalFont(DimensionFont());
    format.SetMinFontSize(2);
    format.SetColor(RGB(0, 0, 0));
    FString string;
    string.AddString(text);
    string.AddReturn();
    CSize size;
    {
        CClientDC dc(this);
        // Measured with the same format the item is made with, so that the box fits the text in
        // the user's font.
        size = format.GetStringSize(string.GetText(), &dc);
    }
    const CPoint topLeft = rightAlign ? CPoint(anchor.x - size.cx, anchor.y) : CPoint(anchor.x + 2, anchor.y);
    const CPoint bottomRight = rightAlign ? CPoint(anchor.x, anchor.y + size.cy)
                                          : CPoint(anchor.x + 2 + size.cx, anchor.y + size.cy);
    const MBoundingRect root = m_pViewport->GetBoundingRect(*m_pViewport->Root()->Object());
    FOverlayTextItem* pText =
        FOverEasy::MakeTextBox(FOverEasy::MakeRootRatioPoint(topLeft, root, m_pViewport->Converter()),
                               FOverEasy::MakeRootRatioPoint(bottomRight, root, m_pViewport->Converter()), string, format);
    pText->m_nGeneratedText = 1;
    m_pDimensionOverlay->Add(pText);
    m_pViewport->AddObject(*pText);
}

// The side view's chain. --------------------------------------------------------------------

int CLayout::NormalizeDimensionAngle(int degrees)
{
    // The remainder keeps the sign of the input, so both ends need folding. The result lies from
    // -180 to 180 with both ends possible: 350 gives -10, -270 gives 90, 540 gives 180 and -180
    // stays.
    int angle = degrees % 360;
    if (angle < -180)
        angle += 360;
    else if (angle > 180)
        angle -= 360;
    return angle;
}

CString CLayout::ChainLengthText(double metres)
{
    // The input is in metres whatever the user's system: 0.3048 gives "304.80 mm" under metric and
    // "12.00 in." otherwise.
    const bool metric = CAppOptions::Metric() != 0;
    CString text;
    text.Format("%2.2f %s", metric ? metres * 1000 : metres / 0.0254, metric ? "mm" : "in.");
    return text;
}

void CLayout::ShowDimensions()
{
    // Unlike OnEditDimen this is no toggle: an overlay already shown is dropped and a new one is
    // built from the planes now shown.
    RemoveDimensionOverlay();
    CWaitCursor wait;
    // The overlay must exist before the first value or line, since DrawLine and DrawValue do
    // nothing without it.
    m_pDimensionOverlay = new FOverlay;
    const VObject* pRootObject = m_pViewport ? m_pViewport->Root() : nullptr;
    const CCubeCell* pRoot = pRootObject ? pRootObject->Cell() : nullptr;
    if (!pRoot)
        return;
    const MBoundingRect P = m_pViewport->GetBoundingRect(*pRoot);
    CRect R;
    WorldToWindow(P, R, 1);
    // The chain stands 10 pixels outside the root: on its left in the right side view, on its
    // right otherwise. DrawShelfDepth writes on the opposite side of the shelf, so the two do not
    // meet.
    const double chainX = m_nSideViewPos == LAYOUTPOS_RIGHT ? R.left - 10 : R.right + 10;
    const double floor = P.MinY();

    // The shelves the cut passes through, level by level as the rebuild read them, sorted by
    // their far top (a record goes before the first one whose top is higher).
    CList<stShelfInfo, const stShelfInfo&> shelves(10);
    // The cut is an x position. A cell counts when its box spans that x, edges included, and its
    // field 25 is 2 or 8.
    const double cut = GetSideViewCut();
    const CCubeCell* pLastParent = nullptr;
    int parentType = 0;
    CRect Q;
    double fixtureTop = 0, fixtureTopY = 0;
    for (const ShownPlane& shown : m_ShownPlanes) {
        for (POSITION pos = shown.pPlane->GetHeadPosition(); pos;) {
            const CCubeCell* pCell = shown.pPlane->GetNext(pos);
            if (!pCell)
                continue;
            const int type = PSystem::SmartGetInt(25, pCell);
            const PObject* pObject = pCell->GetPObject();
            const MBoundingBox box = pObject ? pObject->GetBoundingBox() : MBoundingBox();
            if (!box.IsValid() || box.GetMin().x > cut || cut > box.GetMax().x || (type != 2 && type != 8))
                continue;
            const CCubeCell* pParent = ParentOf(*pCell);
            // The parent's type and window rectangle are read again only when the parent changes,
            // which saves work on runs of siblings. The tests below rely on both, so this block
            // has to come before them.
            if (pParent != pLastParent) {
                pLastParent = pParent;
                parentType = PSystem::SmartGetInt(25, pParent);
                const MBoundingRect parentRect = pParent ? BoxRect(*pParent) : MBoundingRect();
                WorldToWindow(parentRect, Q, 1);
                // The highest parent gives the fixture's top, once in metres and once as a window
                // line. The two are set together because toFixtureTop draws to one and measures
                // with the other.
                if (parentRect.IsValid() && parentRect.MaxY() > fixtureTop) {
                    fixtureTop = parentRect.MaxY();
                    fixtureTopY = Q.top;
                }
            }
            // Such a shelf is left out of the chain, but its parent has already counted toward the
            // fixture's top above.
            if (type == 2 && parentType == 7)
                continue;
            stShelfInfo shelf;
            shelf.viewRect = m_pViewport->GetBoundingRect(*pCell);
            CRect window;
            WorldToWindow(shelf.viewRect, window, 1);
            // A shelf that lies wholly above or below its parent's window rectangle is left out;
            // one that overlaps or touches it stays.
            if (window.bottom < Q.top || window.top > Q.bottom)
                continue;
            const float angle = static_cast<float>(NormalizeDimensionAngle(PSystem::SmartGetInt(20, pCell)));
            const double cosine = MCos(angle), sine = MSin(angle);
            shelf.depth = PSystem::SmartGetFloat(19, pCell);
            shelf.height = PSystem::SmartGetFloat(18, pCell);
            double y = PSystem::SmartGetFloat(15, pCell);
            // At this level field 15 is relative to the parent, so the parent's own y is added to
            // bring shelves of different parents to one scale. OnEditDimen does the same with its
            // offset.
            if (shown.level == HL_SUBFIXTURE)
                y += PSystem::SmartGetFloat(15, pParent);
            shelf.nearBottom = y;
            // The tilt raises the far end by depth times sine and shrinks the vertical thickness
            // by the cosine. With y 1.0, depth 0.4, height 0.02 and no tilt, both tops are 1.02;
            // with a sine of 0.5 the far bottom rises to 1.2.
            shelf.nearTop = y + shelf.height * cosine;
            shelf.farBottom = y + shelf.depth * sine;
            shelf.farTop = shelf.farBottom + shelf.height * cosine;
            shelf.notch = PSystem::SmartGetInt(301, pCell);
            POSITION at = shelves.GetHeadPosition();
            // Shelves of equal far top keep the order they were read in, because the search also
            // passes equal ones. The chain needs this sorting: it walks upward and measures each
            // shelf from the one before.
            while (at && shelves.GetAt(at).farTop <= shelf.farTop)
                shelves.GetNext(at);
            if (at)
                shelves.InsertBefore(at, shelf);
            else
                shelves.AddTail(shelf);
        }
    }
    DrawDimensionChain(shelves, chainX, R, floor, fixtureTop, fixtureTopY);
    m_SelectObjectList.UnselectObjects(true);
    m_SelectObjectList.RemoveAll();
}

void CLayout::DrawShelfDepth(const stShelfInfo& shelf)
{
    MBoundingRect nearRect(shelf.viewRect.MinX(), shelf.nearBottom, shelf.viewRect.MaxX(), shelf.nearTop);
    CRect N;
    WorldToWindow(nearRect, N, 1);
    // Normalized so that left, right and bottom mean what they say whichever way round the
    // conversion returns the corners.
    N.NormalizeRect();
    const CString text = ChainLengthText(shelf.depth);
    // DrawValue takes the top of a text, so its height is subtracted to rest the value on the
    // lower edge of the shelf's near end.
    const int y = N.bottom - ClientTextExtent(*this, text).cy;
    if (m_nSideViewPos == LAYOUTPOS_RIGHT)
        DrawValue(CPoint(N.right + 1, y), text, false);
    else
        DrawValue(CPoint(N.left - 1, y), text, true);
}

void CLayout::DrawDimensionChain(const CList<stShelfInfo, const stShelfInfo&>& shelves, double chainX,
                                 const CRect& root, double floor, double fixtureTop, double fixtureTopY)
{
    // Besides having nothing to draw, the second method reads the head record without a test and
    // relies on this return.
    if (shelves.IsEmpty())
        return;
    const int A = static_cast<int>(chainX);
    const bool rightAlign = m_nSideViewPos == LAYOUTPOS_RIGHT;
    const auto tick = [&](double y) {
        DrawLine(CPoint(A - 5, static_cast<int>(y)), CPoint(A + 5, static_cast<int>(y)), 0, true);
    };
    const auto span = [&](double y1, double y2, int kind) {
        DrawLine(CPoint(A, static_cast<int>(y1)), CPoint(A, static_cast<int>(y2)), kind, true);
    };
    // A span of 7 pixels or less has no room for arrowheads and becomes a plain line: 100 to 93
    // gives kind 0, 100 to 92 gives kind 2.
    const auto unlessShort = [](double y1, double y2) { return std::fabs(y1 - y2) <= 7 ? 0 : 2; };
    // The value of a span from s down to prevY - 4, at its middle.
    const auto value = [&](double length, int x, double s, double prevY) {
        const CString text = ChainLengthText(length);
        const int middle = static_cast<int>(prevY - (prevY - s) / 2);
        DrawValue(CPoint(x, middle - ClientTextExtent(*this, text).cy / 2), text, rightAlign);
    };
    // A value level with a window line.
    const auto valueAt = [&](const CString& text, int x, double y, int divisor) {
        // A divisor of 2 centres the text on the line; 4 leaves a quarter of its height above the
        // line and the rest below.
        DrawValue(CPoint(x, static_cast<int>(y) - ClientTextExtent(*this, text).cy / divisor), text, rightAlign);
    };
    const auto farWindow = [&](const stShelfInfo& shelf) {
        CRect F;
        WorldToWindow(MBoundingRect(shelf.viewRect.MinX(), shelf.farBottom, shelf.viewRect.MaxX(), shelf.farTop), F, 1);
        F.NormalizeRect();
        return F;
    };
    // In metres, so tops or bottoms within a millimetre count as level and get no step between
    // them.
    const double closeEnough = 0.001;
    // One measured step up the chain: a span from the line at y (plus 4) down to prevY - 4, a
    // tick at y and the length's value beside the span.
    const auto step = [&](double y, double prevY, int kind, double length, int x) {
        // Window y falls as the chain climbs, so y is the upper end. From prevY 200 to y 100 the
        // span runs 196 to 104, the tick sits at 100 and the value is centred on 152.
        span(y + 4, prevY - 4, kind);
        tick(y);
        value(length, x, y + 4, prevY);
    };
    // The last step, to the fixture's top.
    const auto toFixtureTop = [&](double prevY, double prevWorld) {
        step(fixtureTopY, prevY, unlessShort(fixtureTopY + 4, prevY - 4), fixtureTop - prevWorld, A + 2);
    };

    // The numbers are those OnLayoutDimMethod sets, 1 to 5. Another value draws no chain and no
    // depths.
    switch (m_nDimMethod) {
    case 1: {  // Top to Top
        // Each length runs from the previous far top, the first from the floor. With the floor at
        // 0, tops at 0.3 and 0.7 and the fixture's top at 1.5, the metric values are 300, 400 and
        // 800 mm.
        double prevY = root.bottom, prevWorld = floor, lastTop = 0;
        tick(root.bottom);
        for (POSITION pos = shelves.GetHeadPosition(); pos;) {
            const stShelfInfo& shelf = shelves.GetNext(pos);
            const CRect F = farWindow(shelf);
            double lastTick = prevY;
            // A shelf whose top is no higher on screen than the last line adds no step, though its
            // depth is still written. The next span then starts from the old line.
            if (prevY - F.top > 0) {
                lastTop = shelf.farTop;
                step(F.top, prevY, 2, shelf.farTop - prevWorld, A);
                lastTick = F.top;
            }
            DrawShelfDepth(shelf);
            prevY = lastTick;
            prevWorld = shelf.farTop;
        }
        tick(prevY);
        if (std::fabs(lastTop - fixtureTop) > closeEnough && fixtureTop > lastTop)
            toFixtureTop(prevY, prevWorld);
        break;
    }
    case 2: {  // Top to Bottom
        POSITION pos = shelves.GetHeadPosition();
        const stShelfInfo& first = shelves.GetNext(pos);
        // This method shows the opening between shelves, from one far top to the next far bottom,
        // and has no span from the floor. A top at 0.3 and a next bottom at 0.68 give 380 mm.
        double lastTop = first.farTop, prevWorld = first.farTop;
        double prevY = farWindow(first).top, tickY = prevY;
        DrawShelfDepth(first);
        while (pos) {
            const stShelfInfo& shelf = shelves.GetNext(pos);
            const CRect F = farWindow(shelf);
            // The tick for the lower shelf's top is drawn here, once a shelf above is known; step
            // adds the one at the upper shelf's bottom.
            tick(tickY);
            if (prevY - F.top > 0) {
                lastTop = shelf.farTop;
                step(F.bottom, prevY, 2, shelf.farBottom - prevWorld, A);
            }
            DrawShelfDepth(shelf);
            tickY = prevY = F.top;
            prevWorld = shelf.farTop;
        }
        if (std::fabs(lastTop - fixtureTop) > closeEnough && fixtureTop > lastTop) {
            tick(prevY);
            toFixtureTop(prevY, prevWorld);
        }
        break;
    }
    case 3: {  // Bottom to Bottom
        double prevY = root.bottom, prevWorld = floor, lastBottom = 0;
        tick(root.bottom);
        for (POSITION pos = shelves.GetHeadPosition(); pos;) {
            const stShelfInfo& shelf = shelves.GetNext(pos);
            const CRect F = farWindow(shelf);
            double lastTick = prevY;
            lastBottom = shelf.farBottom;
            // A shelf whose bottom is level with the last one, or with the floor for the first,
            // gets no step, and the chain stays on the old line.
            if (std::fabs(shelf.farBottom - prevWorld) > closeEnough) {
                step(F.bottom, prevY, unlessShort(F.bottom + 4, prevY - 4), shelf.farBottom - prevWorld, A + 2);
                lastTick = F.bottom;
            }
            DrawShelfDepth(shelf);
            prevY = lastTick;
            prevWorld = shelf.farBottom;
        }
        tick(prevY);
        if (fixtureTop > lastBottom)
            toFixtureTop(prevY, prevWorld);
        break;
    }
    case 4: {  // Ground to Top
        // The values are not steps but heights above the floor, each level with its shelf's top,
        // along one line from the ground. Tops at 0.3 and 0.7 read 300 and 700 mm under metric.
        double prevY = root.bottom, lastTop = 0;
        for (POSITION pos = shelves.GetHeadPosition(); pos;) {
            const stShelfInfo& shelf = shelves.GetNext(pos);
            const CRect F = farWindow(shelf);
            lastTop = shelf.farTop;
            valueAt(ChainLengthText(shelf.farTop - floor), A, F.top, 2);
            DrawShelfDepth(shelf);
            prevY = F.top;
        }
        // The line ends at the fixture's top unless the highest shelf rises above it; then it ends
        // at that shelf's top.
        const double upper = fixtureTop < lastTop ? prevY : fixtureTopY;
        DrawLine(CPoint(A, root.bottom), CPoint(A, static_cast<int>(upper)), 1, true);
        if (std::fabs(lastTop - fixtureTop) > closeEnough && fixtureTop > lastTop)
            valueAt(ChainLengthText(fixtureTop - floor), A + 2, fixtureTopY, 2);
        break;
    }
    case 5: {  // Notch Number
        double prevY = root.bottom;
        for (POSITION pos = shelves.GetHeadPosition(); pos;) {
            const stShelfInfo& shelf = shelves.GetNext(pos);
            const CRect F = farWindow(shelf);
            CString notch;
            notch.Format("%d", shelf.notch);
            // The number is printed as stored in field 301, without a unit, so this method does
            // not convert lengths in the chain. The depth beside the shelf still does.
            valueAt(notch, A, F.top, 4);
            DrawShelfDepth(shelf);
            prevY = F.top;
        }
        DrawLine(CPoint(A, root.bottom), CPoint(A, static_cast<int>(prevY)), 1, true);
        break;
    }
    default:
        break;
    }
}

// Show Dimensions. --------------------------------------------------------------------------

int CLayout::GetDataFromDB(const CCubeCell& cell, CDV& value, WORD field)
{
    cell.GetValue(field, &value, 0, HL_NONE, nullptr, nullptr, this);
    // A null is replaced so that callers can read the value without a test. Both replacements come
    // out of DimensionLength as 0, since atof finds no number in "<NULL>".
    if (value.IsNull()) {
        if (value.GetType() == DV_TEXT)
            value.SetText("<NULL>");
        else
            value.SetNum(0);
    }
    return 1;
}

double CLayout::DimensionLength(const CDV& value, CString& unit)
{
    CString suffix;
    GetSuffix(value.GetFormatType(), suffix);
    double length = std::atof(value.GetText());
    // Lengths are brought to one of two units so that they can be subtracted from each other: 250
    // with "mm." becomes 0.25 m., 3 with "ft." becomes 36 in. Other suffixes leave the number
    // unchanged.
    if (suffix == "mm.")
        length /= 1000;
    else if (suffix == "ft.")
        length *= 12;
    unit = suffix == "mm." || suffix == "m." ? "m." : "in.";
    return length;
}

void CLayout::HideForDimensions(const CCubeCell& cell)
{
    // The viewport is used without a test, so call this only once a root has been found. The cell
    // is also noted for RemoveDimensionOverlay, which shows it again.
    m_pViewport->SetFlag(&cell, VSA_HIDDEN, 1);
    m_DimensionHidden.Add(const_cast<CCubeCell*>(&cell));
}

// Measures one shelf into slot n of the three arrays and writes its depth above it at once. The
// gaps between shelves need the sorted whole, so OnEditDimen draws those later. yOffset is the y
// of the parent when the shelf sits one level deeper.
void CLayout::MeasureShelf(const CCubeCell& shelf, double yOffset, int n, CArray<int, int>& lines,
                           CArray<double, double>& heights, CArray<double, double>& ys)
{
    const HL_TYPE level = shelf.GetHierarchyLevel();
    const auto read = [&](int appField, CString& unit) {
        CDV value;
        GetDataFromDB(shelf, value, CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), level, 0));
        return DimensionLength(value, unit);
    };
    CRect W;
    WorldToWindow(m_pViewport->GetHierarchicalBoundingRect(shelf), W, 1);
    // Each shelf takes two entries, its top line at 2n and its bottom line at 2n + 1. SetAtGrow
    // lets the arrays pass their starting size.
    lines.SetAtGrow(2 * n, W.top);
    lines.SetAtGrow(2 * n + 1, W.bottom);

    CString unit;
    const double depth = read(19, unit);
    CString text;
    text.Format("%3.3f %s", depth, static_cast<LPCTSTR>(unit));
    const int x = (W.left + W.right) / 2 - ClientTextExtent(*this, text).cx / 2;
    DrawValue(CPoint(x, W.top - 30), text, false);
    DrawLine(CPoint(W.left + 2, W.top - 10), CPoint(W.right - 2, W.top - 10), 2, false);

    heights.SetAtGrow(n, read(18, unit));
    ys.SetAtGrow(n, read(15, unit) + yOffset);
}

void CLayout::OnEditDimen()
{
    // A second call switches the dimensions off. A caller that wants them redrawn must remove the
    // overlay first, as the camera angle handler does.
    if (RemoveDimensionOverlay()) {
        Refresh();
        return;
    }
    {
        CWaitCursor wait;
        m_pDimensionOverlay = new FOverlay;
        const VObject* pRootObject = m_pViewport ? m_pViewport->Root() : nullptr;
        const CCubeCell* pRoot = pRootObject ? pRootObject->Cell() : nullptr;
        if (!pRoot)
            return;
        const bool metric = CAppOptions::Metric() != 0;
        const MBoundingRect rootRect = m_pViewport->GetHierarchicalBoundingRect(*pRoot);
        double H = rootRect.Height();
        // The gaps subtract shelf values from this height, and those come from DimensionLength in
        // the user's unit; the root's height must be in the same unit.
        if (!metric)
            CDV::ConvertFromMeters(H, FMT_MM, H);
        CRect R;
        WorldToWindow(rootRect, R, 1);
        const int x0 = R.left - 10;

        CArray<int, int> lines;
        CArray<double, double> heights, ys;
        // Room made ahead, not a count: n says how many shelves were measured, and entries beyond
        // it hold no data.
        lines.SetSize(100);
        heights.SetSize(100);
        ys.SetSize(100);
        int n = 0;
        POSITION pos = nullptr;
        for (const CRelative* pChild = pRoot->GetFirstChild(pos); pChild; pChild = pRoot->GetNextChild(pos)) {
            const auto* pCell = dynamic_cast<const CCubeCell*>(pChild);
            if (!pCell)
                continue;
            const int type = PSystem::SmartGetInt(25, pCell);
            if (type == 4 || type == 6) {
                HideForDimensions(*pCell);
            } else if (type == 2) {
                // A shelf directly under the root needs no offset, as its y is already relative to
                // the root.
                MeasureShelf(*pCell, 0, n++, lines, heights, ys);
            } else if (m_nCurrentLevel == HL_SUBFIXTURE) {
                CString unit;
                CDV value;
                GetDataFromDB(*pCell, value, CFieldIdConv::AppField2MapField(15, pCell->GetHierarchyLevel(), 0));
                // Shelves inside this child store their y relative to it, so its own y is passed
                // on and added to each.
                const double offset = DimensionLength(value, unit);
                POSITION at = nullptr;
                for (const CRelative* pGrand = pCell->GetFirstChild(at); pGrand; pGrand = pCell->GetNextChild(at)) {
                    const auto* pShelf = dynamic_cast<const CCubeCell*>(pGrand);
                    if (!pShelf)
                        continue;
                    const int shelfType = PSystem::SmartGetInt(25, pShelf);
                    if (shelfType == 4 || shelfType == 6)
                        HideForDimensions(*pShelf);
                    else if (shelfType == 2)
                        MeasureShelf(*pShelf, offset, n++, lines, heights, ys);
                }
            }
        }

        if (n > 0) {
            // The window lines by top, smallest first; the values by y, highest first.
            for (int i = 0; i < n; ++i) {
                int smallest = i;
                for (int j = i + 1; j < n; ++j)
                    if (lines[2 * j] < lines[2 * smallest])
                        smallest = j;
                if (smallest != i) {
                    // Top and bottom move as a pair, so each shelf keeps its two neighbouring
                    // entries.
                    std::swap(lines[2 * i], lines[2 * smallest]);
                    std::swap(lines[2 * i + 1], lines[2 * smallest + 1]);
                }
            }
            // Values are sorted apart from the lines: the smallest window top belongs to the
            // highest y, so index i should mean the same shelf in both. A change to one order
            // needs the matching change to the other.
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j)
                    if (ys[j] > ys[i]) {
                        std::swap(ys[i], ys[j]);
                        std::swap(heights[i], heights[j]);
                    }
            const char* unit = metric ? "m." : "in.";
            const auto gapText = [unit](double gap) {
                CString text;
                text.Format("%3.3f %s", gap, unit);
                return text;
            };
            const auto ticks = [&](int y) { DrawLine(CPoint(x0 - 10, y), CPoint(x0 + 10, y), 0, false); };
            const int top0 = lines[0];
            // The gap above the highest shelf: with a root height of 2.0, y 1.5 and shelf height
            // 0.02 it reads 0.480.
            DrawValue(CPoint(x0 - 50, (R.top + top0) / 2 - 10), gapText(H - ys[0] - heights[0]), false);
            DrawLine(CPoint(x0, R.top + 2), CPoint(x0, top0), 2, false);
            ticks(R.top + 1);
            ticks(top0 + 1);
            const int bottomLast = lines[2 * (n - 1) + 1];
            // The lowest shelf's y is itself the gap down to the root's bottom, so nothing is
            // subtracted.
            DrawValue(CPoint(x0 - 50, (R.bottom + bottomLast) / 2 - 10), gapText(ys[n - 1]), false);
            DrawLine(CPoint(x0, bottomLast), CPoint(x0, R.bottom - 2), 2, false);
            ticks(R.bottom - 1);
            ticks(bottomLast - 1);
            for (int i = 0; i + 1 < n; ++i) {
                // After the sort the next y can only be equal or lower. Equal means two shelves at
                // one level, with no gap to show between them.
                if (!(ys[i + 1] < ys[i]))
                    continue;
                const int bottom = lines[2 * i + 1], top = lines[2 * (i + 1)];
                // From the underside of shelf i to the top of the next lower one: y 1.5 over a
                // shelf at 1.0 with height 0.02 gives 0.480.
                DrawValue(CPoint(x0 - 50, (bottom + top) / 2 - 10),
                          gapText(std::fabs(ys[i] - (ys[i + 1] + heights[i + 1]))), false);
                DrawLine(CPoint(x0, bottom), CPoint(x0, top), 2, false);
                ticks(bottom - 1);
                ticks(top + 1);
            }
        }
    }
    // The viewport cannot be null here, since without it there is no root and the method has
    // already returned.
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    Refresh();
    m_SelectObjectList.UnselectObjects(true);
    m_SelectObjectList.RemoveAll();
    Invalidate(TRUE);
    UpdateWindow();
}

void CLayout::OnUpdateEditDimen(CCmdUI* pCmdUI)
{
    const bool fixtures = m_nCurrentLevel == HL_FIXTURE || m_nCurrentLevel == HL_SUBFIXTURE;
    const float yaw = m_pViewport ? m_pViewport->GetCameraYaw() : 0;
    // The gaps are vertical distances read from a straight side view, so the camera must be level
    // and turned exactly 90 degrees to either side.
    const bool side = m_pViewport && m_pViewport->GetCameraPitch() == 0 && (yaw == -90 || yaw == 90);
    pCmdUI->Enable(fixtures && side);
    pCmdUI->SetCheck(m_pDimensionOverlay ? 1 : 0);
}

// The dimension method. ---------------------------------------------------------------------

void CLayout::OnLayoutDimMethod(UINT id)
{
    if (id < 52015 || id > 52019)
        return;
    // The five commands map to methods 1 to 5 in order: 52017 gives 3, Bottom to Bottom. The range
    // test above keeps other ids from producing a method without a case.
    m_nDimMethod = static_cast<int>(id - 52014);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (pDoc && m_pRootCell) {
        // The choice is also written to field 98 of the root cell, so it goes into the document
        // and not just into this view.
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        const int item = request.AppendChangeItem(m_pRootCell);
        CDV method(DV_LONG);
        method.SetNum(m_nDimMethod);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(98, m_pRootCell->GetHierarchyLevel(), ENTITY_LOCATION),
                            &method);
        pDoc->RequestApply(request);
    }
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (!pFrame)
        return;
    for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
        if (pSide && pSide != this) {
            // The frame's side views keep their own copy of the method, so they are given the new
            // one before being refreshed. This view is passed over when it is itself one of them.
            pSide->m_nDimMethod = m_nDimMethod;
            pSide->OnViewRefresh();
        }
}
