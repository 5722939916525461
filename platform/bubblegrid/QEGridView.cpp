#include "QEGridView.h"

#include "BookmarkFields.h"
#include "DrillPlane.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Plane.h"
#include "ViewCfg.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

#include "Highlight.h"

#include "DV.h"
#include "MapField.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"

#include <utility>

IMPLEMENT_DYNCREATE(CQEGridView, CGXGridView)

namespace {

// The stores compared, and their names (the master's field 73).
constexpr HL_TYPE kStoreLevel = HL_STORE;
constexpr WORD kStoreName = 73;

// A total of one column: the sum of its numbers, or none when it holds no number.
struct ColumnSum {
    double sum = 0;
    bool numeric = false;
    void Add(const CDV& value)
    {
        double number = 0;
        if (value.IsNumeric() && value.GetNum(&number)) {
            sum += number;
            numeric = true;
        }
    }
};

CString SumText(const ColumnSum& total)
{
    if (!total.numeric)
        return CString();
    CString text;
    text.Format("%.2f", total.sum);
    return text;
}

}  // namespace

CQEGridView::CQEGridView() = default;

CQEGridView::~CQEGridView() { ReleasePlane(); }

void CQEGridView::OnInitialUpdate()
{
    CMDILayoutWnd::ReadParams(this, m_frame);
    CGXGridView::OnInitialUpdate();
    ShowStores();
}

CSavedFilter* CQEGridView::GetFilterSet() const
{
    return GetSavedFilter() ? GetSavedFilter() : m_frame.pSavedFilter;
}

void CQEGridView::ApplyBookMark(const CBookmarkState* pMark)
{
    if (!pMark)
        return;
    TakeSavedView(GetDocument(), pMark->m_GRIDSETS_ID, pMark->m_HIGHSETS_ID, pMark->m_FILTERSET_ID,
                  pMark->m_SHOW_TOTALS, pMark->m_SHOW_SUB_TOTALS, pMark->m_SUMMARY, pMark->m_DRAW_GRIDLINES,
                  pMark->m_DISPLAY_FIELD_NAME);
    ShowStores();
}

std::vector<std::unique_ptr<CFieldDef>> CQEGridView::Columns() const
{
    std::vector<std::unique_ptr<CFieldDef>> columns;
    CGridCfg* pCfg = nullptr;
    if (GetGridSet() && GetGridSet()->GetGridCfg(kStoreLevel, pCfg) && pCfg)
        for (int position = 1; int index = pCfg->GetShownFieldIndex(position); ++position)
            if (const CFieldDef* pDef = pCfg->GetFieldDef(index))
                columns.push_back(std::make_unique<CFieldDef>(*pDef));
    if (!columns.empty())
        return columns;
    const auto* pDoc = dynamic_cast<const CCubeDoc*>(const_cast<CQEGridView*>(this)->GetDocument());
    const std::pair<WORD, const char*> plain[] = {
        {CFieldIdConv::AppField2MapField(1, kStoreLevel, ENTITY_LOCATION), "Store"},
        {CFieldIdConv::AppField2MapField(kStoreName, kStoreLevel, ENTITY_MASTER), "Name"}};
    for (const auto& [field, title] : plain) {
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(field);
        pDef->SetFieldTitle(title);
        const CMapField* pField = pDoc ? pDoc->GetMapField(field) : nullptr;
        pDef->SetFieldName(pField ? pField->GetName() : CString(title));
        columns.push_back(std::move(pDef));
    }
    return columns;
}

void CQEGridView::ReleasePlane()
{
    if (auto* pDoc = dynamic_cast<CCubeDoc*>(GetDocument()); pDoc && m_pPlane)
        pDoc->ReleasePlane(m_pPlane);
    m_pPlane = nullptr;
}

