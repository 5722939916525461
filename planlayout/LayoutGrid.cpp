// The measuring grid of a top view: its spacing per level, the dotted lines and their labels
// drawn with GDI, the scene's grid node on the scene-graph path, the label strips erased
// before scrolling, and the "Set Grid" command.
#include "Layout.h"
#include "SetGrid.h"

#include "CubeDoc.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "Preference.h"

#include "MVector.h"
#include "VWindowConversion.h"

#include "TaluSceneGraph.h"
#include "VViewport.h"
#include "core/Grid.h"
#include "core/IndexedSet.h"

#include "afxwin.h"

#include <cmath>

namespace {

// Grid spacing per location level, metres: 100 ft for the levels above the store's parts,
// 50, 10 and 1 ft below; levels outside 1 to 7 use level 7's keys.
float DefaultGridSpacing(HL_TYPE level)
{
    switch (level) {
    case HL_LOCATION1:
    case HL_LOCATION2:
    case HL_LOCATION3:
    case HL_STORE: return 30.48f;
    case HL_LOCATION5: return 15.24f;
    case HL_LOCATION6: return 3.048f;
    default: return 0.3048f;
    }
}

// Level 3 and axis X give "Level3GridX"; a level outside the range shares "Level7GridX". Reading
// and saving both build their keys here, so they stay in step.
CString GridKey(HL_TYPE level, char axis)
{
    const int n = level >= HL_LOCATION1 && level <= HL_SECTION ? static_cast<int>(level) : 7;
    CString key;
    key.Format("Level%dGrid%c", n, axis);
    return key;
}

// The display value of a length in metres (length unit of the display).
double GridDisplayValue(double meters) { return CDV::ConvertFromMeters(meters, static_cast<FMT_TYPE>(10)); }

LPCTSTR GridUnit() { return CAppOptions::Metric() ? "m" : "ft"; }

// A walk over the lines from world 0 outwards, stopping at the window edge; a bound on the
// count keeps a degenerate conversion from running on.
constexpr int kMaxGridLines = 100000;

}  // namespace

// Each axis falls back to the level's default on its own, so a stored X can go with a default Y.
void CLayout::GetGridSetting(float& x, float& y) const
{
    const HL_TYPE level = GetCurrentLevel();
    x = CPreference::GetSetting(GridKey(level, 'X'), DefaultGridSpacing(level));
    y = CPreference::GetSetting(GridKey(level, 'Y'), DefaultGridSpacing(level));
}

void CLayout::SaveGridSetting(float x, float y) const
{
    const HL_TYPE level = GetCurrentLevel();
    CPreference::WriteSetting(GridKey(level, 'X'), x);
    CPreference::WriteSetting(GridKey(level, 'Y'), y);
}

// The angles are compared exactly: the slightest tilt or turn of the camera turns the grid off.
// WalkGrid relies on this, since it converts x and y separately and draws straight lines across
// the window.
bool CLayout::GridConditionsHold() const
{
    return m_bGridLines && m_pViewport && m_nViewAngle == LAYOUT_ANGLE_TOP &&
           m_pViewport->GetCameraPitch() == 90.0f && m_pViewport->GetCameraYaw() == 0.0f;
}

// Requires a cell of at least 10 pixels both ways, so that lines and labels do not run together: a
// step of 8 by 20 pixels fails. With a viewport, x and y are filled in even when the test fails.
bool CLayout::GridSpacingTest(float& x, float& y) const
{
    if (!m_pViewport)
        return false;
    GetGridSetting(x, y);
    // Measured as the difference from the converted origin, because a converted point also
    // contains the view's offset.
    const CPoint origin = m_pViewport->Converter().Convert(MVector3D(0, 0, 0));
    const CPoint step = m_pViewport->Converter().Convert(MVector3D(x, y, 0));
    return std::abs(step.x - origin.x) >= 10 && std::abs(step.y - origin.y) >= 10;
}

