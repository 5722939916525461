// The layout editor's output to other subsystems: distribution of a location's package, a
// store's default destination set, the web reports and report forms of its cells, the print
// preview, and the drawing of the grid into a pane of a report page.
#include "LEGridView.h"

#include "GridFields.h"
#include "GridHtml.h"
#include "GridServices.h"
#include "GrideditModule.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ImageCacheLink.h"
#include "LorvantiDb.h"
#include "Plane.h"

#include "GridCfg.h"

#include "TsyLogon.h"
#include "Tsyuser.h"

#include "dialogs/PublishDlg.h"
#include "dialogs/StoreDestination.h"

#include "GXGridParam.h"
#include "GXStyle.h"

#include "afxdb.h"
#include "afxres.h"
#include "afxwin.h"
#include "print/PreviewView.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const UINT kPublishPreviewBar = 517;
// Both ends belong to the range, and a cell of these app fields is drawn as a picture from the
// name in its text.
const int kPublishImageFirst = 49;
const int kPublishImageLast = 54;
const int kPublishColourField = 13;

// The location id of a cell: its field 1 for a location (primary entity 2), else 0.
long PublishLocationId(const CCubeCell& cell)
{
    if (cell.GetPrimaryEntity() != ENTITY_LOCATION)
        return 0;
    return cell.GetLongValue(1, 0, cell.GetHierarchyLevel());
}

}  // namespace

// --- The command's cell -----------------------------------------------------------------------

CCubeCell* CLEGridView::CommandTargetCell(BOOL& summary)
{
    // The flag separates two meanings of a null result: TRUE means a summary record is selected
    // and the command should do nothing, FALSE means there is no root cell either. Without a
    // single selected record the root cell is the target.
    summary = FALSE;
    const int record = SelectedSingleRecord();
    if (record > 0 && IsSummaryRow(record)) {
        summary = TRUE;
        return nullptr;
    }
    CCubeCell* pCell = record > 0 ? GetRecordCell(record) : nullptr;
    return pCell ? pCell : m_pRootCell;
}

// --- Distribute Package -----------------------------------------------------------------------

void CLEGridView::OnPublish()
{
    BOOL summary = FALSE;
    CCubeCell* pCell = CommandTargetCell(summary);
    if (summary || !pCell)
        return;
    CPublishDlg dialog(nullptr);
    // The dialog distributes locations of levels 1 to 7 only.
    dialog.m_nLevel = pCell->GetHierarchyLevel() <= HL_SECTION ? pCell->GetHierarchyLevel() : -1;
    dialog.m_lLocationId = PublishLocationId(*pCell);
    CDV name;
    // The name field depends on the cell's level. If there is no such field or no value, the
    // dialog keeps the name it started with.
    const WORD nameField = CFieldIdConv::AppField2MapField(67, pCell->GetHierarchyLevel(), ENTITY_LOCATION);
    if (nameField && pCell->GetValue(nameField, &name))
        dialog.m_strLocationName = name.GetText();
    dialog.SetPogMasterId(m_PogMasterId);
    dialog.m_tmRequest = CTime::GetCurrentTime();
    // The dialog object still holds the user's entries after it closes, so the output is started
    // from it, and only on OK.
    if (dialog.DoModal() == IDOK)
        dialog.Printviews();
}

// The command stays enabled, and OnPublish itself returns when there is no usable cell.
void CLEGridView::OnUpdatePublish(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// --- Set Destination --------------------------------------------------------------------------

BOOL CLEGridView::CanSetDestination()
{
    CTsyuser user;
    // The order matters: the identity type is read only once the user has been found.
    const BOOL planner = user.GetUserIdent(std::atol(CTsyLogon::GetUserId())) && user.GetIdentType() == "P";
    return planner && m_nLevel == HL_STORE && SelectedSingleRecord() > 0;
}

void CLEGridView::OnSetDestination()
{
    if (!m_pDocument || !m_pPlane)
        return;
    const int record = SelectedSingleRecord();
    if (record > 0 && IsSummaryRow(record))
        return;
    const CCubeCell* pCell = record > 0 ? GetRecordCell(record) : nullptr;
    // With nothing selected the first cell of the plane stands in. The count is tested first
    // because an empty plane has no head position to read.
    if (!pCell && m_pPlane->GetCount() > 0)
        pCell = m_pPlane->GetCell(m_pPlane->GetHeadPosition());
    CLorvantiDb* pDb = m_pDocument->GetDb();
    if (!pCell || !pDb)
        return;
    // Checked here too: the enable rule is only what the menu shows.
    if (pCell->GetHierarchyLevel() >= HL_STORE && !CanSetDestination())
        return;
    // For a cell that is not a location the id passed here is 0.
    SetStoreDestination(*pDb, pCell->GetHierarchyLevel(), PublishLocationId(*pCell), this);
}

void CLEGridView::OnUpdateSetDestination(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSetDestination()); }

