// CSubcube: the fact cells of one working plan in memory, one per (location, merchandise,
// time) member of its boundary, indexed by their six coordinates and linked in their
// merchandise, location and time hierarchies, to the members they stand on and to their
// history rows. A plan opened for the first time gets its cells made here; history rows the
// database lacks are made in memory (never saved). Every change to the plan passes through
// the subcube's calculation engine.
#pragma once

#include "Dimension.h"
#include "HierarchyLevel.h"

#include "afx.h"
#include "afxcoll.h"

#include "core/List.h"
#include "core/Types.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CCalcEngine;
class CCubeCell;
class CData;
class CDataDef;
class CDV;
class CFactCell;
class CLorvantiDb;
class CPlanContainer;
class CPlane;
class CRequest;
class CSubcubeBoundary;
class CSubcubeCoordinateSet;
class CSubcubeRange;
class CViewCfg;

using CCubeCellList = CList<const CCubeCell*, const CCubeCell*>;

// One coordinate of a fact cell: a hierarchy level and a member id.
class CSubcubeCoordinate {
public:
    CSubcubeCoordinate() = default;
    CSubcubeCoordinate(long member, HL_TYPE level) : m_member(member), m_level(level) {}
    long m_member = 0;
    HL_TYPE m_level = HL_NONE;
};

// The tabs of a merchandise layout plan whose join pass differs.
enum MLP_TABS : int {
    MLP_TAB_LAYER = 0,
    MLP_TAB_UNASSIGNED = 1,
};

// One row of the join-level table: the time level and merchandise tree level at which a
// join takes the layout space into field 25337 (flag 1) or 25338 (flag 2).
struct CJoinLevel {
    int timeLevel;
    int merchLevel;
    int spaceFlag1;
    int spaceFlag2;
};

class CSubcube {
public:
    // An empty subcube, not built.
    CSubcube();
    // Builds at once; IsInitialized tells whether it worked. The container is borrowed.
    CSubcube(CPlanContainer* pContainer, const CSubcubeBoundary& boundary);
    ~CSubcube();
    CSubcube(const CSubcube&) = delete;
    CSubcube& operator=(const CSubcube&) = delete;

    int IsInitialized() const { return m_bInitialized; }
    CCalcEngine* GetCalcEngine() const { return m_pEngine; }
    // Lets the engine calculate the request; one it refuses is emptied, so that applying it
    // changes nothing. 1 accepted, 0 refused (also without an engine).
    int HandleRequest(CRequest* pRequest);
    CSubcubeBoundary* GetBoundary() const { return m_pBoundary; }
    CPlanContainer* GetPlanContainer() const { return m_pContainer; }
    const CPlane* GetFactPlane() const { return m_pFactPlane; }
    const CPlane* GetHistoryPlane() const { return m_pHistoryPlane; }
    BOOL IsHistoryMissing() const { return m_bHistoryMissing; }
    long GetExpectedCellCount() const { return m_lExpectedCells; }

    // The boundary copy's limits.
    HL_TYPE GetFromLocationLevel() const;
    long GetFromLocationMember() const;
    HL_TYPE GetToLocationLevel() const;
    HL_TYPE GetFromMerchLevel() const;
    long GetFromMerchMember() const;
    HL_TYPE GetToMerchLevel() const;
    HL_TYPE GetFromTimeLevel() const;
    long GetFromTimeMember() const;
    HL_TYPE GetToTimeLevel() const;
    const CCubeCell* GetFromMemLocationCells() const;

    // The fact cell at the coordinates, or null. The set's merchandise level is turned into
    // its stored form (tree level - 10; 70 stays) in place.
    CFactCell* ApplyFilter(CSubcubeCoordinateSet& coordinates);
    CFactCell* GetFactCell(const CSubcubeCoordinate& location, const CSubcubeCoordinate& merchandise,
                           const CSubcubeCoordinate& time);
    // A loaded history row, the merchandise level in stored form; null when none.
    CCubeCell* FindHistoryCell(long locMember, HL_TYPE locLevel, long merchMember, int storedMerchLevel,
                               long timeMember, HL_TYPE timeLevel) const;

