/*
 * Shows the segment templates that fit a section as a scrolling column of previews and lets a
 * click choose one. The constructors collect the template ids, and OnInitDialog has AddTemplate
 * turn each into a box, coloured rectangles and map entries, laid out from the top of the column.
 * Painting, scrolling and clicking then share m_ptOrigin, which places the column in the client
 * area, and m_nSelectedIndex, from which the chosen id is looked up. m_lSelectedTemplateId must be
 * settled before AddTemplate runs, because it decides the starting scroll offset.
 */
#include "AssignSegmentTemplateDlg.h"

#include "CubeCell.h"
#include "Hierarchy.h"
#include "SegmentTemplateMgr.h"
#include "TableMessageBox.h"

#include "win32/Module.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

constexpr int kChooserScrollBar = 542;
constexpr UINT kNoTemplateFits = 55110;
constexpr DWORD kChooserTextMessage = 0x4EF20008;  // "%1!s!"
constexpr int kPreviewSize = 200;
// Previews are 200 high and start 220 apart, which leaves a gap of 20 between them.
constexpr int kPreviewStep = 220;
constexpr double kLabelScale = 0.72;
const CRect kPreviewClip(45, 45, 295, 475);
const CRect kPreviewArea(45, 45, 245, 475);

// Members 1 to 10 take entries 0 to 9, higher members their number modulo 10; entry 10 frames
// the chosen preview.
const COLORREF kChooserColors[11] = {RGB(255, 0, 0),   RGB(50, 150, 100), RGB(0, 0, 255),  RGB(0, 255, 255),
                                     RGB(255, 0, 255), RGB(255, 255, 128), RGB(255, 128, 0), RGB(255, 0, 128),
                                     RGB(128, 64, 64), RGB(128, 0, 255),  RGB(0, 0, 0)};

void ChooserMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
}

CWnd* MainWindowOrNull()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAssignSegmentTemplateDlg, CDialog)
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAssignSegmentTemplateDlg::CAssignSegmentTemplateDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CAssignSegmentTemplateDlg::CAssignSegmentTemplateDlg(CCubeCell* pSection, const CArray<CCubeCell*, CCubeCell*>& members)
    : CDialog(IDD, MainWindowOrNull())
{
    const int shelves = pSection ? pSection->GetIntValue(100) : 0;
    const double width = pSection ? pSection->GetDoubleValue(17) : 0;
    m_lSelectedTemplateId = pSection ? pSection->GetLongValue(105) : 0;
    CSegmentTemplateMgr::Ratios ratios;
    // Names and ratios grow together, and a null member still takes its place with an empty name
    // and ratio 0, so member n stays at index n - 1 in both.
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        m_arrMemberNames.push_back(members[i] ? members[i]->GetStringValue(73) : CString());
        ratios.push_back(members[i] ? members[i]->GetDoubleValue(104) : 0);
    }
    CSegmentTemplateMgr* pMgr = CSegmentTemplateMgr::GetSTMgr();
    pMgr->FindMatchingTemplates(shelves, ratios, m_vecTemplateIds, width);
    const auto orientation = static_cast<AUTO_ORIENT>(pSection ? pSection->GetIntValue(102) : 0);
    // A current template that is still valid but was not returned by the search is appended, so
    // that the present choice has a preview too; the find keeps it from being listed twice.
    if (pMgr->IsValid(m_lSelectedTemplateId, shelves, ratios, orientation, width) &&
        std::find(m_vecTemplateIds.begin(), m_vecTemplateIds.end(), m_lSelectedTemplateId) == m_vecTemplateIds.end())
        m_vecTemplateIds.push_back(m_lSelectedTemplateId);
    // A suggestion is made only for a section without a template. If the suggested id is not in
    // the list, OnInitDialog finds no index for it and no preview is framed.
    if (m_lSelectedTemplateId == 0)
        m_lSelectedTemplateId = pMgr->FindOptimalSegmentTemplate(shelves, ratios, orientation, width);
}

