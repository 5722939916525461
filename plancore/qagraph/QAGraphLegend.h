// CQAGraphLegend: the comparative analysis graph's legend, an owner-drawn list box beside the
// graph with one line per cell of the graph's plane: a swatch in the bubble's colour and the
// leading part of the bubble label. Selecting a line or double-clicking it tells the graph
// (control 144, LBN_SELCHANGE and LBN_DBLCLK).
#pragma once

#include "afxwin.h"

#include <memory>

class CPlane;
class CQAGraph;
class FLabel;
class FLabelMap;

// One legend line: the position of its cell in the plane.
struct LEGEND_ITEM_DATA {
    POSITION pos = nullptr;
};

class CQAGraphLegend : public CListBox {
public:
    static constexpr UINT kControlId = 144;

    CQAGraphLegend(const CPlane* pPlane = nullptr, CQAGraph* pGraph = nullptr);
    ~CQAGraphLegend() override;

    // Appends a line with the record (the legend owns it) as its item data.
    void AddLegendItem(LEGEND_ITEM_DATA* pItem);
    // Removes every line and frees its record.
    void RemoveAllItems();
    // The record of a line; null for none.
    const LEGEND_ITEM_DATA* ItemAt(int index) const;
    void SetPlane(const CPlane* pPlane) { m_pPlane = pPlane; }

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PrintItem(CDC* pDC, int index, CRect& rect);

    LOGFONT GetLogFont() const;
    void SetLogFont(const LOGFONT& font);
    void UpdateLabelMap();
    const FLabel* GetLabel() const { return m_pLabel.get(); }
    // The label becomes the bubble label's items up to and including its first field value.
    void SetLabelField(const FLabel* pBubbleLabel);

private:
    void MakeDefaultLabel();
    // The swatch and the label of one cell into the rectangles.
    void DrawLine(CDC* pDC, POSITION pos, const CRect& swatch, const CRect& text);

    const CPlane* m_pPlane;
    CQAGraph* m_pGraph;
    std::unique_ptr<FLabel> m_pLabel;
    std::unique_ptr<FLabelMap> m_pLabelMap;
    CPtrList m_records;  // LEGEND_ITEM_DATA*, owned
};
