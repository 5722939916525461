// CCubeDoc: the abstract base of every planning document. It owns one cube per hierarchy level
// and forwards cell and row lookups to the cube of their level; the subclasses say which levels
// load first and supply the document's trees.
#pragma once

#include "HierarchyLevel.h"
#include "KeySearch.h"
#include "PlaneType.h"
#include "SortObList.h"

#include "Hierarchy.h"
#include "MapDWord.h"

#include "afxole.h"

class CCommandHistory;
class CCube;
class CCubeCell;
class CData;
class CDataTree;
class CFilterExp;
class CFldList;
struct CPogKeyContext;
class CPlaneSel;
class CLorvantiDb;
class CMapField;
class CPlane;
class CRequest;
class CSortCols;
class CStatusBar;
class CUnitCommandItem;
class CViewCfg;

// Adds to the filter one condition on the merchandise member (application field 35, at the
// level of the filter's first location expression) for every child of the cell that has a
// member id (application field 200) at the level, then does the same for each further level
// of the product hierarchy. Nothing without location expressions, when the cell has no
// children, or when the level is above the cell's.
void GetCategoryExpressionsAt(HL_TYPE level, const CCubeCell* pCell, CFilterExp* pFilter);

class CCubeDoc : public COleLinkingDoc {
    DECLARE_DYNAMIC(CCubeDoc)
public:
    // Destroys the cubes.
    ~CCubeDoc() override;

    virtual const CDataTree* GetDirectoryTree() const = 0;
    virtual const CDataTree* GetCategoryTree() const = 0;
    // The levels of a hierarchy that load first and its bounds; 0 for any other hierarchy.
    virtual HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const = 0;
    virtual HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const = 0;
    virtual HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const = 0;
    virtual HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const = 0;
    // A new cube of the class that serves the level; null for a level no cube serves.
    virtual CCube* CreateCube(CLorvantiDb* pDb, HL_TYPE level, CString& name);

    // Keeps the connection (not owned) and connects it.
    void SetDb(CLorvantiDb* pDb);
    CLorvantiDb* GetDb() const { return m_pDb; }
    // One cube per level of the location, product and time hierarchies, and the merchandise
    // root; each cube knows all the others.
    void CreateCubes();
    CCube* GetCube(HL_TYPE level) const;

    // Loads the start planes of the location, product and time hierarchies down to their
    // auto-load bottoms and the merchandise root over the top product plane; nothing when
    // the location hierarchy has no auto-load top.
    void Load(int showProgress);
    // The plane of the configuration's plane type (or the one its fields give) from the cube
    // that serves it; with refresh, assortment planes are read again. Null for types the
    // document does not serve.
    const CPlane* GetPlane(CViewCfg* pCfg, CFilterExp* pFilter, HL_TYPE level, int refresh, int load);
    // The plane of the children at the level of the selected cells, loaded through the levels
    // between; on the way to a live planogram's fixtures the planogram version is chosen (the
    // dialog, or the silent selection). With a grid view, its planogram key leads. Null when
    // the choice is cancelled.
    const CPlane* GetChildPlane(CPlaneSel* pSel, CViewCfg* pCfg, CFilterExp* pFilter, HL_TYPE childLevel, int allChildren,
                                CPogKeyContext* pGrid);
    // GetChildPlane with the all-children option off for its duration.
    const CPlane* GetImmediateChildPlane(CPlaneSel* pSel, CViewCfg* pCfg, CFilterExp* pFilter, HL_TYPE level,
                                         int allChildren);

    // Reads the cell's immediate children from the cube of the next level of the hierarchy
    // (with all, for locations, the levels after it too, down to sections for cells above
    // them), then marks them loaded.
    void LoadImmediateChildren(const CCubeCell* pCell, HIERARCHY_TYPE hierarchy, bool all);
    // 1 when a cube of the levels below the cell holds a child row of it.
    int HasImmediateChildren(const CCubeCell* pCell, HIERARCHY_TYPE hierarchy);

    // Ends the auto-planogramming component's connection; 1 when there was none or it ended.
    virtual int FreeDataAPI();
    // The component's report on the current document: 0 done (the physical-placement option
    // comes back); any other number asks whether to go on, and No ends the connection.
    void DocDescAPIClientDone(long error);