CAssignSegmentTemplateDlg::CAssignSegmentTemplateDlg(const CArray<CString, CString>& names, long lShelves,
                                                     const CArray<long, long>& ratios, double& dWidth, CWnd* pParent)
    : CDialog(IDD, pParent)
{
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_arrMemberNames.push_back(names[i]);
    CSegmentTemplateMgr::Ratios shares;
    // The ratios come in as whole percentages here, so 25 becomes 0.25.
    for (INT_PTR i = 0; i < ratios.GetSize(); ++i)
        shares.push_back(ratios[i] / 100.0);
    CSegmentTemplateMgr::GetSTMgr()->FindMatchingTemplates(static_cast<int>(lShelves), shares, m_vecTemplateIds, dWidth);
}

void CAssignSegmentTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kChooserScrollBar, m_scrollBar);
}

COLORREF CAssignSegmentTemplateDlg::MemberColor(int nMember)
{
    if (nMember >= 1 && nMember <= 10)
        return kChooserColors[nMember - 1];
    // Member 13 takes entry 3. Adding 10 and taking the remainder again keeps the index in range
    // for negative numbers: -3 leaves -3, which becomes 7.
    return kChooserColors[((nMember % 10) + 10) % 10];
}

COLORREF CAssignSegmentTemplateDlg::FrameColor() { return kChooserColors[10]; }

bool CAssignSegmentTemplateDlg::NeedShowLabel(const std::vector<CRectangleElement*>& elements,
                                              const CRectangleElement* pElement)
{
    // Finds the greatest weight in the element's group. The comparison with == is exact, because
    // heaviest is a copy of one of the weights; elements that tie for it all pass.
    double heaviest = pElement->weight;
    for (const CRectangleElement* e : elements)
        if (e->group == pElement->group)
            heaviest = std::max(heaviest, e->weight);
    return pElement->weight == heaviest;
}

long CAssignSegmentTemplateDlg::GetSelectedSegmentTemplateID() const
{
    // Index -1, meaning no selection, has no map entry and so gives 0.
    auto it = m_mapIndexToId.find(m_nSelectedIndex);
    return it == m_mapIndexToId.end() ? 0 : it->second;
}

BOOL CAssignSegmentTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Ending the dialog during its initialisation closes it before it is shown, so the user sees
    // just the message. The empty list must be caught before the code below, which takes the size
    // minus 1.
    if (m_vecTemplateIds.empty()) {
        CString format, levelName, text;
        format.LoadString(kNoTemplateFits);
        CLocationHierarchy().GetName(HL_SECTION, levelName);
        text.Format(format, static_cast<LPCTSTR>(levelName));
        ChooserMessage(kChooserTextMessage, static_cast<LPCTSTR>(text));
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CClientDC dc(this);
    for (size_t i = 0; i < m_vecTemplateIds.size(); ++i)
        AddTemplate(static_cast<int>(i), m_vecTemplateIds[i], dc);
    // Works only after the loop above has filled the map.
    auto selected = m_mapIdToIndex.find(m_lSelectedTemplateId);
    m_nSelectedIndex = selected == m_mapIdToIndex.end() ? -1 : selected->second;
    if (m_vecTemplateIds.size() <= 2) {
        m_scrollBar.ShowScrollBar(FALSE);
    } else {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // Windows limits the position to nMax - nPage + 1. Five templates give nMax 880 and a last
        // position of 661, just past 660, where the fourth and fifth previews fill the view.
        info.nMax = static_cast<int>(m_vecTemplateIds.size() - 1) * kPreviewStep;
        info.nPage = kPreviewStep;
        info.nPos = m_nScrollOffset;
        m_scrollBar.SetScrollInfo(&info);
        m_scrollBar.ShowScrollBar(TRUE);
    }
    return TRUE;
}

