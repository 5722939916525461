// CCube: everything a cube document has loaded for one hierarchy level: the rows read from the
// database (one master data list per entity), the cells built over them (one master cell list
// per entity) and the plane views that hand sorted planes of those cells to the document's
// views. A cube reaches the cubes of the other levels of its document through its cube list.
#pragma once

#include "Relative.h"

#include "HierarchyLevel.h"
#include "Dimension.h"
#include "KeySearch.h"
#include "PlaneType.h"
#include "SortObList.h"

#include "Hierarchy.h"
#include "MapDWord.h"

#include "afxtempl.h"

#include <utility>
#include <vector>

class CCellCursor;
class CCubeCell;
class CData;
class DlgLoad;
class CDumpContext;
class CFilterExp;
class CLorvantiDb;
class CPlane;
class CPlaneSel;
class CPlaneView;
class CSortCols;
class CStoredCellList;
class CStoredDataList;
class CSubcubeBoundary;
class CViewCfg;

// The plan engine's multi-level history loads; the plane type has no name of its own.
constexpr PLANE_TYPE PLANE_MULTI_HISTORY = static_cast<PLANE_TYPE>(18);

// The entities of one level met in a view configuration.
struct CLevelEntities {
    HL_TYPE level = HL_NONE;
    CMapDWordToPtr entities;  // each single entity bit maps to itself
    DWORD mask = 0;           // the OR of the entity bits met
};

// What one load's cursor reads: the level sets of the configuration's fields, the master
// lists of the cubes taking part, and those cubes' levels in the order added. Made on the
// caller's stack for one load; it frees the level sets.
struct CCursorDef {
    CCursorDef() = default;
    ~CCursorDef();
    CCursorDef(const CCursorDef&) = delete;
    CCursorDef& operator=(const CCursorDef&) = delete;

    CMapDWordToPtr levelSets;  // level -> CLevelEntities*, owned
    CMapDWordToPtr dataLists;  // entity -> CStoredDataList*, borrowed
    CMapDWordToPtr cellLists;  // entity -> CStoredCellList*, borrowed
    CWordArray levels;         // HL_TYPE values
};

// How MergePlanes pairs the cells of two sorted planes.
struct MergeStruct {
    int nKeys = 0;               // at most 8
    const int* pKeys = nullptr;  // application field numbers (low 16 bits used)
    CObList* pNewRows = nullptr; // receives the blank rows made; a new list when null
};