    // Approves (unless type 1), applies and announces the request, then empties it. 0 when it
    // was refused (emptied) or could not be applied (kept).
    int RequestApply(CRequest& request);
    // The same, and the unit records copies of the applied items for undo; a refused request
    // takes the unit out of its command and destroys it.
    int RequestApply(CRequest& request, CUnitCommandItem* pUnit);
    // Set when the document holds work to save that no change marks (a new planogram).
    void SetPending(int bPending) { m_bPending = bPending; }
    CCommandHistory* GetHistory() const { return m_pHistory; }

    // Indexes the model planograms that need it (preference AUTO_INDEXING_ENABLED) and, when
    // the document is modified, saves its cubes; success clears the modified flag and the
    // history. 0 when nothing was saved or a write failed (then nothing of it stays).
    virtual int Save(int unused);
    // Before closing a modified document: Yes saves, No closes without saving, Cancel stops.
    BOOL SaveModified() override;
    // Takes a saved cell and every cell below it out of the document, for a run that works
    // through many planograms one at a time: their cells and rows leave the cubes' lists (they
    // are freed with the cubes, and read again when asked for), and the cubes' plane views
    // are freed, so none may be lent. 0, with nothing taken out, when one of them has changes
    // not saved.
    int RetireSaved(const CCubeCell* pCell);

    // Planes lent to views: returned through the cube of their level (null is ignored), and
    // sorted there; the same plane comes back. A market financials plane the document merged
    // is its own: freed on release (its cells stay in their cube) and sorted in place.
    void ReleasePlane(const CPlane* pPlane);
    const CPlane* PlaneSort(const CPlane* pPlane, WORD field, SORT_TYPE type);
    const CPlane* PlaneMultiKeySort(const CPlane* pPlane, CSortCols& cols);

    // The master cell of the given cell's key (load: read when not in memory); null when none.
    const CCubeCell* GetCell(const CCubeCell* pCell, int load);
    // The master cell of an entity at a level under a primary key text; null when none.
    const CCubeCell* GetCell(HL_TYPE level, DWORD entity, const CString& key, int load);
    CCubeCell* AddCell(const CCubeCell* pCell);
    CData* AddData(CData* pData);
    // A new cell of the factory's class for the level; the caller owns it.
    CCubeCell* CreateNewCell(HL_TYPE level, DWORD entity, PLANE_TYPE type);
    const CCubeCell* GetParentCell(CCubeCell* pCell);
    // The schema map's field of the id; null when unknown.
    const CMapField* GetMapField(WORD fieldId) const;
    // Saves the schema map of the document's connection (the calculations set since it was
    // read) where it is kept; FALSE when it could not be saved.
    BOOL SaveMapFile();

    void SetStatusBar(CStatusBar* pStatusBar) { m_pStatusBar = pStatusBar; }
    long GetPogMasterId() const { return m_lPogMasterId; }
    void SetPogMasterId(long id) { m_lPogMasterId = id; }
    // The planograms already checked for approval during one save.
    bool PreviouslyChecked(long planogramId) const;
    void AddCheckedPOG(long planogramId);
    void ClearCheckedPOGs() { m_checkedPogs.RemoveAll(); }
    const CString& GetCurrentPogKey() const { return m_strCurrentPogKey; }
    void SetCurrentPogKey(const CString& key) { m_strCurrentPogKey = key; }
    // New field lists of the database, sorted by name, which the caller frees with
    // DeleteFieldList; null without a connection. The level's fields whose entity shares a bit
    // with the entities; the level's fields as the flag says (CFldList::withoutHidden, ...);
    // the fields of two levels, the first level's first, as the flag says.
    CFldList* FieldList(HL_TYPE level, DWORD entities) const;
    CFldList* FieldList(HL_TYPE level, int flag) const;
    CFldList* FieldList(HL_TYPE level, HL_TYPE secondLevel, int flag) const;
    // Frees a list FieldList made; null is ignored.
    static void DeleteFieldList(CFldList* pList);

    // " Number of Cubes: " and the count, then the database's dump and every cube's.
    void Dump(CDumpContext& dc) const override;

protected:
    CCubeDoc();

    // Asked before a change request is applied: 1 applies it, 0 refuses it (a refusal has
    // shown its reason). The base approves every request.
    virtual int ApproveRequest(CRequest& request);
    // Applies the request to memory.
    virtual int ProcessRequest(CRequest& request);
    // Called after a request was applied, for the document to mark itself and update its
    // views with the request. The base does nothing.
    virtual void NotifyChanges(CRequest& request);