void CAssignSegmentTemplateDlg::AddTemplate(int nIndex, long lTemplateId, CDC& dc)
{
    const int top = kPreviewStep * nIndex;
    m_arrTemplateBoxes.emplace_back(0, top, kPreviewSize, top + kPreviewSize);
    std::vector<CRectangleElement*> elements;
    CSegmentTemplateMgr::GetSTMgr()->GetSegmentTemplateRects(lTemplateId, elements);
    int labelledGroup = 0;
    bool anyLabelled = false;
    for (const CRectangleElement* e : elements) {
        CDialogRectangle drawn;
        // The element's edges are fractions of the preview: in the preview with index 1, a top of
        // 0.5 becomes 220 + 100 = 320.
        drawn.rect = CRect(static_cast<int>(kPreviewSize * e->left), top + static_cast<int>(kPreviewSize * e->top),
                           static_cast<int>(kPreviewSize * e->right), top + static_cast<int>(kPreviewSize * e->bottom));
        drawn.color = MemberColor(e->member);
        CString name = e->member >= 1 && e->member <= static_cast<int>(m_arrMemberNames.size())
                           ? m_arrMemberNames[e->member - 1]
                           : CString();
        name.TrimRight();
        const CSize extent = dc.GetTextExtent(name);
        // The extent is measured in the font the device context happens to hold, while OnPaint
        // draws in Arial of height 12, so the scaled width is an estimate.
        const int w = static_cast<int>(extent.cx * kLabelScale);
        const int h = extent.cy;
        const CRect& r = drawn.rect;
        // A label too wide for its rectangle is turned upright if the height can hold it and
        // otherwise squeezed inside with an ellipsis. With w 60, a 40 x 100 rectangle gets the
        // upright label and a 40 x 50 one the ellipsis.
        if (r.Width() < w)
            drawn.orientation = r.Height() < w ? CDialogRectangle::kLabelInside : CDialogRectangle::kLabelVertical;
        if (drawn.orientation == CDialogRectangle::kLabelHorizontal)
            drawn.labelAt = CPoint((r.left + r.right) / 2 - w / 2, (r.top + r.bottom) / 2 - h / 2 + 3);
        else if (drawn.orientation == CDialogRectangle::kLabelVertical)
            drawn.labelAt = CPoint((r.left + r.right) / 2 - h / 2 + 3, (r.top + r.bottom) / 2 + w / 2);
        drawn.label = name;
        if (e->part < 0) {
            // Remembering the last labelled group leaves a second, equally heavy element of that
            // group blank. anyLabelled covers the start, when a group numbered 0 would match the
            // initial labelledGroup.
            if (NeedShowLabel(elements, e) && (!anyLabelled || e->group != labelledGroup)) {
                labelledGroup = e->group;
                anyLabelled = true;
            } else {
                drawn.label.Empty();
            }
        }
        m_arrRectangles.push_back(drawn);
    }
    // Deletion waits until the loop is over, because NeedShowLabel reads all elements for each one
    // it judges. The drawn rectangles hold copies and keep no pointer to an element; elements with
    // a part of 0 or more are not deleted here.
    for (CRectangleElement* e : elements)
        if (e->part < 0)
            delete e;
    // Scrolls the chosen preview to the lower of the two visible places. Index 3 gives offset 440
    // and origin 45 - 440 = -395, so its top at 660 appears at client y 265. Index 0 is visible
    // without scrolling.
    if (lTemplateId == m_lSelectedTemplateId && nIndex != 0) {
        m_nScrollOffset = (nIndex - 1) * kPreviewStep;
        m_ptOrigin.y = 45 - m_nScrollOffset;
    }
    m_mapIndexToId[nIndex] = lTemplateId;
    m_mapIdToIndex[lTemplateId] = nIndex;
}

