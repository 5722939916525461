// CPlane: the ordered cells that one view shows at one level for one kind of data. A plane
// does not own its cells (Clear(1) excepted); it sorts them by one field or by sort columns,
// comparing display texts through text maps that callers set.
#pragma once

#include "HierarchyLevel.h"
#include "PlaneType.h"

#include "SortObList.h"

#include "afxtempl.h"

#include <vector>

class CCubeCell;
class CDV;
class CMapField;
class CSectionContext;
class CSortCols;
class PObject;

class CPlane : public CSortObList {
public:
    using CTextMap = CMap<long, long, CString, CString>;
    using CFieldTextMaps = CMap<long, long, CTextMap*, CTextMap*>;

    CPlane();
    explicit CPlane(HL_TYPE level);
    // Frees the plane's arrays, not the cells.
    ~CPlane() override;

    virtual PLANE_TYPE GetPlaneType() const { return PLANE_NONE; }
    virtual DWORD GetBaseEntity() const { return 0; }
    HL_TYPE HierarchyLevel() const { return m_level; }
    // The display name of a plane type; empty for the types without one.
    static CString GetPlaneName(PLANE_TYPE type);

    // Cells.
    void AddCell(CCubeCell* pCell);
    // The first occurrence only; nothing when absent.
    void RemoveCell(CCubeCell* pCell);
    CCubeCell* RemoveHeadCell();
    // 0 empties the list; 1 also breaks the links of the cells of the plane's own type and
    // deletes them.
    void Clear(int deleteCells);
    // The cell at the position takes over the other cell's values.
    void ModifyCell(POSITION pos, const CCubeCell* pOther);

    // Walking; GetNext with a null position raises the invalid-argument exception.
    CObject*& GetNext(POSITION& pos);
    CCubeCell* GetNext(POSITION& pos) const;
    CCubeCell* GetCell(POSITION pos) const;
    int GetNumRows() const { return static_cast<int>(GetCount()); }

    // Per position; 0 or null for a null position.
    BOOL GetValue(POSITION pos, WORD appField, CDV* pValue, CSectionContext* pGrid = nullptr,
                  CSectionContext* pLayout = nullptr) const;
    PObject* GetPObject(POSITION pos) const;
    BOOL HasField(POSITION pos, WORD appField) const;
    const CMapField* GetMapField(POSITION pos, WORD appField) const;

    // The first (next) cell whose value of the field equals the value, with its 1-based row.
    BOOL FindFirst(POSITION& pos, WORD& row, WORD appField, CDV* pValue) const;
    BOOL FindNext(POSITION& pos, WORD& row, WORD appField, CDV* pValue) const;

    // Text maps by id used instead of the values while sorting; kept, not owned.
    void SetSortMap(CTextMap* pMap) { m_pSortMap = pMap; }
    void SetMultiSortMap(CFieldTextMaps* pMaps) { m_pMultiSortMap = pMaps; }
    // Direction 0 ascending with cells lacking the value first, otherwise descending with
    // them last. 0 when the plane is empty or no cell has the field.
    int Sort(WORD appField, SORT_TYPE type);
    // Sorts by the columns that some cell has, in column order; 0 for no columns.
    int MultiKeySort(CSortCols& cols);

protected:
    void SetLevel(HL_TYPE level) { m_level = level; }
    int CompareNodes(SORT_TYPE type, CObList::CNode* first, CObList::CNode* second, void* context) override;
    // lookup: the field shows the text of a lookup table.
    int MultiCompareHelper(const CCubeCell* a, const CCubeCell* b, WORD appField, SORT_TYPE type, bool lookup) const;
    int CompareMultiNodes(int i, int j) const;
    void QuickSort(int lo, int hi);
    void Swap(int i, int j);

private:
    struct SortKey {
        WORD fieldId;
        SORT_TYPE type;
        bool lookup;  // the field shows the text of a lookup table
    };
    // Whether the field shows the text of a lookup table; asked once per sort key.
    static bool HasLookup(WORD fieldId);
    // The active view's contexts, which the values of cells below sections depend on: looked
    // up once when a sort starts, not for every comparison.
    void TakeSortContext();
    // The value of a sort field on a cell, as the sorts compare it; the lookup text when
    // lookup is set.
    BOOL SortValue(const CCubeCell* pCell, WORD fieldId, bool lookup, CDV& value) const;
    static CString MappedText(const CTextMap& map, const CDV& value);

    HL_TYPE m_level = HL_NONE;
    CTextMap* m_pSortMap = nullptr;
    CFieldTextMaps* m_pMultiSortMap = nullptr;
    std::vector<SortKey> m_sortKeys;
    bool m_sortLookup = false;  // of the one field of Sort
    CSectionContext* m_pSortGrid = nullptr;
    CSectionContext* m_pSortLayout = nullptr;
    std::vector<CCubeCell*> m_sortWork;
};