class CCube : public CRelative {
    DECLARE_DYNAMIC(CCube)
public:
    CCube();
    CCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name);
    // Frees the master data lists with their rows, the master cell lists with their cells and
    // the plane views; the other cubes are not freed.
    ~CCube() override;
    CCube(const CCube&) = delete;
    CCube& operator=(const CCube&) = delete;

    // The diagnostics text of the cube and its lists and views.
    void Dump(CDumpContext& dc) const override;

    virtual HIERARCHY_TYPE GetDefaultHierarchyType() const { return HT_LOCATION; }
    // A new plane of the class that serves the type (a plain plane for the others), or null;
    // the caller owns it.
    virtual CPlane* CreatePlane(PLANE_TYPE type) const;

    // Wiring.
    // Takes every (level, cube) pair of the document's map, this cube included.
    void SetCubeList(const CMapDWordToOb& cubes);
    CCube* GetCubeOfLevel(HL_TYPE level) const;
    void SetLocationID(long id) { m_lLocationId = id; }
    long GetLocationID() const { return m_lLocationId; }
    HL_TYPE GetLevel() const { return m_level; }
    const CString& GetName() const { return m_strName; }
    CLorvantiDb* GetDb() const { return m_pDb; }
    // The planogram whose fixtures and products the cube loads (levels above 7): its roll
    // location, written by the document on the way down to them.
    const CString& GetRollLoc() const { return m_strRollLoc; }
    void SetRollLoc(const CString& key) { m_strRollLoc = key; }

    // Master lists.
    void AddEntity(DWORD entity);
    void CreateMasterDataList(DWORD entity);
    void CreateMasterCellList(DWORD entity);
    CStoredDataList* GetMasterDataList(DWORD entity) const;
    CStoredCellList* GetMasterCellList(DWORD entity) const;
    // Entity bit to CStoredCellList*.
    const CMapDWordToPtr& GetCellLists() const { return m_cellLists; }

    // The row stored under the row's key: an already stored row wins over the given one, which
    // is then not stored; null when the row is refused (no list, no key).
    CData* AddDataToMasterDataList(CStoredDataList* pList, CData* pData, int generateKeys);
    // The cell stored under the cell's primary key (level 70: under "0", a newer root replacing
    // the older): an already stored cell wins over the given one, which is then not stored.
    // With saveNew, a new cell of the primary entities 1, 4 or 0x800000 writes its rows at once;
    // when that write fails, the cell is taken off again and null returned, so the caller
    // still holds the cell and learns that it was not stored.
    CCubeCell* AddCellToMasterCellList(CStoredCellList* pList, CCubeCell* pCell, int saveNew);
    // Stores a row in the list of its entity, made when missing.
    CData* AddData(CData* pData);
    // A new blank row of the entity's definition; null without a list.
    CData* NewData(DWORD entity) const;

    CCubeCell* FindMasterCell(const CCubeCell* pCell, KEYSEARCH search) const;
    CCubeCell* FindMasterCell(DWORD entity, const CString& key, KEYSEARCH search) const;
    CData* FindMasterData(const CData* pData, KEYSEARCH search) const;
    CData* FindMasterData(DWORD entity, const CString& key, KEYSEARCH search) const;
    // Takes the cell off the list of its entities when it is the cell stored under its key;
    // the cell is not freed.
    void TakeCellOff(CCubeCell* pCell);
    // Takes the cell off its list and its primary row off the data list of its entity, and
    // breaks its links; both are freed with the cube. The cube's plane views must no longer
    // show it.
    void RetireCell(CCubeCell* pCell);
    // The cell's parent in the cube of the parent's level; null when there is none.
    CCubeCell* GetParentCell(const CCubeCell* pCell);
    // The master cell under a key (search 0 primary, 1 secondary): from memory, else read
    // from the database; null when it does not exist or the key is empty.
    const CCubeCell* LoadMasterCell(DWORD entity, const CString& key, KEYSEARCH search);
    // The master cell of the given cell's key, read with the fields of its rows; type 0 loads
    // it with the cell's own plane type.
    const CCubeCell* LoadMasterCell(const CCubeCell* pCell, KEYSEARCH search, PLANE_TYPE type);

    // Loading.
    // The plane of a whole level, loaded when no view of the question exists or the view
    // lacks fields of the configuration; null for type 0. Handed back with ReleasePlane.
    const CPlane* GetPlane(PLANE_TYPE type, const CViewCfg* pCfg, const CFilterExp* pFilter, HL_TYPE level,
                           int showWindow);
    // The plane of the children of the selected cells at the level; null without a
    // selection or type, or for an empty selection.
    const CPlane* GetChildPlaneOf(PLANE_TYPE type, const CPlaneSel* pSel, const CViewCfg* pCfg, const CFilterExp* pFilter,
                                  HL_TYPE level, int showWindow, int reload);
    // A plane of level-1 fact rows bounded by a plan subcube; null for type 0 or a failed
    // load (the view made stays in the cube unused).
    const CPlane* GetMultiLevelPlane(PLANE_TYPE type, const CViewCfg* pCfg, const CFilterExp* pFilter,
                                     const CSubcubeBoundary* pBoundary);
    // Reads the fact rows of a multi-level view: restricted to the subcube's three ranges for
    // type 18 or when the boundary asks for it, then by the filter. No progress window.
    int LoadMultiPlaneCells(CPlaneView* pView, const CViewCfg* pCfg, const CFilterExp* pFilter,
                            const CSubcubeBoundary* pBoundary);
    // Reads the rows of the view's question into the master lists; 1 loaded.
    int LoadPlaneCells(CPlaneView* pView, const CPlaneSel* pSel, const CViewCfg* pCfg, const CFilterExp* pFilter,
                       HL_TYPE level, int showWindow);
    // Reads every record of the open-able cursor into rows and cells of the definition's
    // lists, linking and parenting them; deadlocks and time-outs are retried. 1 success, 0
    // failure or Stop (what was registered stays).
    int LoadCellsUsingCursor(PLANE_TYPE type, CCursorDef& def, CCellCursor* pCursor);
    // For the market history and plan planes: the cells of the type go straight into the
    // plane in cursor order; one attempt. 0 for any other type.
    int LoadSortedCells(PLANE_TYPE type, CCursorDef& def, CCellCursor* pCursor, CPlane* pPlane);
    // Reads the direct children of the cell into this cube (the cube of their level); 1 read.
    int LoadImmediateChildren(const CCubeCell* pCell);
    // 1 when the cell has at least one direct child row in the database.
    int HasImmediateChildren(const CCubeCell* pCell);
    // The number of direct child rows of a location or product cell; 0 on an error.
    long CountDirectChildrenOf(const CCubeCell* pCell, const CViewCfg* pCfg);
    // Appends the children of every parent in the dimension, loading them when needed.
    void GetChildList(const CList<const CCubeCell*, const CCubeCell*>& parents,
                      CList<const CCubeCell*, const CCubeCell*>& children, Dimension dimension);
    // Pairs the cells of two planes sorted on the merge's keys into merged cells of the
    // result plane; a side without a partner gets a blank one. 1 merged.
    int MergePlanes(CPlane* pResult, const CPlane* pLeft, const CPlane* pRight, MergeStruct merge);

    // Conditions of a load.
    // The selection, the filter's location and category expressions and the cube's location.
    int AddFilterToCursor(CCellCursor* pCursor, PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter,
                          HL_TYPE level, int allChildren);
    // One dimension's range of the subcube on a multi-level cursor: its first level and member,
    // OR, for each level below down to the last, the ids of the children found there.
    void SetFilter(CCellCursor* pCursor, PLANE_TYPE type, Dimension dimension, const CSubcubeBoundary* pBoundary);
    // The cell's primary (0) or secondary (1) key values.
    int AddFilterToCursor(CCellCursor* pCursor, const CCubeCell* pCell, KEYSEARCH search);
    // The key fields of the entity's rows at the level, from a key text ("|" between fields).
    int AddFilterToCursor(CCellCursor* pCursor, HL_TYPE level, DWORD entity, const CString& key, KEYSEARCH search);

    // The level sets of the configuration and the master lists of the definition's levels.
    void BuildCursorDef(CCursorDef& def, const CViewCfg* pCfg) const;
    // A new cursor over the definition (count-only when asked); null without a database.
    // Freed with DestroyCursor.
    CCellCursor* BuildCursor(CCursorDef& def, const CViewCfg* pCfg, int countOnly) const;
    static void DestroyCursor(CCellCursor* pCursor);
    // 1 when the cursor returns a row; a database error is shown and gives 0.
    int CursorHasRows(CCellCursor* pCursor);

    // Filling views from the master lists.
    void PopulatePlane(PLANE_TYPE type, CPlaneView* pView);
    void PopulateChildPlane(PLANE_TYPE type, CPlaneView* pView, const CPlaneSel* pSel, HL_TYPE level);
    // The descendants of the parent at the level that the view's type takes, in child order,
    // appended to the cells (the view joins them in one batch).
    static void AddChildCells(const CPlaneView& view, const CCubeCell* pParent, HL_TYPE level,
                              std::vector<CCubeCell*>& cells);

    // The load progress window, shared by nested loads; nothing in silent mode.
    static void ShowLoadingWindow();
    static void HideLoadingWindow();
    // The progress window while a load shows it; null otherwise.
    static DlgLoad* GetLoadingWindow();
    // A new cell of the factory's class for the cube's level; the caller owns it.
    CCubeCell* CreateNewCell(DWORD entity, PLANE_TYPE type) const;
    // A new cell for the configuration's fields of this cube's level: of the plane type of
    // their entities, with a new blank row of every master data list of the cube registered
    // for the level whose entity the cell uses. Null when the configuration has no field of
    // the level, no cube serves the level or no cell class the plane. The caller owns the
    // cell and its rows (a cell that is not a copy does not free its rows).
    CCubeCell* CreateNewCell(const CViewCfg* pCfg) const;

    // Editing, called for requests, undo and redo.
    // Registers the cell in the cube of its level and, when it was new, places it under the
    // parent and into the views. Returns the registered cell, or null.
    CCubeCell* AddCell(CCubeCell* pCell, CCubeCell* pParent);
    CCubeCell* AddCell(CCubeCell* pCell);
    void DeleteCell(CCubeCell* pCell);
    void CascadeDeleteCell(CCubeCell* pCell);
    void UnDeleteCell(CCubeCell* pCell);
    void CascadeUnDeleteCell(CCubeCell* pCell);
    void ModifyCell(CCubeCell* pCell, const CCubeCell* pNewValues, CCubeCell* pNewParent);
    void ModifyCell(CPlane* pPlane, POSITION pos, const CCubeCell* pNewValues, CCubeCell* pNewParent);
    void UpdateForeignLinks(CCubeCell* pCell);
    void UpdateLinksToExistingCells(CCubeCell* pCell);

    // Views of the cube.
    CPlaneView* CreatePlaneView(PLANE_TYPE type, const CPlaneSel* pSel, const CViewCfg* pCfg, const CFilterExp* pFilter,
                                HL_TYPE level);
    CPlaneView* GetPlaneView(PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter, HL_TYPE level) const;
    CPlane* GetRWPlane(const CPlane* pPlane) const;
    BOOL HasView(const CPlane* pPlane) const { return GetRWPlane(pPlane) != nullptr; }
    // Ends one borrowing of the plane's views; with destroy, a view no longer in use is freed.
    void ReleasePlaneView(const CPlane* pPlane, int destroy);
    void ReleasePlane(const CPlane* pPlane) { ReleasePlaneView(pPlane, 0); }
    // Frees every plane view, and with the market history and plan views the cells only
    // their planes hold. The document frees the views of all its cubes before any cube.
    void FreePlaneViews();
    void PlaneSort(const CPlane* pPlane, WORD field, SORT_TYPE type);
    void PlaneMultiKeySort(const CPlane* pPlane, CSortCols& cols);
    void AddToViews(const CCubeCell* pCell);
    void RemoveFromViews(const CCubeCell* pCell);
    void AddToChildViews(const CCubeCell* pCell);
    void RemoveFromChildViews(const CCubeCell* pCell);
    BOOL IsInOtherPlaneViews(const CCubeCell* pCell) const;
    void RemovePlaneRecords(PLANE_TYPE type, DWORD entity, HL_TYPE level);

    // Entities and fields.
    DWORD GetEntities(const CViewCfg* pCfg) const;
    // Level to a new CLevelEntities (owned by the caller) for every field of the configuration.
    void GetEntities(const CViewCfg* pCfg, CMapDWordToPtr& levels) const;
    PLANE_TYPE PlaneType(const CViewCfg* pCfg) const;
    static void PossiblePlaneTypes(DWORD entities, CWordArray& types);
    // Definition entity to CStoredDataList* for every list sharing a bit with the entities.
    void GetMasterDataForEntities(DWORD entities, CMapDWordToPtr& lists) const;
    void AddDefaultFields(CViewCfg& cfg) const;
    void AddDefaultFields(HL_TYPE level, PLANE_TYPE type, CViewCfg& cfg) const;
    void AddPlanFields(CViewCfg& cfg) const;
    void CleanNonPlanFields(CViewCfg* pCfg, const CCubeCell* pCell) const;

    // Before a save, with the preference SAVE_PROMPT on: the planogram of every changed cell
    // (field 1 at the section level, 7, field 10 otherwise) not yet checked in this save by
    // the global document is noted there and asked of the application; the first approved
    // one is reported in an information box and gives 1. 0 when none is approved.
    int CheckAssignApprove(HL_TYPE level);

    // Writes the rows of the master data lists by their states, in one bulk call per entity
    // and kind (kinds: 1 insert new rows, 2 update changed ones, 4 delete deleted ones), after
    // recalculating the stored calculated fields; the cells of rows written become unchanged.
    // Inside the connection's transaction the cells keep their states until EndSave says the
    // transaction was committed. 1 when every bulk write succeeded.
    int Save(int kinds);
    static constexpr int kSaveInsert = 1, kSaveUpdate = 2, kSaveDelete = 4;  // Save's kinds
    // After a save inside a transaction: on commit the cells of the rows written become
    // unchanged; on rollback they keep their states for the next save.
    void EndSave(BOOL committed);

    // Writes the VRML scene "<name> 0.wrl" of the cells of entity 2; nothing without master
    // cell lists.
    void DumpGeometry() const;