    // Frees the cubes and the root row.
    void DestroyCubes();
    void SetLevels(HIERARCHY_TYPE type);
    // The hierarchy of a type; null for any other type. The caller deletes it.
    static CHierarchy* NewHierarchy(HIERARCHY_TYPE type);

    // A new cell of the level's cube for the configuration (CCube::CreateNewCell); with a
    // model, the cell takes over the model's values and has no parent. Null when the level
    // has no cube or the cube makes no cell; the caller owns the cell and its rows.
    CCubeCell* CreateNewCell(HL_TYPE level, CViewCfg* pCfg, const CCubeCell* pModel);

    const CCubeCell* LookupCell(const CCubeCell* pCell, KEYSEARCH search) const;
    // The cube of the cell's level adds it under the parent, or answers the cell it has.
    CCubeCell* AddCell(const CCubeCell* pCell, const CCubeCell* pParent);
    const CCubeCell* LookupCell(HL_TYPE level, DWORD entity, const CString& key, KEYSEARCH search) const;
    const CCubeCell* LoadCell(const CCubeCell* pCell, KEYSEARCH search, PLANE_TYPE type);
    const CCubeCell* LoadCell(HL_TYPE level, DWORD entity, const CString& key, KEYSEARCH search);
    const CData* LookupData(CData* pData, KEYSEARCH search) const;
    // Used by the request items.
    void DeleteCell(const CCubeCell* pCell);
    void UnDeleteCell(const CCubeCell* pCell);
    int ApplyToMemory(CRequest& request);
    int ApplyToDatabase(CRequest& request);
    // The cubes in hierarchy order in one transaction: locations inserted and updated top
    // down, then their deletes bottom up, then the product and the time levels the same way.
    // Progress goes to the status bar, start and elapsed time to the SQL trace.
    int SaveCubes();

    friend class CAddCell;
    friend class CUnitCommandItem;
    friend class CDelReqItem;
    friend class CRestoreReqItem;

    int m_bPending = 0;
    CCommandHistory* m_pHistory = nullptr;  // owned
    CLorvantiDb* m_pDb = nullptr;  // not owned
    CMapDWordToOb m_cubes;         // level -> CCube*, owned
    HL_TYPE m_autoLoadTop = HL_NONE;
    HL_TYPE m_autoLoadBottom = HL_NONE;
    HL_TYPE m_highestLevel = HL_NONE;
    HL_TYPE m_lowestLevel = HL_NONE;
    CData* m_pRootData = nullptr;  // owned with its definition
    CStatusBar* m_pStatusBar = nullptr;
    int m_bKeyChanged = 0;
    CString m_strNote;
    CDWordArray m_checkedPogs;
    CString m_strCurrentPogKey;
    long m_lPogMasterId = 0;
    CPtrList m_mergedPlanes;       // market financials planes lent out, owned

private:
    // The merged plane lent out, as the document holds it; null for any other plane.
    CPlane* MergedPlane(const CPlane* pPlane) const;
    void CreateHierarchyCubes(HIERARCHY_TYPE type, CCube*& pLast);
    int SaveHierarchy(HIERARCHY_TYPE type, int kinds, BOOL bottomUp);
    void ShowSaveStatus(const CString& text);
    void AutoIndexItems();
    BOOL PlanogramNeedsIndexing(const CCubeCell* pPlanogram) const;
    void MakeMerchandiseRoot(const CPlane* pProductTop);
    // The lowest level the cell's children are read down to.
    HL_TYPE ChildLimit(const CCubeCell* pCell, HIERARCHY_TYPE hierarchy);
    PLANE_TYPE RequestedPlaneType(const CViewCfg* pCfg) const;
    CCube* LocationExpressionCube(const CFilterExp* pFilter) const;
    // History and plan planes merged into market financials, of a level or of children.
    const CPlane* MarketFinancials(CViewCfg* pCfg, CFilterExp* pFilter, CPlaneSel* pSel, HL_TYPE level, int allChildren,
                                   int load);
    // The planogram version for the selected live section; 0 when the choice was cancelled.
    int ChoosePlanogram(CPlaneSel& sel);
    // 1 when the cube had to take another planogram key for this request.
    int CheckPlanogramKey(CCube* pCube, HL_TYPE level, CPogKeyContext* pGrid);
    const CPlane* LocationChildPlane(PLANE_TYPE type, CPlaneSel& sel, CViewCfg* pCfg, CFilterExp* pFilter,
                                     HL_TYPE childLevel, int allChildren, CPogKeyContext* pGrid);
};