void CAssignSegmentTemplateDlg::OnPaint()
{
    CPaintDC dc(this);
    // The clip is of client pixels, before the previews' origin applies.
    dc.IntersectClipRect(kPreviewClip);
    dc.SetViewportOrg(m_ptOrigin);
    CGdiObject* pOldPen = dc.SelectStockObject(NULL_PEN);
    for (const CDialogRectangle& drawn : m_arrRectangles) {
        CBrush brush(drawn.color);
        dc.FillRect(drawn.rect, &brush);
        LOGFONT description{};
        description.lfHeight = 12;
        std::strncpy(description.lfFaceName, "Arial", sizeof description.lfFaceName - 1);
        if (drawn.orientation == CDialogRectangle::kLabelVertical) {
            // Escapement counts tenths of a degree, so 900 makes the text run upwards. That is why
            // AddTemplate puts the start of an upright label half a text width below the middle.
            description.lfEscapement = 900;
            description.lfOrientation = 900;
            dc.SetGraphicsMode(GM_COMPATIBLE);
        }
        CFont font;
        font.CreateFontIndirect(&description);
        CFont* pOldFont = dc.SelectObject(&font);
        if (drawn.orientation == CDialogRectangle::kLabelInside) {
            CRect inside = drawn.rect;
            dc.DrawText(drawn.label, inside, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        } else {
            dc.TextOut(drawn.labelAt.x, drawn.labelAt.y, drawn.label);
        }
        // The old font must go back before the local font is destroyed at the end of the pass,
        // since a GDI object may not be deleted while it is selected.
        dc.SelectObject(pOldFont);
    }
    if (m_nSelectedIndex >= 0 && m_nSelectedIndex < static_cast<int>(m_arrTemplateBoxes.size())) {
        CBrush frame(FrameColor());
        CRect edge = m_arrTemplateBoxes[m_nSelectedIndex];
        // Three nested frames, each a pixel further in, make a border 3 pixels thick. They come
        // after the rectangles, which would otherwise cover them.
        for (int k = 0; k < 3; ++k, edge.DeflateRect(1, 1))
            dc.FrameRect(edge, &frame);
    }
    dc.SelectObject(pOldPen);
}

void CAssignSegmentTemplateDlg::RedrawPreviews() { InvalidateRect(kPreviewArea); }

void CAssignSegmentTemplateDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int pos = m_scrollBar.GetScrollPos();
    int low = 0, high = 0;
    m_scrollBar.GetScrollRange(&low, &high);
    const int step = kPreviewStep;
    // The origin is shifted first, while pos still holds the old position: going from 220 to 440
    // lowers it by 220 and moves the previews up. Origin, offset and scroll bar must change
    // together, or painting and clicks would disagree with the bar.
    auto moveTo = [&](int newPos) {
        m_ptOrigin.y += pos - newPos;
        pos = newPos;
        m_nScrollOffset = pos;
        m_scrollBar.SetScrollPos(pos);
        RedrawPreviews();
    };
    switch (nSBCode) {
    case SB_LINEUP: moveTo(pos >= step ? pos - step : 0); break;
    case SB_LINEDOWN:
        // The last position is high - step. With high 880, position 400 moves to 620, 500 stops at
        // 660, and 660 stays.
        if (pos <= high - 2 * step)
            moveTo(pos + step);
        else if (pos < high - step)
            moveTo(high - step);
        break;
    case SB_PAGEUP: moveTo(pos >= 2 * step ? pos - 2 * step : 0); break;
    case SB_PAGEDOWN: moveTo(pos <= high - 3 * step ? pos + 2 * step : high - step); break;
    // A drag in progress sends SB_THUMBTRACK, which the default case ignores, so the previews jump
    // when the thumb is released.
    case SB_THUMBPOSITION: moveTo(static_cast<int>(nPos)); break;
    default: break;
    }
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CAssignSegmentTemplateDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The boxes are stored without the origin, so it is taken off the click: with origin y -395, a
    // click at y 300 becomes 695 and hits box 3, which spans 660 to 860. A click in a gap leaves
    // the selection as it was.
    point -= m_ptOrigin;
    for (size_t i = 0; i < m_arrTemplateBoxes.size(); ++i)
        if (m_arrTemplateBoxes[i].PtInRect(point)) {
            m_nSelectedIndex = static_cast<int>(i);
            RedrawPreviews();
            break;
        }
    CDialog::OnLButtonDown(nFlags, point);
}