void CQEGridView::ShowStores()
{
    ReleasePlane();
    const std::vector<std::unique_ptr<CFieldDef>> columns = Columns();
    auto* pDoc = dynamic_cast<CCubeDoc*>(GetDocument());
    const INT_PTR planes = m_frame.drillPlanes.GetSize();
    if (pDoc && planes > 0) {
        // The stores the last drill step compares, as far as the saved filter lets them.
        CFilterExp filter = m_frame.drillPlanes.GetAt(planes - 1)->m_Filter;
        const CSavedFilter* pSaved = GetFilterSet();
        if (pSaved)
            filter += pSaved->GetFilter();
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        for (const auto& pDef : columns)
            cfg.AddField(pDef->GetFieldId());
        m_pPlane = pDoc->GetPlane(&cfg, &filter, kStoreLevel, 1, 1);
    }
    FHighlight* pHighlight = nullptr;
    if (!GetHighlighting() || !GetHighlightSet() || !GetHighlightSet()->GetHighlight(kStoreLevel, pHighlight))
        pHighlight = nullptr;

    // The lines: each store (unless only the summaries show), a sub-total after each parent's
    // stores, the totals last.
    struct Line {
        CString title;
        std::vector<CString> values;
        const CCubeCell* pCell = nullptr;
    };
    std::vector<Line> lines;
    const size_t count = columns.size();
    std::vector<ColumnSum> totals(count), group(count);
    const CRelative* pGroupParent = nullptr;
    bool groupOpen = false;
    const auto closeGroup = [&] {
        if (!m_bSubTotals || !groupOpen)
            return;
        Line line{"SubTotal", {}, nullptr};
        for (const ColumnSum& sum : group)
            line.values.push_back(SumText(sum));
        lines.push_back(std::move(line));
        group.assign(count, ColumnSum());
        groupOpen = false;
    };
    POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr;
    while (pos) {
        const CCubeCell* pStore = m_pPlane->GetNext(pos);
        if (!pStore)
            continue;
        if (groupOpen && pStore->GetParent() != pGroupParent)
            closeGroup();
        pGroupParent = pStore->GetParent();
        groupOpen = true;
        Line line{CString(), {}, pStore};
        for (size_t c = 0; c < count; ++c) {
            CDV value;
            CString text;
            if (pStore->GetValue(columns[c]->GetFieldId(), &value) && !value.IsNull()) {
                value.GetString(text);
                totals[c].Add(value);
                group[c].Add(value);
            }
            line.values.push_back(text);
        }
        if (!m_bSummaryOnly)
            lines.push_back(std::move(line));
    }
    closeGroup();
    if (m_bShowTotals || m_bSummaryOnly) {
        Line line{"Totals", {}, nullptr};
        for (const ColumnSum& sum : totals)
            line.values.push_back(SumText(sum));
        lines.push_back(std::move(line));
    }

    SetReadOnly(FALSE);
    SetRowCount(static_cast<ROWCOL>(lines.size()));
    SetColCount(static_cast<ROWCOL>(count));
    for (size_t c = 0; c < count; ++c) {
        const CFieldDef& def = *columns[c];
        SetValueRange(CGXRange(0, static_cast<ROWCOL>(c + 1)),
                      m_bDisplayFieldName ? def.GetFieldName() : def.GetFieldTitle());
    }
    for (size_t r = 0; r < lines.size(); ++r) {
        const ROWCOL row = static_cast<ROWCOL>(r + 1);
        SetValueRange(CGXRange(row, 0), lines[r].title);
        for (size_t c = 0; c < count; ++c)
            SetValueRange(CGXRange(row, static_cast<ROWCOL>(c + 1)), lines[r].values[c]);
        const COLORREF colour =
            pHighlight && lines[r].pCell ? pHighlight->GetColor(lines[r].pCell) : RGB(255, 255, 255);
        SetStyleRange(CGXRange(row, 1, row, static_cast<ROWCOL>(count)), CGXStyle().SetInterior(colour));
    }
    GetParam()->GetProperties()->SetDisplayVertLines(m_bGridLines);
    GetParam()->GetProperties()->SetDisplayHorzLines(m_bGridLines);
    SetReadOnly(TRUE);
    if (::IsWindow(GetSafeHwnd()))
        Invalidate();
}
