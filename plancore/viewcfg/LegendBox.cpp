/*
 * Draws the legend of a highlight: a title, then rows for its breakpoints and value ranges, or a
 * single row for a lowest or highest N threshold. BeginPass finds the highlight and sets the
 * static formatting state of CLegend, the rows are built or written, and EndPass frees the value
 * holder. WriteLine advances m_ptExtent, so the same path can draw or only measure. Screen,
 * printer and the BeginFetchingData/FetchData pair share these steps. Codes of a lookup field
 * become text through a map that is loaded on first use and kept until ReleaseLookupMap.
 */
#include "viewcfg/LegendBox.h"

#include "shell/DbWinApp.h"

#include "HighlightSet.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"
#include "SchemaMapping.h"

#include "DV.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// These statics are shared by the rows of every legend box, and each new box resets them. A pass
// of one box therefore has to reach EndPass before another box begins.
int CLegend::nIdCLegend = 0;
CDV* CLegend::m_pDV = nullptr;
FHltMode CLegend::m_nMode = HLT_PERCENT;
FMT_TYPE CLegend::fmtType = FMT_GENERAL;
DV_TYPE CLegend::nDataType = DV_LONG;

std::map<CLegendBox*, CLegendBoxInstance> CLegendBox::LegendBoxInstancesMap;
CString CLegendBox::m_strParentName;

// ---- CLegend ----

void CLegend::ValueToCDV(const CGenericData& value, CDV* pValue)
{
    if (!pValue)
        return;
    // Numeric types go through a double, and both date types through a date-time. A type not
    // listed leaves the target as it was.
    const CDV& v = value.Value();
    switch (v.GetType()) {
    case DV_TEXT: pValue->SetText(v.GetString()); break;
    case DV_SHORT:
    case DV_LONG:
    case DV_FLOAT:
    case DV_DOUBLE:
    case DV_DECIMAL: pValue->SetNum(value.GetDouble()); break;
    case DV_DATE:
    case DV_TIME: pValue->SetDate(v.GetDateTime()); break;
    default: break;
    }
}

CString CLegend::ValueText(const CGenericData& value, const CMapField* pField, BOOL bLookup)
{
    if (!m_pDV)
        return value.GetString();
    // A copy of the pass's holder carries its data type and format, and leaves the shared one
    // unchanged for the next value.
    CDV holder(*m_pDV);
    ValueToCDV(value, &holder);
    CDV* pShown = &holder;
    // On a hit the pointer is redirected to an entry owned by the owner's lookup map. Comparing it
    // with the local holder below is how a hit is recognised, so the entry must not be deleted
    // here.
    if (bLookup && m_pOwner)
        m_pOwner->GetLookupReturnValue(pShown);
    if (pShown != &holder)
        return pShown->GetText();  // the lookup text
    if (m_nMode == HLT_PERCENT)
        return holder.GetText();
    if (!pField)
        return holder.GetText();
    return holder.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
}

// Builds the row of a single breakpoint. Ids go up in steps of 10, which leaves room for the range
// that follows each breakpoint. Low and high hold the same value, so a range can take either end
// from this row.
void CLegend::LoadObject(const CGenericData& value, COLORREF colour, const CMapField* pField)
{
    m_nId = nIdCLegend;
    nIdCLegend += 10;
    m_nColor = static_cast<int>(colour);
    m_low = m_high = value;
    CString text = ValueText(value, pField, TRUE);
    if (m_nMode == HLT_PERCENT)
        text += " %";
    m_strText = " = " + text;
}