// Labels stand on every second line, so twice the spacing decides how many decimals are needed. A
// displayed 200.00 gives 0, 6.10 gives 1 and 60.96 gives 2.
int CLayout::GridLabelDecimals(float x)
{
    CString text;
    text.Format("%.2f", GridDisplayValue(2.0 * x));
    int decimals = 2;
    if (text.GetLength() >= 2 && text[text.GetLength() - 1] == '0') {
        --decimals;
        if (text[text.GetLength() - 2] == '0')
            --decimals;
    }
    return decimals;
}

// Draws labels with or without their lines, so both ways of drawing put the labels in the same
// places.
void CLayout::WalkGrid(CDC* pDC, bool lines)
{
    float sx = 0, sy = 0;
    if (!GridConditionsHold() || !GridSpacingTest(sx, sy))
        return;
    CRect client;
    GetClientRect(&client);
    client.NormalizeRect();
    CPen pen;
    CPen* pOldPen = nullptr;
    if (lines) {
        pen.CreatePen(PS_DOT, 1, RGB(128, 128, 128));
        pOldPen = pDC->SelectObject(&pen);
    }
    CFont font;
    font.CreatePointFont(80, "Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    const int decimals = GridLabelDecimals(sx);
    const VWindowConversion& conversion = m_pViewport->Converter();
    const UINT flags = DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP;
    auto label = [&](double world) {
        CString text;
        text.Format("%.*f%s", decimals, GridDisplayValue(world), GridUnit());
        return text;
    };

    // Vertical lines, right from 0 and then left from 0 (the line at 0 twice).
    for (int direction : {1, -1}) {
        // The bound ends the loop even if the conversion maps every step to the same pixel and the
        // edge is never reached.
        for (int i = 0; i < kMaxGridLines; ++i) {
            // Each position is multiplied out from 0 rather than summed up, so rounding errors do
            // not grow along the grid.
            const double world = direction * i * static_cast<double>(sx);
            const int wx = conversion.Convert(MVector3D(world, 0, 0)).x;
            if (direction > 0 ? wx >= client.right : wx <= client.left)
                break;
            if (lines) {
                pDC->MoveTo(wx, client.top);
                pDC->LineTo(wx, client.bottom);
            }
            // Counting starts at world 0 in both directions, so the labels stay on the same world
            // positions while the view scrolls.
            if (i % 2 == 0) {
                const CString text = label(world);
                const CSize size = pDC->GetTextExtent(text);
                // Starting half the text width before the line centres the label on it, and
                // DT_BOTTOM puts it at the lower edge of the window.
                CRect rect(wx - size.cx / 2, client.top, client.right, client.bottom);
                pDC->DrawText(text, &rect, flags);
            }
        }
    }
    // Horizontal lines, up from 0 and then down from 0.
    for (int direction : {1, -1}) {
        for (int i = 0; i < kMaxGridLines; ++i) {
            const double world = direction * i * static_cast<double>(sy);
            const int wy = conversion.Convert(MVector3D(0, world, 0)).y;
            // Window y grows downwards, so the upward pass ends at the top edge and the downward
            // pass at the bottom.
            if (direction > 0 ? wy <= client.top : wy >= client.bottom)
                break;
            if (lines) {
                pDC->MoveTo(client.left, wy);
                pDC->LineTo(client.right, wy);
            }
            if (i % 2 == 0) {
                const CString text = label(world);
                const CSize size = pDC->GetTextExtent(text);
                // The bottom lies half the text height below the line, so the bottom-aligned label
                // is centred on it at the left edge.
                CRect rect(client.left, client.top, client.right, wy + size.cy / 2);
                pDC->DrawText(text, &rect, flags);
            }
        }
    }
    // The old font and pen go back before the local ones are destroyed, since a GDI object must
    // not be deleted while selected into a device context. pOldPen is null when only labels were
    // drawn.
    pDC->SelectObject(pOldFont);
    if (pOldPen)
        pDC->SelectObject(pOldPen);
}

void CLayout::DrawGrid(CDC* pDC) { WalkGrid(pDC, true); }

void CLayout::DrawGridLabels(CDC* pDC) { WalkGrid(pDC, false); }

// Copies the grid settings into the scene graph's own grid node. The same conditions as for the
// GDI grid apply, plus projection 6; otherwise the line width is set to 0.
void CLayout::SetTaluGridLines()
{
    TaluSceneGraph* pScene = m_pViewport ? m_pViewport->GetTaluSceneGraph() : nullptr;
    if (!pScene)
        return;
    CVGrid* pGrid = pScene->GetGrid();
    if (!pGrid)
        return;
    float sx = 0, sy = 0;
    if (m_nProjection == 6 && GridConditionsHold() && GridSpacingTest(sx, sy)) {
        // The grid draws with the first colour of its colour node.
        if (CVColor* pColor = pGrid->color.GetValue())
            pColor->color.Add(RGBAColorStruct{0.7f, 0.7f, 0.7f, 1.0f});
        pGrid->spacingX.SetValue(sx);
        // The view's y spacing goes to the scene's Z axis.
        pGrid->spacingZ.SetValue(sy);
        pGrid->lineWidth.SetValue(1.0f);
        pGrid->lineStyle.SetValue(3);
    } else {
        pGrid->lineWidth.SetValue(0.0f);
    }
    // Set in both branches, so that switching the grid off is marked as a change too.
    pGrid->SetModifiedFlag(1);
}

// Measures a sample label of 9999 with the decimals, unit and font WalkGrid uses, so these must be
// changed together. Returns an empty size when the grid is too fine to be drawn, and the erase
// methods then do nothing.
CSize CLayout::WidestGridLabel()
{
    float sx = 0, sy = 0;
    if (!GridSpacingTest(sx, sy))
        return CSize(0, 0);
    CClientDC dc(this);
    CFont font;
    font.CreatePointFont(80, "Arial");
    CFont* pOld = dc.SelectObject(&font);
    CString text;
    text.Format("%.*f%s", GridLabelDecimals(sx), 9999.0, GridUnit());
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(pOld);
    return size;
}

// Invalidates the strip at the left edge, where the labels of the horizontal lines stand. They
// keep their place at the window's edge, so scrolled pixels would leave copies of them behind.
void CLayout::EraseHorzGridLabels()
{
    if (!GridConditionsHold())
        return;
    const CSize size = WidestGridLabel();
    if (size.cx <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    InvalidateRect(CRect(client.left, client.top, client.left + size.cx, client.bottom), TRUE);
}

// The same for the bottom strip, which holds the labels of the vertical lines; here the text
// height sets its size.
void CLayout::EraseVertGridLabels()
{
    if (!GridConditionsHold())
        return;
    const CSize size = WidestGridLabel();
    if (size.cy <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    InvalidateRect(CRect(client.left, client.bottom - size.cy, client.right, client.bottom), TRUE);
}

void CLayout::OnViewSetGridLines()
{
    float x = 0, y = 0;
    GetGridSetting(x, y);
    CSetGrid dlg(x, y, this);
    if (dlg.DoModal() != IDOK)
        return;
    // Confirming with both spacings unchanged writes no preference and redraws nothing.
    if (dlg.m_fGridX == x && dlg.m_fGridY == y)
        return;
    SaveGridSetting(dlg.m_fGridX, dlg.m_fGridY);
    // Cleared first so that OnViewGridlines starts from the grid being off, whatever its state was
    // before.
    m_bGridLines = 0;
    OnViewGridlines();
    // The null sender means that this view is notified along with the document's others; the
    // spacing belongs to the level and not to one view.
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, HintLevelRedraw(GetCurrentLevel()));
}

void CLayout::OnUpdateViewSetGridLines(CCmdUI* pCmdUI)
{
    // Unlike GridConditionsHold, this does not ask for m_bGridLines, so the spacing can be set
    // while the grid is hidden.
    pCmdUI->Enable(m_pViewport && m_nViewAngle == LAYOUT_ANGLE_TOP && m_pViewport->GetCameraPitch() == 90.0f &&
                   m_pViewport->GetCameraYaw() == 0.0f);
}