// --- Reports ----------------------------------------------------------------------------------

void CLEGridView::OnLaunchKWRReports()
{
    if (!m_pRootCell)
        return;
    if (CGridServices* pServices = CGridServices::Get())
        pServices->RunWebReports(HL_SECTION, m_pRootCell->GetLongValue(1, 0, m_pRootCell->GetHierarchyLevel()));
}

void CLEGridView::OnUpdateLaunchKWRReports(CCmdUI* pCmdUI) { pCmdUI->Enable(RootSectionExists()); }

BOOL CLEGridView::RootSectionExists()
{
    // Asked of the database once per root cell, not at every update pass.
    if (m_pReportCheckedRoot == m_pRootCell)
        return m_bRootSectionExists;
    // The root is noted before the query, so a missing database or a failed query also counts as
    // checked. The answer stays FALSE until the root pointer changes.
    m_pReportCheckedRoot = m_pRootCell;
    m_bRootSectionExists = FALSE;
    CLorvantiDb* pDb = m_pDocument ? m_pDocument->GetDb() : nullptr;
    if (!m_pRootCell || !pDb)
        return FALSE;
    CString sql;
    sql.Format("Select lv7loc_id from tsydata.lv7loc WHERE lv7loc_id = %d",
               static_cast<int>(m_pRootCell->GetLongValue(1, 0, m_pRootCell->GetHierarchyLevel())));
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        // Being at the end directly after opening means that no row has this id.
        m_bRootSectionExists = !rows.IsEOF();
        rows.Close();
    } catch (CDBException* e) {
        // MFC throws this exception as a pointer, and the handler that keeps it must release it
        // with Delete.
        e->Delete();
        m_bRootSectionExists = FALSE;
    }
    return m_bRootSectionExists;
}

void CLEGridView::OpenReportForm(int kind)
{
    BOOL summary = FALSE;
    const CCubeCell* pCell = CommandTargetCell(summary);
    if (summary)
        return;
    // The cell may be null here, when neither a record nor a root cell exists, and it is passed on
    // as it is.
    if (CGridServices* pServices = CGridServices::Get())
        pServices->OpenReportForm(kind, pCell);
}

// The three report commands differ only in the kind they pass: 0 for new, 1 for edit and 2 for
// run.
void CLEGridView::OnReportNew() { OpenReportForm(0); }

void CLEGridView::OnReportEdit() { OpenReportForm(1); }

void CLEGridView::OnReportRun() { OpenReportForm(2); }

// --- Print preview ----------------------------------------------------------------------------