// Builds the row of a range between two breakpoint rows, where a null pointer means an open end. A
// range of a lookup field is left empty. An end belongs to the range when its breakpoint has the
// same colour: with 10 in red, 20 in blue and a red range between them, the text is ">= 10 and <
// 20", plus a "%" after each number in percent mode.
void CLegend::LoadObject(const CLegend* pLow, const CLegend* pHigh, COLORREF colour, const CMapField* pField)
{
    if (pField && pField->GetLookupFieldId())
        return;
    CString lowOp = "> ";
    CString highOp = "< ";
    CString lowText, highText;
    m_nColor = static_cast<int>(colour);
    if (pLow) {
        m_low = pLow->m_low;
        lowText = ValueText(m_low, pField, FALSE);
        if (pLow->m_nColor == m_nColor)
            lowOp = ">= ";
    } else {
        m_low = CGenericData();
    }
    if (pHigh) {
        m_high = pHigh->m_high;
        highText = ValueText(m_high, pField, FALSE);
        if (pHigh->m_nColor == m_nColor)
            highOp = "<= ";
    } else {
        m_high = CGenericData();
    }
    // Half a step places the range right after its lower breakpoint: breakpoint 10, range 15,
    // breakpoint 20. A range without a lower end gets 0 and sorts before the first breakpoint.
    m_nId = pLow ? pLow->m_nId + 5 : 0;
    const CString unit = m_nMode == HLT_PERCENT ? "%" : "";
    if (pLow && pHigh)
        m_strText = lowOp + lowText + unit + " and " + highOp + highText + unit;
    else if (pLow)
        m_strText = lowOp + lowText + unit;
    else if (pHigh)
        m_strText = highOp + highText + unit;
    else
        m_strText.Empty();
}

// ---- CLegendBox ----

BEGIN_MESSAGE_MAP(CLegendBox, CDialog)
    ON_WM_PAINT()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CLegendBox::CLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level, const CString& ownerName)
    : CDialog(IDD, pOwner), m_pOwner(pOwner), m_pSet(pSet), m_level(level)
{
    // Registered here and erased in the destructor, so that ModifiedLookupFieldsUpdateLegends
    // reaches only live boxes.
    LegendBoxInstancesMap[this] = CLegendBoxInstance{this, level};
    m_strParentName = ownerName;
    m_ptExtent = m_ptStart = CPoint(0, 0);
    if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
        m_pDb = pApp->GetLorvantiDb();
    if (!m_pDb)
        m_pDb = CLorvantiDb::GetDB();
    CLegend::nDataType = DV_LONG;
    CLegend::nIdCLegend = 0;
    CLegend::m_nMode = HLT_PERCENT;
    CLegend::m_pDV = nullptr;
}

CLegendBox::~CLegendBox()
{
    ReleaseLookupMap();
    LegendBoxInstancesMap.erase(this);
    if (GetSafeHwnd())
        DestroyWindow();
}

// With a null parent MFC takes the application's main window. m_pOwner still serves for placing
// the box and for the close notification.
BOOL CLegendBox::Create() { return CDialog::Create(IDD, nullptr); }

// Returns null without a set or a highlight for the level, and in that case allocates nothing, so
// callers may return without EndPass. A highlight without a field is returned too, but the
// formatting state is then left alone.
FHighlight* CLegendBox::BeginPass()
{
    FHighlight* pHighlight = nullptr;
    if (!m_pSet || !m_pSet->GetHighlight(m_level, pHighlight))
        return nullptr;
    if (pHighlight->GetField()) {
        CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
        if (!pMap)
            pMap = CSchemaMapping::GetCurrent();
        CMapField* pField = nullptr;
        if (pMap && pMap->GetField(pHighlight->GetField(), pField))
            m_pMapField = pField;
        CLegend::m_nMode = pHighlight->GetMode();
        // Percent breakpoints are whole numbers whatever the field holds, and a field that was not
        // found is treated the same way.
        CLegend::nDataType = CLegend::m_nMode == HLT_PERCENT || !m_pMapField
                                 ? DV_LONG
                                 : static_cast<DV_TYPE>(m_pMapField->GetDataType());
        CLegend::fmtType = m_pMapField ? static_cast<FMT_TYPE>(m_pMapField->GetFormatType()) : FMT_GENERAL;
        // The holder is static, so one left from an earlier pass is freed before it is replaced.
        delete CLegend::m_pDV;
        CLegend::m_pDV = new CDV(CLegend::nDataType, CLegend::fmtType);
    }
    return pHighlight;
}

void CLegendBox::EndPass()
{
    delete CLegend::m_pDV;
    CLegend::m_pDV = nullptr;
}

