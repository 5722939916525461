#include "qagraph/QAGraphLegend.h"

#include "qagraph/QAGraph.h"

#include "CubeCell.h"
#include "Plane.h"

#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Label.h"

#include <cstring>

namespace {
constexpr int kLegendNameField = 201;
constexpr HL_TYPE kLegendNameLevel = static_cast<HL_TYPE>(11);
}  // namespace

CQAGraphLegend::CQAGraphLegend(const CPlane* pPlane, CQAGraph* pGraph) : m_pPlane(pPlane), m_pGraph(pGraph)
{
    MakeDefaultLabel();
    m_pLabel->AddValue(CFieldIdConv::AppField2MapField(kLegendNameField, kLegendNameLevel, 0), 0);
    m_pLabel->AddReturn(1, 0);
    m_pLabelMap = std::make_unique<FLabelMap>(*m_pLabel);
}

CQAGraphLegend::~CQAGraphLegend()
{
    if (GetSafeHwnd())
        DestroyWindow();
    while (!m_records.IsEmpty())
        delete static_cast<LEGEND_ITEM_DATA*>(m_records.RemoveHead());
}

void CQAGraphLegend::MakeDefaultLabel()
{
    m_pLabel = std::make_unique<FLabel>();
    LOGFONT font{};
    std::strcpy(font.lfFaceName, "Arial");
    font.lfHeight = -11;
    font.lfWeight = 700;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x30;
    m_pLabel->SetLogicalFont(font);
    m_pLabel->SetOrientation(TEXT_HORIZONTAL);
    m_pLabel->SetHorizontalJustification(JUSTIFY_LEFT);
    m_pLabel->SetVerticalJustification(JUSTIFY_VCENTER);
    m_pLabel->SetBackgroundVisible(FALSE);
    m_pLabel->SetBackgroundColor(RGB(255, 255, 255));
    m_pLabel->SetColor(RGB(0, 0, 0));
    m_pLabel->SetScaleToFit(FALSE);
    m_pLabel->SetMinFontSize(8);
}

void CQAGraphLegend::AddLegendItem(LEGEND_ITEM_DATA* pItem)
{
    m_records.AddTail(pItem);
    if (!GetSafeHwnd())
        return;
    const int index = AddString("");
    SetItemDataPtr(index, pItem);
}

void CQAGraphLegend::RemoveAllItems()
{
    if (GetSafeHwnd())
        ResetContent();
    while (!m_records.IsEmpty())
        delete static_cast<LEGEND_ITEM_DATA*>(m_records.RemoveHead());
}

const LEGEND_ITEM_DATA* CQAGraphLegend::ItemAt(int index) const
{
    if (index < 0)
        return nullptr;
    if (GetSafeHwnd()) {
        if (index >= GetCount())
            return nullptr;
        return static_cast<const LEGEND_ITEM_DATA*>(GetItemDataPtr(index));
    }
    POSITION pos = m_records.FindIndex(index);
    return pos ? static_cast<const LEGEND_ITEM_DATA*>(m_records.GetAt(pos)) : nullptr;
}

void CQAGraphLegend::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CClientDC dc(this);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(metrics.tmHeight);
}

void CQAGraphLegend::DrawLine(CDC* pDC, POSITION pos, const CRect& swatch, const CRect& text)
{
    const CCubeCell* pCell = m_pPlane && pos ? m_pPlane->GetCell(pos) : nullptr;
    CBrush brush(m_pGraph ? static_cast<COLORREF>(m_pGraph->GetBubbleColor(pCell)) : RGB(255, 255, 255));
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&swatch);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    if (pCell && m_pLabelMap)
        m_pLabelMap->Draw(pDC, pCell, text, m_pGraph ? m_pGraph->GetParent() : nullptr);
}

void CQAGraphLegend::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const auto* pItem = reinterpret_cast<const LEGEND_ITEM_DATA*>(lpDrawItemStruct->itemData);
    if (!pDC || !m_pPlane || !pItem)
        return;
    const CRect swatch(rect.left + 2, rect.top + 2, rect.left + 17, rect.bottom - 2);
    rect.left += 19;
    DrawLine(pDC, pItem->pos, swatch, rect);
}

void CQAGraphLegend::PrintItem(CDC* pDC, int index, CRect& rect)
{
    const LEGEND_ITEM_DATA* pItem = ItemAt(index);
    if (!m_pPlane || !pItem)
        return;
    const int h = rect.Height();
    const CRect swatch(rect.left + 2, rect.top + 2, rect.left + h - 4, rect.top + h - 4);
    const CRect text(swatch.right + 2, rect.top, rect.right, rect.bottom);
    DrawLine(pDC, pItem->pos, swatch, text);
}

LOGFONT CQAGraphLegend::GetLogFont() const { return m_pLabel->GetLogicalFont(); }

void CQAGraphLegend::SetLogFont(const LOGFONT& font)
{
    m_pLabel->SetLogicalFont(font);
    m_pLabelMap = std::make_unique<FLabelMap>(*m_pLabel);
}

void CQAGraphLegend::UpdateLabelMap()
{
    if (m_pLabelMap)
        m_pLabelMap->UpdateAll();
}

void CQAGraphLegend::SetLabelField(const FLabel* pBubbleLabel)
{
    MakeDefaultLabel();
    for (int i = 0; pBubbleLabel && i < pBubbleLabel->GetNumItems(); ++i) {
        FTextItemDefinition item;
        pBubbleLabel->GetItemDefinition(i, item);
        if (item.m_type == FTextItemDefinition::ITEM_VALUE) {
            m_pLabel->AddValue(item.m_field, 0);
            break;
        }
        if (item.m_type == FTextItemDefinition::ITEM_STRING)
            m_pLabel->AddString(item.m_text, 0);
    }
    m_pLabel->AddReturn(1, 0);
    m_pLabelMap = std::make_unique<FLabelMap>(*m_pLabel);
}
