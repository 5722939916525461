// CStore: one store of a clustering plan. It keeps copies of the cells its values come from on
// each clustering axis (the location cell of the axis's level, the market KPI row summed over
// the plan's scope and the keyed market rows), its group, position and slot on each axis, its
// colours, and draws itself as a bubble with its label. The axis store list owns it.
#pragma once

#include "DV.h"
#include "HierarchyLevel.h"

#include "afxcoll.h"
#include "afxwin.h"

class CAssortmentDoc;
class CCubeCell;
class CMapField;
class FLabel;

class CStore : public CObject {
    DECLARE_DYNAMIC(CStore)
public:
    // One entry of a store's keyed cells: the row's value of application field 202 and a
    // copy of its cell (owned).
    struct KeyedCell {
        long key = 0;
        CCubeCell* pCell = nullptr;
    };

    CStore(long storeId, CAssortmentDoc* pDoc);
    ~CStore() override;

    CStore(const CStore&) = delete;
    CStore& operator=(const CStore&) = delete;

    // Deletes each entry's cell and the entry; the list is empty afterwards.
    static void ClearKpiList(CPtrList* pList);
    // "X", "Y" or "S" (both): deletes the axis's location and market KPI cells and, when the
    // market KPI cell was there, empties its keyed cells. Any other text releases nothing.
    void ReleaseAxisCells(const CString& axis);
    // Both axes' market KPI cells, plain and keyed, go; the location cells stay.
    void ReleaseKpiCells();
    // Fill colour grey, text colour the plan colour of the store's cluster cell.
    void UpdateColor();

    // The store's value of a field at a level (see the .cpp); key 0 sums the keyed cells of
    // nonzero keys, another key reads only that entry. V stays null when nothing answers.
    void GetValue(const CMapField* pField, CDV& value, long key, HL_TYPE level);
    // The value of the field at the location above the store to which the location cell
    // points (levels 1 to 6); 0 when it cannot be read.
    int GetAncestorValue(const CCubeCell* pLocCell, WORD fieldId, CDV& value, const CMapField* pField, HL_TYPE axisLevel);
    // The store's cell that holds the field: location cells first, then the market KPI cell
    // of an axis at the store level; null.
    CCubeCell* GetCellForField(WORD fieldId) const;
    // The label's text for this store: the shown items, field values with a line break each,
    // and "X" last for an excluded store.
    CString LabelText() const;
    // The bubble inside the rectangle with its shaded rim and label.
    void Draw(CDC* pDC, CRect rect, int bUseHighlight);

    CCubeCell* m_pXLocCell = nullptr;  // owned
    CCubeCell* m_pXKpiCell = nullptr;  // owned
    CPtrList* m_pXKeyedCells;          // of KeyedCell; owned
    CCubeCell* m_pYLocCell = nullptr;
    CCubeCell* m_pYKpiCell = nullptr;
    CPtrList* m_pYKeyedCells;
    long m_StoreId;
    int m_Included = 1;
    int m_YSlot = 0;
    int m_XSlot = 0;
    int m_ClusterIndex = 0;
    int m_XGroup = 0;
    int m_YGroup = 0;
    CDV m_SortValue;
    int m_XComputedGroup = 0;
    int m_YComputedGroup = 0;
    int m_XPosition = 0;
    int m_YPosition = 0;
    COLORREF m_FillColor = 0xC0C0C0;
    COLORREF m_TextColor = 0;
    CBrush* m_pFillBrush = nullptr;  // made on the first draw and kept
    COLORREF m_HighlightFillColor = 0xC0C0C0;
    COLORREF m_HighlightTextColor = 0;
    CBrush* m_pHighlightBrush = nullptr;
    int m_Highlighted = 0;
    CAssortmentDoc* m_pDoc;  // not owned
    int m_BlackLabel = 0;
    FLabel* m_pLabel = nullptr;  // the drawing view's; borrowed

private:
    void ReadKeyed(CPtrList* pList, const CMapField* pField, CDV& value, long key) const;
};