    // Coordinates from the cell's own fields, or from its links (returns 1).
    void GetPlanCoordinates(const CCubeCell* pCell, CSubcubeCoordinateSet& coordinates) const;
    int GetCoordinates(const CCubeCell* pCell, CSubcubeCoordinateSet& coordinates) const;
    int GetDimCoordinates(const CCubeCell* pCell, CSubcubeCoordinate& coordinate, Dimension dimension) const;
    HL_TYPE GetHierarchyLevel(const CCubeCell* pCell, Dimension dimension) const;

    // The cell's parent and children in a dimension; null when it has none.
    CFactCell* GetDimenParent(const CFactCell* pCell, Dimension dimension) const;
    CFactCell* GetDimenFirstChild(const CFactCell* pCell, Dimension dimension, POSITION& pos) const;
    CFactCell* GetDimenNextChild(const CFactCell* pCell, Dimension dimension, POSITION& pos) const;
    int GetNumDimenChildren(const CFactCell* pCell, Dimension dimension) const;

    // The first fact cell (in plane order) without a parent in any dimension; null when none.
    CFactCell* GetRootCell() const;
    // New planes the caller deletes (a plane of planes: its planes too). Null for a null cell,
    // or for a cell without children in the dimension.
    CPlane* GetPlane(CFactCell* pCell, Dimension dimension) const;
    CPlane* GetChildPlane(CFactCell* pCell, Dimension dimension) const;
    // Descending from the cell: each child plane whose first cell is at the level is taken
    // whole, the cells of any other are descended further.
    CPlane* GetChildPlaneForLevel(CFactCell* pCell, Dimension dimension, HL_TYPE level) const;
    // One one-cell plane per descendant at the level, the cell itself included.
    CPlane* GetPlaneForLevel(CFactCell* pCell, Dimension dimension, HL_TYPE level) const;
    // Fact cells at the to level of one dimension and the from levels of the other two.
    void GetBottomMerchCells(CCubeCellList& cells) const;
    void GetBottomLocationCells(CCubeCellList& cells) const;

    // Takes a join out of the plan: its layout space is emptied through a request (so the
    // parents' totals lose it), it leaves its parents, the key table and the fact plane, and
    // the pending join space totals are flushed at its time level. The cell itself stays
    // with its owner.
    void DeleteFactCell(CFactCell* pCell);

    void ResetCubeTimeBoundary(const CSubcubeRange& range);
    // History rows without sales (null or 0) get 1 there, left unchanged for saving.
    void SetValidHistoryData();

    // Values of the layout space totals held for the time children at the MLP level.
    std::map<CFactCell*, double>& PendingMlpValues() { return m_pendingMlp; }
    // The request used and deleted inside one operation (owned while set).
    CRequest* GetPendingRequest() const { return m_pPendingRequest.get(); }
    void SetPendingRequest(std::unique_ptr<CRequest> pRequest);

    // Joins with layout cells. A join is a fact cell wrapping the layout cell, a merchandise
    // child of the fact cell it joins, whose space fields carry the layout cell's space.
    // True when a layout cell may be joined to the fact cell (MERCH_LAYOUT_DDLIMIT 0: any;
    // else only at the levels of the join-level table).
    bool CanMakeJoin(const CFactCell& cell, Dimension dimension) const;
    // The new join cell of the layout cell under the fact cell, its space totalled into the
    // parents; null when it could not be made.
    CFactCell* MakeCFactJoin(Dimension dimension, CFactCell* pCell, CCubeCell* pLayoutCell);
    // Joins, through the container, every layout cell below the location that has a layer;
    // the number made.
    int LoadLocationJoins(Dimension dimension, const CCubeCell* pLocation);
    // The join pass of a tab against the main frame's current layer; the number made.
    int UpdateLocationJoins(Dimension dimension, const CCubeCell* pLocation, MLP_TABS tab);
    // The process's join-level table, and the next synthetic merchandise member of a join.
    static CJoinLevel s_joinLevels[2];
    static long s_lNextJoinMember;