// Writes one line at m_ptExtent.y and moves it down; m_ptExtent.x keeps the widest right edge so
// far. A colour of -1 marks a line without a swatch, such as the title. The caller selects the
// font and MM_TWIPS first, where down is negative: from y = -10, a row height of 300 puts the next
// line at -410.
void CLegendBox::WriteLine(CDC* pDC, int x, int colour, const CString& text, BOOL bDraw)
{
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    const int rowHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const int y = m_ptExtent.y;
    CBrush brush;
    brush.CreateSolidBrush(colour == -1 ? RGB(255, 255, 255) : static_cast<COLORREF>(colour));
    CBrush* pOld = pDC->SelectObject(&brush);
    x += m_nMargin;
    if (colour != -1) {
        if (bDraw)
            pDC->Rectangle(x, y, x + m_nSwatchWidth, y - rowHeight);
        x += m_nSwatchWidth + m_nMargin;
    }
    if (bDraw)
        pDC->TextOut(x, y, text);
    x += pDC->GetTextExtent(text).cx;
    m_ptExtent.x = std::max<LONG>(m_ptExtent.x, x);
    m_ptExtent.y -= rowHeight + 100;
    // The brush is destroyed on return, so it must be out of the device context by then.
    pDC->SelectObject(pOld);
}

void CLegendBox::MultipleBreakPoints(CDC* pDC, const CString&, BOOL bDraw)
{
    // Numbering starts at 10 on each build, which keeps 0 free for the range with an open lower
    // end.
    CLegend::nIdCLegend = 10;
    m_rows.clear();
    FHighlight* pHighlight = nullptr;
    if (!m_pSet || !m_pSet->GetHighlight(m_level, pHighlight))
        return;
    if (pHighlight->GetNumBreakpoints() > 0) {
        std::vector<CLegend> points;
        for (int i = 0; i < pHighlight->GetNumBreakpoints(); ++i) {
            const FHighlightBreakpoint& point = pHighlight->GetBreakpoint(i);
            CLegend row(this);
            row.LoadObject(point.GetValue(), point.GetColor(), m_pMapField);
            points.push_back(row);
        }
        // For a lookup field the ranges are skipped and only the breakpoints are listed.
        if (!m_pMapField || !m_pMapField->GetLookupFieldId()) {
            // Finds the breakpoint row that holds the bound of an interval; a bound that matches
            // none is treated as an open end. The pointers stay valid because points no longer
            // grows from here on.
            auto endingAt = [&points](const CGenericData& value) -> const CLegend* {
                for (const CLegend& row : points)
                    if ((!row.m_low.IsNull() && row.m_low == value) || (!row.m_high.IsNull() && row.m_high == value))
                        return &row;
                return nullptr;
            };
            for (int i = 0; i < pHighlight->GetNumIntervals(); ++i) {
                const FHighlightInterval& interval = pHighlight->GetInterval(i);
                const CLegend* pLow = interval.HasMin() ? endingAt(interval.GetMin()) : nullptr;
                const CLegend* pHigh = interval.HasMax() ? endingAt(interval.GetMax()) : nullptr;
                CLegend row(this);
                row.LoadObject(pLow, pHigh, interval.GetColor(), m_pMapField);
                m_rows.push_back(row);
            }
        }
        // A breakpoint that closes a range of its own colour is shown by that range.
        for (const CLegend& point : points) {
            // The null checks keep an open end from matching a null value. Since the kept
            // breakpoints join m_rows inside this loop, a repeated breakpoint of the same value
            // and colour is dropped as well.
            const bool absorbed = std::any_of(m_rows.begin(), m_rows.end(), [&point](const CLegend& row) {
                return row.m_nColor == point.m_nColor &&
                       ((!row.m_high.IsNull() && row.m_high == point.m_high) ||
                        (!row.m_low.IsNull() && row.m_low == point.m_low));
            });
            if (!absorbed)
                m_rows.push_back(point);
        }
    }
    // The ids put the rows in value order as long as the set lists its breakpoints that way; a
    // stable sort keeps rows of equal id in the order they were added.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const CLegend& a, const CLegend& b) { return a.m_nId < b.m_nId; });
    if (pDC)
        for (const CLegend& row : m_rows)
            WriteLine(pDC, m_ptStart.x, row.m_nColor, row.m_strText, bDraw);
}