protected:
    HL_TYPE m_level = HL_NONE;
    CString m_strName;
    CLorvantiDb* m_pDb = nullptr;  // not owned
    long m_lLocationId = 0;
    CMapDWordToPtr m_dataLists;    // entity -> CStoredDataList*, owned
    CMapDWordToPtr m_cellLists;    // entity -> CStoredCellList*, owned
    // Cells a reload took off their list: views and callers may still hold them until the cube
    // goes, so they are freed with it. Owned.
    CPtrList m_retiredCells;
    CPtrList m_retiredRows;        // CData* the retired cells read, owned
    CMapDWordToPtr m_planeViews;   // plane type -> CPtrList of CPlaneView*, owned
    CMapDWordToOb m_cubeList;      // level -> CCube*, not owned
    CString m_strRollLoc;
    CDWordArray m_savedStates;  // (cell state, entity) pairs written in the open transaction
    // Cells deleted under the re-parent rule -> the children the delete moved up, kept for the
    // undelete to take back; compared, never followed, as a child may have gone since.
    std::vector<std::pair<const CCubeCell*, std::vector<const CRelative*>>> m_movedChildren;

private:
    // The field of the level's rows (or of the rows joining them to it) naming the ancestor
    // level; 0 when none.
    WORD ChildFieldNaming(HL_TYPE ancestorLevel, HL_TYPE childLevel) const;
    WORD RowFieldNaming(HL_TYPE rowLevel, HL_TYPE namedLevel) const;
    void AddSelectionConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level) const;
    void AddCategoryConditions(CCellCursor* pCursor, const CFilterExp& filter) const;
    void AddCategoryLinkConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level) const;
    void AddSubAssortmentMerchConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level, int marketType) const;
    void AddDirectChildrenConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level, int allChildren) const;
    // Builds, links and registers the cells of the cursor's current record.
    void LoadRecord(CCursorDef& def, CCellCursor* pCursor, CMapDWordToPtr& scratch, CPlane* pSortedPlane,
                    PLANE_TYPE sortedType);
    bool AncestorsHoldChildren(const CPlaneSel& sel, const CViewCfg* pCfg, const CFilterExp* pFilter,
                               HL_TYPE level) const;
    // Tells the progress window what the load of the type reads.
    static void ShowWhatLoads(PLANE_TYPE type, const CPlaneSel* pSel, const CCubeCell* pLoc, HL_TYPE level);
    int LoadDefinedPlane(CPlaneView* pView, CCursorDef& def, CViewCfg& cfg, const CPlaneSel* pSel,
                         const CFilterExp& filter, PLANE_TYPE type, HL_TYPE ch, HL_TYPE locLevel);
    // The fields that reading the children of the cell needs; false when its type has none.
    bool ChildrenConfiguration(const CCubeCell* pCell, CViewCfg& cfg) const;
    static void AddChildOfLevel(const CPlaneView& view, CCubeCell* pChild, std::vector<CCubeCell*>& cells);
    int MergeCells(CPlane* pPlane, const CCubeCell* pFirst, const CCubeCell* pSecond) const;
    CCubeCell* PartnerCell(const CPlane* pPartnerPlane, const CCubeCell* pCell, const MergeStruct& merge,
                           DWORD ownEntity, DWORD partnerEntity, int registerRow, CObList& newRows);

    CPtrList* ViewList(PLANE_TYPE type) const;
    void AddToViewList(const CCubeCell* pCell, int childViews);
    void RemoveFromViewList(const CCubeCell* pCell, int childViews);
    int DeleteRule(const CCubeCell* pCell) const;
    // Every cell of the entity's master cells in that state becomes unchanged.
    void ClearCubeCellState(int state, DWORD entity);
    CCubeCell* MasterOfCell(const CCubeCell* pCell, CCube*& pCube) const;
    void MoveChildrenUp(CCubeCell* pMaster);
    void TakeBackMovedChildren(CCubeCell* pMaster);
    std::vector<const CRelative*> ForgetMovedChildren(const CCubeCell* pMaster);
    void UnDeleteMaster(CCubeCell* pCell, int cascade);
    void FreeViews(PLANE_TYPE type);
};
