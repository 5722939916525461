// CProductList: a scrolling window onto a query result that is never loaded into cubes. It
// selects one level's fields of a view configuration under a filter and a sort through one
// cell cursor it owns, counts the rows first (asking whether to fetch beyond the display
// maximum), and presents one row at a time through a small set of cells that it builds once
// and refills on every move.
#pragma once

#include "ViewCfg.h"

#include "HierarchyLevel.h"
#include "PlaneType.h"

#include "afx.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CCellCursor;
class CCubeCell;
class CData;
class CDataDef;
class CDV;
class CFilterExp;
class CLorvantiDb;
class CMapField;
class CPtrList;

class CProductList : public CObject {
public:
    // With a database, a new cursor on it.
    explicit CProductList(CLorvantiDb* pDb);
    ~CProductList() override;

    // The level shown (products after construction); it applies to definitions made later.
    void SetLevel(HL_TYPE level) { m_nLevel = level; }
    PLANE_TYPE GetPlaneType() const;
    // The fields the list selects: those of the configuration and the keys its plane needs.
    void SetConfig(CViewCfg& cfg, int useAggregate, int skipMerchKey);
    // Off (the default): a definition made for an entity and level holds every field of them,
    // so its rows can answer any of their fields. On: only the fields the configurations
    // name and the keys of their tables (primary and secondary), which is all a list
    // that shows a few columns of wide tables reads; it applies to definitions made later.
    void SetConfiguredFieldsOnly(int on) { m_bConfiguredFieldsOnly = on; }
    // Off (the default): Open counts the rows by a statement of its own first. On: when no
    // display maximum applies and the cursor scrolls, the rows the one statement fetched are
    // the count, which is all a lookup that reads the rows it finds needs.
    void SetCountFromRows(int on) { m_bCountFromRows = on; }
    // The filter's grouped SQL conditions (those of one field OR-ed, the fields AND-ed).
    void SetFilterExp(CFilterExp& filter);
    // The filter's stated conditions, each AND-ed, dates compared by whole days; its location
    // and category selections; its latest-version switch. Call SetConfig afterwards.
    void SetFilter(CFilterExp& filter);
    void SetSpecialMerchFilter(int on);
    void SortBy(WORD fieldId, int bAscending);
    void GroupBy(WORD fieldId);
    void AddInClause(WORD fieldId, CPtrList* pValues, int merchKey);
    void ClearSort();
    // The cursor's row limit and the display maximum.
    void SetMaxRows(DWORD rows);
    // Takes the cursor over, deleting the current one.
    void SetCursor(CCellCursor* pCursor);

    // Counts, asks about rows beyond the display maximum (string 23003), then opens the
    // statement. 0, with the error shown (0xCEE40001), when the database refuses it.
    BOOL Open();
    BOOL Requery();
    // Closes and deletes the cursor and the buffer; the list needs a new cursor (SetConfig,
    // SetFilter, SetFilterExp, SetSpecialMerchFilter or SetCursor) to open again.
    void Close();
    long GetRecordCount() const;

    // The moves; 1 when a row was reached and its values read into the cells.
    BOOL GoTop();
    BOOL GoBottom();
    BOOL GoNext();
    BOOL GoPrev();
    void SetAbsolutePosition(long row);

    CCubeCell* GetCurrentCell() const;
    // The row's cell of a primary entity (it reaches the other entities' rows); null when the
    // list reads none of that entity.
    CCubeCell* GetCellOfEntity(DWORD entity) const;
    BOOL GetValue(WORD fieldId, CDV* pValue) const;
    BOOL HasField(WORD fieldId) const;
    const CMapField* GetMapField(WORD fieldId) const;

protected:
    CDataDef* AddEntity(DWORD entity);
    CDataDef* AddEntityAtLevel(DWORD entity, HL_TYPE level);
    void ClearEntities();
    void CreateBuffer();
    void DeleteBuffer();
    void RetrieveCellData();

    void AddWhereForDateEqual(WORD fieldId, const CString& value);
    void AddWhereForDateNotEqual(WORD fieldId, const CString& value);
    void AddWhereForDateGreaterThan(WORD fieldId, const CString& value);
    void AddWhereForDateLessOrEqual(WORD fieldId, const CString& value);
    void AddWhereForDateBetween(WORD fieldId, const CString& value);
    void AddWhereForDateIn(WORD fieldId, const CString& value);

private:
    struct Buffer {
        CCubeCell* pCurrent = nullptr;
        std::vector<CCubeCell*> cells;  // owned
        std::vector<CData*> rows;       // owned
    };
    void EnsureCursor();
    // The buffer's cells and rows and the record; the definitions stay.
    void FreeBuffer();
    void DeleteDefinitions();
    bool IsOpen() const;
    // The list level's field that holds the id of a location cell of another level; 0 when none.
    WORD LevelIdField(HL_TYPE level) const;

    HL_TYPE m_nLevel = static_cast<HL_TYPE>(10);
    DWORD m_dwEntities = 0;
    CLorvantiDb* m_pDb;
    CViewCfg m_Config;
    CCellCursor* m_pCursor = nullptr;  // owned
    std::map<std::pair<DWORD, int>, CDataDef*> m_Definitions;  // (entity, level), owned
    Buffer* m_pBuffer = nullptr;       // owned
    long m_nMaxRows = 0;
    long m_nRecordCount = 0;
    int m_bConfiguredFieldsOnly = 0;
    int m_bCountFromRows = 0;
};