CString CLegendBox::ThresholdText(const FHighlight& highlight) const
{
    CString text;
    // A threshold of 5 gives " : Lowest 5" or " : Highest 5". Callers test for these two modes
    // first, so the second text needs no check of its own.
    text.Format("%s%d", highlight.GetMode() == HLT_LOWEST_N ? " : Lowest " : " : Highest ", highlight.GetThreshold());
    return text;
}

void CLegendBox::ThresholdRow(CDC* pDC, const FHighlight& highlight, BOOL bDraw)
{
    WriteLine(pDC, m_ptStart.x, static_cast<int>(highlight.GetThresholdColor()), ThresholdText(highlight), bDraw);
}

void CLegendBox::LegendBoxOnScreen(CDC* pDC)
{
    FHighlight* pHighlight = BeginPass();
    if (!pHighlight)
        return;
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    const int oldMode = pDC->SetMapMode(MM_TWIPS);
    CFont font;
    // In MM_TWIPS a height of 300 is 15 points, at 20 twips to the point.
    font.CreateFont(300, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, "Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    m_ptStart = CPoint(10, 0);
    m_ptExtent = CPoint(0, -10);
    if (pHighlight->GetField()) {
        WriteLine(pDC, m_ptStart.x, -1, m_pMapField ? m_pMapField->GetName() : pHighlight->GetName(), TRUE);
        if (pHighlight->GetMode() == HLT_LOWEST_N || pHighlight->GetMode() == HLT_HIGHEST_N)
            ThresholdRow(pDC, *pHighlight, TRUE);
        else
            MultipleBreakPoints(pDC, CString(), TRUE);
    } else {
        WriteLine(pDC, m_ptStart.x, -1, "Select a highlight set!", TRUE);
    }
    m_ptExtent.x += 300;
    m_ptExtent.y -= 10;
    // The extent goes to device units under MM_TWIPS and back to logical units under the caller's
    // mode. A window's default mode is MM_TEXT, so DisplayWindow gets pixels: at 96 dpi, 1440
    // twips become 96.
    pDC->LPtoDP(&m_ptExtent);
    pDC->SelectObject(pOldFont);
    pDC->SetMapMode(oldMode);
    pDC->DPtoLP(&m_ptExtent);
    EndPass();
}

void CLegendBox::OnPaint()
{
    CPaintDC dc(this);
    LegendBoxOnScreen(&dc);
}

void CLegendBox::DisplayWindow()
{
    if (!GetSafeHwnd())
        return;
    ShowWindow(SW_HIDE);
    {
        // This pass is for its extent: it runs the full drawing on the hidden window so that
        // m_ptExtent is known before the window is sized. The visible rows come from OnPaint.
        CClientDC dc(this);
        LegendBoxOnScreen(&dc);
    }
    // The client area takes the rows' extent (pixels); the frame is added around it.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame is the difference between window and client: an extent of 200 with 6 pixels of
    // frame gives a width of 206. The extent is taken as absolute since its sign depends on the
    // mapping mode.
    const int width = std::abs(m_ptExtent.x) + (window.Width() - client.Width());
    const int height = std::abs(m_ptExtent.y) + (window.Height() - client.Height());
    CRect ownerClient(0, 0, 0, 0);
    if (m_pOwner && m_pOwner->GetSafeHwnd()) {
        m_pOwner->GetClientRect(&ownerClient);
        m_pOwner->ClientToScreen(&ownerClient);
    } else if (CWnd* pMain = AfxGetMainWnd()) {
        pMain->GetClientRect(&ownerClient);
        pMain->ClientToScreen(&ownerClient);
    }
    MoveWindow(ownerClient.right - std::abs(m_ptExtent.x) - 5, ownerClient.top, width, height);
    ShowWindow(SW_SHOW);
    UpdateWindow();
}

// Draws or measures the legend at x, y in the caller's mapping mode, and leaves m_ptStart and
// m_ptExtent in that mode. Returns 0, or -1 without a device context or highlight.
int CLegendBox::LegendBoxOnPrinter(CDC* pDC, int x, int y, BOOL bDraw)
{
    if (!pDC)
        return -1;
    FHighlight* pHighlight = BeginPass();
    if (!pHighlight)
        return -1;
    CPoint start(x, y);
    // Passing through device units keeps the same spot on the page when the mode changes to
    // MM_TWIPS.
    pDC->LPtoDP(&start);
    const int oldMode = pDC->SetMapMode(MM_TWIPS);
    pDC->DPtoLP(&start);
    m_ptStart = m_ptExtent = start;
    m_ptExtent.y -= 100;

    const CString face = CPreference::GetSetting("HIGHLIGHT_LEGEND_FONT", "Arial");
    const int points = CPreference::GetSetting("HIGHLIGHT_LEGEND_SIZE", 8);
    CFont font;
    font.CreateFont(points * 20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, face);
    CFont* pOldFont = pDC->SelectObject(&font);
    CPoint rule = m_ptStart;
    const BOOL hasField = pHighlight->GetField() != 0;
    if (hasField) {
        WriteLine(pDC, m_ptStart.x, -1, "Highlight Legend", bDraw);
        // Only the height of the line under the heading is noted here. Its length is the width of
        // the widest row, known after the last one is written.
        rule = CPoint(m_ptStart.x, m_ptExtent.y);
        m_ptExtent.y -= 50;
        WriteLine(pDC, m_ptStart.x, -1, m_pMapField ? m_pMapField->GetName() : pHighlight->GetName(), bDraw);
        if (pHighlight->GetMode() == HLT_LOWEST_N || pHighlight->GetMode() == HLT_HIGHEST_N)
            ThresholdRow(pDC, *pHighlight, bDraw);
        else
            MultipleBreakPoints(pDC, CString(), bDraw);
    } else {
        WriteLine(pDC, m_ptStart.x, -1, "Select a highlight set!", bDraw);
    }
    m_ptExtent.x += 300;
    m_ptExtent.y -= 10;
    if (bDraw) {
        DrawRectange(pDC, m_ptStart, m_ptExtent);
        if (hasField) {
            pDC->MoveTo(rule);
            pDC->LineTo(m_ptExtent.x, rule.y);
        }
    }
    // Both corners must be converted to device units before the mode is restored, as LPtoDP uses
    // the mode that is current.
    pDC->LPtoDP(&m_ptStart);
    pDC->LPtoDP(&m_ptExtent);
    pDC->SetMapMode(oldMode);
    pDC->DPtoLP(&m_ptStart);
    pDC->DPtoLP(&m_ptExtent);
    pDC->SelectObject(pOldFont);
    EndPass();
    return 0;
}

CSize CLegendBox::LegendWindowSizeForAPdc(CDC* pDC)
{
    if (LegendBoxOnPrinter(pDC, 0, 0, FALSE) != 0)
        return m_size = CSize(0, 0);
    // In a mode whose y axis points up, such as MM_LOENGLISH, the height comes out negative.
    return m_size = CSize(m_ptExtent.x - m_ptStart.x, m_ptExtent.y - m_ptStart.y);
}

CSize CLegendBox::LegendWindowSize(CDC* pDC)
{
    // MM_LOENGLISH makes the result hundredths of an inch: a legend two inches wide has a cx of
    // about 200.
    const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
    LegendWindowSizeForAPdc(pDC);
    pDC->SetMapMode(oldMode);
    return m_size;
}

void CLegendBox::DrawRectange(CDC* pDC, CPoint first, CPoint second)
{
    const POINT points[5] = {{first.x, first.y}, {second.x, first.y}, {second.x, second.y}, {first.x, second.y},
                             {first.x, first.y}};
    pDC->Polyline(points, 5);
}

// Builds the rows without drawing, for reading with FetchData, and returns their number including
// the title. Without a highlight or field the result is 0. A later drawing pass over breakpoints
// rebuilds m_rows, so fetch the rows before drawing again.
int CLegendBox::BeginFetchingData()
{
    m_rows.clear();
    FHighlight* pHighlight = BeginPass();
    if (pHighlight && pHighlight->GetField()) {
        if (pHighlight->GetMode() == HLT_LOWEST_N || pHighlight->GetMode() == HLT_HIGHEST_N) {
            CLegend row(this);
            row.m_nColor = static_cast<int>(pHighlight->GetThresholdColor());
            row.m_strText = ThresholdText(*pHighlight);
            m_rows.push_back(row);
        } else {
            MultipleBreakPoints(nullptr, CString(), FALSE);
        }
        CLegend title(this);
        title.m_nColor = -1;
        title.m_strText = m_pMapField ? m_pMapField->GetName() : pHighlight->GetName();
        // The title is put in front last, because MultipleBreakPoints clears and sorts m_rows.
        m_rows.insert(m_rows.begin(), title);
    }
    EndPass();
    m_nFetch = 0;
    return static_cast<int>(m_rows.size());
}

// Hands out the next row and returns 0. After the last row it returns -1 and leaves both arguments
// unchanged.
int CLegendBox::FetchData(int& colour, CString& text)
{
    if (m_nFetch >= m_rows.size())
        return -1;
    colour = m_rows[m_nFetch].m_nColor;
    text = m_rows[m_nFetch].m_strText;
    ++m_nFetch;
    return 0;
}

WORD CLegendBox::GetLookupFieldId() const { return m_pMapField ? m_pMapField->GetLookupFieldId() : 0; }

// Loads the lookup texts once; an existing map is reused even if it is empty. Needs m_pMapField
// from an earlier BeginPass, with both a lookup and a return field.
BOOL CLegendBox::FillLookupMap()
{
    if (m_pLookupMap)
        return TRUE;
    if (!m_pMapField || !m_pMapField->GetLookupFieldId() || !m_pMapField->GetReturnFieldId())
        return FALSE;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    if (!pApp)
        return FALSE;
    m_pLookupMap = new CMapPtrToPtr(10);
    pApp->GetLookupValues(m_pMapField->GetLookupFieldId(), m_pMapField->GetReturnFieldId(), *m_pLookupMap);
    return TRUE;
}

// Replaces the caller's pointer with the map's text for its numeric code and returns 1. Without a
// match it returns 0 and leaves the pointer alone. The text belongs to the map and is valid until
// ReleaseLookupMap.
int CLegendBox::GetLookupReturnValue(CDV*& pValue)
{
    if (!pValue || !FillLookupMap())
        return 0;
    int code = 0;
    if (!pValue->GetNum(&code))
        return 0;
    void* pText = nullptr;
    // The code itself is the key, widened to pointer size; it is not an address.
    if (!m_pLookupMap->Lookup(reinterpret_cast<void*>(static_cast<intptr_t>(code)), pText) || !pText)
        return 0;
    pValue = static_cast<CDV*>(pText);
    return 1;
}

void CLegendBox::ReleaseLookupMap()
{
    if (!m_pLookupMap)
        return;
    for (POSITION pos = m_pLookupMap->GetStartPosition(); pos;) {
        void* key = nullptr;
        void* value = nullptr;
        m_pLookupMap->GetNextAssoc(pos, key, value);
        // The map holds bare pointers and deletes nothing itself, so its values are freed here
        // before the map.
        delete static_cast<CDV*>(value);
    }
    delete m_pLookupMap;
    m_pLookupMap = nullptr;
}

void CLegendBox::ForcedRedraw()
{
    // Dropping the map makes the next paint load the lookup texts again; a repaint alone would
    // show the old ones.
    ReleaseLookupMap();
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CLegendBox::ModifiedLookupFieldsUpdateLegends(const std::set<WORD>& fieldIds)
{
    for (auto& [pLegend, instance] : LegendBoxInstancesMap)
        if (fieldIds.count(pLegend->GetLookupFieldId()))
            pLegend->ForcedRedraw();
}

void CLegendBox::NotifyOwner()
{
    // Posted: the owner's handler destroys and deletes this window, which must not happen
    // while its own message is still being handled.
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(WM_COMMAND, ID_LEGEND_COMMAND, 0);
}

// The base handler is not called, since EndDialog would only hide a modeless dialog. Closing is
// left to the owner.
void CLegendBox::OnCancel() { NotifyOwner(); }

void CLegendBox::OnClose()
{
    // The dialog's own close handling would come back as Cancel and tell the owner twice.
    NotifyOwner();
}