void CLEGridView::OnPrintPreview()
{
    CGridServices* pServices = CGridServices::Get();
    CRuntimeClass* pPreviewClass = pServices ? pServices->GetHeaderFooterPreviewClass() : nullptr;
    // The state must be on the heap because the preview goes on after this method returns. Once
    // the preview has started the framework owns it, so it is deleted here only on failure.
    auto* pState = new CPrintPreviewState;
    if (!pPreviewClass || !DoPrintPreview(kPublishPreviewBar, this, pPreviewClass, pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
    }
}

// --- Drawing into a pane ----------------------------------------------------------------------

void CLEGridView::RenderGridInPane(CDC* pDC, CPrintInfo* pInfo, float from, float to)
{
    // The first pass draws nothing and sets the scale, and the second draws with it. Both need the
    // same target and segment, or the scale would not fit what is drawn.
    float scale = 0;
    GridToRectangle(pDC, pInfo, FALSE, scale, from, to);
    GridToRectangle(pDC, pInfo, TRUE, scale, from, to);
}

BOOL CLEGridView::RecordInSegment(const CCubeCell& cell, float from, float to)
{
    // The record's horizontal extent: its x and its ancestors' above the sections, its width
    // times its facings, and the gaps between the facings of a spread shelf.
    double x0 = 0;
    for (const CCubeCell* pCell = &cell; pCell && pCell->GetHierarchyLevel() > HL_SECTION;
         pCell = static_cast<const CCubeCell*>(pCell->GetParent()))
        x0 += pCell->GetDoubleValue(14);
    // Facings of 0 or 1 leave the width as it is. With width 5 and 3 facings the record is 15
    // wide.
    const double facings = cell.GetDoubleValue(403);
    double width = cell.GetDoubleValue(17);
    if (facings > 1)
        width *= facings;
    const auto* pParent = static_cast<const CCubeCell*>(cell.GetParent());
    // Three facings have two gaps between them, so a gap of 2 adds 4 and the 15 above becomes 19.
    // All the parent's conditions must hold, otherwise no gap is added.
    if (pParent && pParent->GetLongValue(25) == 2 && pParent->GetLongValue(305) != 0 && pParent->GetLongValue(312) == 1 &&
        facings > 1)
        width += pParent->GetDoubleValue(309) * (facings - 1);
    // This is an overlap test in which touching edges count. A record from 50 to 69 is outside a
    // segment that ends at 48, but inside one that starts at 69.
    return !(x0 + width < from || x0 > to);
}

void CLEGridView::GridToRectangle(CDC* pDC, CPrintInfo* pInfo, BOOL draw, float& scale, float from, float to)
{
    // The scale is left untouched on this way out, and the drawing pass leaves by the same test.
    if (!pDC || !pInfo || !GetParam())
        return;
    CRect target = pInfo->m_rectDraw;
    // The cast gives null when there is no legend box or it is of another kind, and the grid then
    // gets the full height.
    auto* pLegend = dynamic_cast<CGridLegend*>(m_pLegendBox);
    CClientDC screen(this);
    // The lower limit of 1 keeps a zero resolution from becoming a divisor in the MulDiv calls.
    const int screenX = std::max(1, screen.GetDeviceCaps(LOGPIXELSX));
    const int screenY = std::max(1, screen.GetDeviceCaps(LOGPIXELSY));
    const int targetX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
    const int targetY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
    if (pLegend) {
        const CSize legend = pLegend->LegendWindowSize(pDC);
        // The legend's height is taken off before measuring, so that the scale leaves room below
        // the grid. A mapping mode may give a negative height, hence the absolute value.
        target.bottom -= std::abs(legend.cy);
    }
    // An end of 0 means no segment, and all records are then considered.
    const bool segment = to > 0.000001f;
    const ROWCOL rows = GetRowCount();
    const ROWCOL cols = GetColCount();
    int y = target.top;
    int neededWidth = 0;
    int smallestFont = 0;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = draw ? pDC->SelectObject(&pen) : nullptr;
    for (ROWCOL row = 0; row <= rows; ++row) {
        if (IsRowHidden(row))
            continue;
        // Sizes go from screen to target resolution: 20 pixels at 96 per inch become 125 at 600.
        // With scale 0.5 the drawing pass makes this (125 + 1) * 0.5 - 1 = 62.
        int h = ::MulDiv(GetRowHeight(row), targetY, screenY);
        if (draw)
            h = static_cast<int>((h + 1) * scale) - 1;
        const int colourMargin = std::max(2, static_cast<int>(h * 0.05));
        int x = target.left;
        // A row whose cells are all skipped, such as a summary record or one outside the segment,
        // must take no height, or it would leave a blank band.
        bool drewCell = false;
        for (ROWCOL col = 0; col <= cols; ++col) {
            if (IsColHidden(col))
                continue;
            const ROWCOL record = m_bRecordsInRows ? row : col;
            const ROWCOL field = m_bRecordsInRows ? col : row;
            const CCubeCell* pCell = nullptr;
            // Index 0 is the heading and has no cube cell, so the segment test below never removes
            // it.
            if (record > 0) {
                if (IsSummaryRow(static_cast<int>(record)))
                    continue;
                pCell = GetRecordCell(static_cast<int>(record));
            }
            if (segment && pCell && !RecordInSegment(*pCell, from, to))
                continue;
            int w = ::MulDiv(GetColWidth(col), targetX, screenX);
            if (draw)
                w = static_cast<int>((w + 1) * scale) - 1;
            CRect cellRect(x, y, x + w, y + h);
            // The position moves on by the full width even if the cell is cut at the target's
            // edge, so the measuring pass learns the width really needed.
            x += w;
            drewCell = true;
            CRect clipped;
            clipped.IntersectRect(cellRect, target);
            if (draw)
                pDC->Rectangle(&clipped);
            const CString text = GetValueRowCol(row, col);
            if (text.IsEmpty())
                continue;
            CRect inner = clipped;
            // The margin is 3 percent of the width but at least 5 units: a cell 300 wide gets 9,
            // one 100 wide gets 5.
            const int margin = std::max(5, static_cast<int>(cellRect.Width() * 0.03));
            inner.DeflateRect(margin, 0);
            const int appField = field > 0 && m_pGridCfg && static_cast<int>(field) < m_pGridCfg->GetFieldCount()
                                     ? CFieldIdConv::MapField2AppField(m_pGridCfg->GetFieldDef(static_cast<int>(field))->GetFieldId())
                                     : 0;
            if (appField == kPublishColourField && record > 0) {
                inner.DeflateRect(0, colourMargin);
                if (draw) {
                    // The cell's text is the colour as a decimal number, so the box is filled and
                    // no text is drawn.
                    CBrush brush(static_cast<COLORREF>(std::atol(text)));
                    pDC->FillRect(&inner, &brush);
                }
                continue;
            }
            // The text "<NULL>" names no picture, so such a cell goes on and is drawn as text.
            if (appField >= kPublishImageFirst && appField <= kPublishImageLast && record > 0 && text != "<NULL>") {
                if (draw)
                    if (CImageCacheLink* pCache = CImageCacheLink::Get())
                        pCache->DrawImage(this, pDC, GetGridPathNameFromIni("IMAGES_PATH"), text, inner, true, 1, 0.0f);
                continue;
            }
            CGXStyle style;
            ComposeStyleRowCol(row, col, &style);
            LOGFONT font{};
            style.GetFont().GetLogFont(font);
            // The font is converted with the same resolutions as the cells, so text and boxes keep
            // their proportions.
            font.lfHeight = ::MulDiv(font.lfHeight, targetY, screenY);
            font.lfWidth = ::MulDiv(font.lfWidth, targetX, screenX);
            const int height = std::abs(static_cast<int>(font.lfHeight));
            if (!draw) {
                // The measuring pass ends here for each text cell, keeping only the smallest font
                // height above zero for the legibility step at the end.
                if (smallestFont == 0 || (height > 0 && height < smallestFont))
                    smallestFont = height;
                continue;
            }
            if (scale < 1) {
                font.lfHeight = static_cast<LONG>(font.lfHeight * scale);
                font.lfWidth = static_cast<LONG>(font.lfWidth * scale);
            }
            CFont cellFont;
            cellFont.CreateFontIndirect(&font);
            // The old font must be selected again before the next cell, because the local font is
            // destroyed at the end of this turn.
            CFont* pOldFont = pDC->SelectObject(&cellFont);
            pDC->SetBkColor(RGB(255, 255, 255));
            pDC->SetTextColor(style.GetIncludeTextColor() ? style.GetTextColor() : RGB(0, 0, 0));
            UINT format = 0;
            if (style.GetIncludeHorizontalAlignment()) {
                const DWORD align = style.GetHorizontalAlignment();
                format |= align == DT_CENTER ? DT_CENTER : align == DT_RIGHT ? DT_RIGHT : DT_LEFT;
            } else {
                format |= row == 0 ? DT_CENTER : DT_LEFT;
            }
            if (style.GetIncludeVerticalAlignment()) {
                const DWORD align = style.GetVerticalAlignment();
                format |= align == DT_VCENTER ? DT_VCENTER : align == DT_BOTTOM ? DT_BOTTOM : DT_TOP;
            } else {
                format |= DT_VCENTER;
            }
            // Headings may wrap over several lines, while records stay on one. DrawText applies
            // centre and bottom placement only to single lines.
            format |= row == 0 ? DT_WORDBREAK : DT_SINGLELINE;
            pDC->DrawText(text, &inner, format);
            pDC->SelectObject(pOldFont);
        }
        if (drewCell)
            y += h;
        // The widest row decides, since rows can differ in the cells they skip.
        neededWidth = std::max<int>(neededWidth, x - target.left);
    }
    if (pOldPen)
        pDC->SelectObject(pOldPen);
    if (draw) {
        // After the loop y lies just below the last drawn row, which is where the legend starts.
        if (pLegend)
            pLegend->LegendBoxOnPrinter(pDC, target.left, y, TRUE);
        return;
    }
    const int neededHeight = y - target.top;
    // A target with no width or height left counts as a ratio of 1, which avoids a division by
    // zero.
    const double wide = target.Width() > 0 ? static_cast<double>(neededWidth) / target.Width() : 1;
    const double high = target.Height() > 0 ? static_cast<double>(neededHeight) / target.Height() : 1;
    const double over = std::max(wide, high);
    // The worse direction decides and the grid is never enlarged: 1500 needed in 1000 gives 1.5
    // and a scale of about 0.67, while a grid that fits gets 1.
    scale = over <= 1 ? 1.0f : static_cast<float>(1 / over);
    // Too small a font is raised in tenths of what the grid lost.
    const float first = scale;
    // Five points in target units, at 72 points to the inch: 600 per inch gives about 41.7.
    const double fivePoints = 5.0 * targetY / 72;
    // From a scale of 0.5 each step adds 0.05. A font 50 high starts at 25 and passes 41.7 at
    // scale 0.85, after seven steps. The grid may then exceed the target, and the drawing pass
    // cuts its cells at the edge.
    for (int step = 0; step < 11 && smallestFont > 0 && smallestFont * scale <= fivePoints; ++step)
        scale += (1 - first) / 10;
}