    // Field ids of the plan and history rows for an application field.
    static WORD PlanField(int appField);
    static WORD HistoryField(int appField);
    // The row id first, then every stored field of the fact or history rows: a plane of plan
    // rows carries their coordinates and measures.
    static void AddRowFields(CViewCfg& cfg, CLorvantiDb* pDb, DWORD entity, WORD idField);

protected:
    BOOL BuildSubcube();
    const CPlane* LoadSubcube();
    void CopyIntoHashTable(const CPlane* pPlane, DWORD entity);
    void SetSideWaysLinks(const CPlane* pPlane);
    void BuildParentChildLinks();
    void SetHistoryLinks();

    // Plan cell generation, in its order: location by location, merchandise by merchandise,
    // the from-time member and then its descendants in time order, depth first.
    void CreateMissingPlanCells();
    void CreateForLocationChildren(const CCubeCell* pLocation);
    void GenerateMerchCells(const CCubeCell* pLocation);
    void CreateForMerchChildren(const CCubeCell* pLocation, const CCubeCell* pMerch);
    void GenerateTimeCells(const CCubeCell* pLocation, const CCubeCell* pMerch);
    void CreateForTimeChildren(const CCubeCell* pLocation, const CCubeCell* pMerch, const CCubeCell* pTime);
    CFactCell* CreateNewFactCell(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel,
                                 long timeMember, HL_TYPE timeLevel, const CCubeCell* pTime);
    // History time members: the from-history cell at the from-time level, else the boundary's
    // history member at the level with that id.
    const CCubeCell* GetHistoryCell(HL_TYPE timeLevel, const CString& member) const;
    const CCubeCell* GetNextHistCell(const CCubeCell* pTime);
    CCubeCell* CreateNewHistCell(long locMember, HL_TYPE locLevel, long merchMember, int storedMerchLevel,
                                 long timeMember, HL_TYPE timeLevel, const CCubeCell* pHistTime);

private:
    // The join-level table's merchandise levels from the preferences.
    static void SetJoinLevels();
    const CJoinLevel* FindJoinLevel(const CFactCell& cell) const;
    // The layout cells of the global document from the location down to the sections.
    void GatherLayoutCells(const CCubeCell* pLocation, std::vector<CCubeCell*>& cells) const;
    CFactCell* FactCellOfLayoutCell(const CCubeCell* pLocation, const CCubeCell* pLayoutCell);

    static std::string Key(long locLevel, long locMember, long storedMerchLevel, long merchMember, long timeLevel,
                           long timeMember);
    CData* NewRow(DWORD entity);
    // The level's cell keyed on its member, through the container (loaded when needed).
    // The walk of the two level planes: child planes whole, or one-cell planes.
    CPlane* PlanesAtLevel(CFactCell* pCell, Dimension dimension, HL_TYPE level, bool childPlanes) const;
    const CCubeCell* MemberCell(HL_TYPE level, DWORD entity, long member) const;
    long NextRowId(int idKind, long count);

    std::map<CFactCell*, double> m_pendingMlp;
    int m_bInitialized = 0;
    CPlanContainer* m_pContainer = nullptr;
    CCalcEngine* m_pEngine = nullptr;
    CSubcubeBoundary* m_pBoundary = nullptr;
    const CPlane* m_pFactPlane = nullptr;     // the cube's view owns it
    const CPlane* m_pHistoryPlane = nullptr;  // the cube's view owns it
    CViewCfg* m_pViewCfg = nullptr;
    std::map<const CCubeCell*, const CCubeCell*> m_handedOutHistory;
    std::unordered_map<std::string, CCubeCell*> m_keys;
    BOOL m_bHistoryMissing = FALSE;
    std::unique_ptr<CRequest> m_pPendingRequest;
    long m_lNextRowId = 0;
    long m_lExpectedCells = 0;
    int m_bFirstJoinPass = 1;
    CDataDef* m_pRowDef = nullptr;
};
