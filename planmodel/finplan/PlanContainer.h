// CPlanContainer: the cube document of one plan worksheet. It owns its copy of the working
// plan, the subcube of the plan's fact cells with their engine, the plans above and below it
// found when it was opened (their definitions and planes of rows), and the joins between
// layout cells and its fact cells. It approves every change request (the plan engine has
// completed and checked a request before it is applied), shows each applied request in its
// views, saves and submits the plan. Every container that exists stands in m_docMap, so
// that the layout side finds the container a layout cell is joined to.
#pragma once

#include "CubeDoc.h"

#include "Dimension.h"

#include "finplan/ExceptionCursor.h"

#include "afxcoll.h"
#include "afxtempl.h"

class CCubeCell;
class CFactCell;
class CPlane;
class CSubcube;
class CWorkingPlanDef;

// How a plan grid was opened: linked to the layout view that asked for it, or on its own.
enum MLP_GRIDVIEW_TYPE : int {
    MLP_GRIDVIEW_LINKED = 0,
    MLP_GRIDVIEW_STANDALONE = 1,
};

// The working plan's status (its status field).
enum WorkPlanStatus : int {
    WorkPlanNew = 0,
    WorkPlanInWork = 1,
    WorkPlanSubmitted = 2,
};

using CPlaneList = CList<const CPlane*, const CPlane*>;
using CWorkingPlanMap = CMap<long, long, CWorkingPlanDef*, CWorkingPlanDef*>;
using CLevelMemberMap = CMapWordToPtr;

class CPlanContainer : public CCubeDoc {
    DECLARE_DYNCREATE(CPlanContainer)
public:
    // Frees the subcube and every plan definition copy; leaves the registry.
    ~CPlanContainer() override;

    void Serialize(CArchive&) override {}
    void DeleteContents() override;
    // The framework's step, then the connection, the cubes and their first planes.
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;

    // A plan has neither a directory nor a category tree.
    const CDataTree* GetDirectoryTree() const override { return nullptr; }
    const CDataTree* GetCategoryTree() const override { return nullptr; }
    // One level of each hierarchy loads automatically: top and bottom are its top level.
    HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const override;
    HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const override;
    HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const override;
    // 7 for locations, the hierarchy's bottom for products and time, 0 otherwise.
    HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const override;

    // The open mode, stored by the plan opener before Initialize.
    void SetGridViewType(MLP_GRIDVIEW_TYPE type) { m_nGridViewType = type; }
    MLP_GRIDVIEW_TYPE GetGridViewType() const { return m_nGridViewType; }

    // Opens the worksheet: its own copy of the definition, the subcube between its boundary,
    // the seeding from the plans around it and, for a merchandise layout plan, its joins.
    // 1 when the subcube was built, 0 otherwise.
    int Initialize(const CWorkingPlanDef& plan);
    // Writes the status into the definition and the working plan row.
    void SetPlanStatus(WorkPlanStatus status);
    // Copies the working measures into the stored ones (unless skip copy), updates the
    // working plan row and saves the plan rows. 0 when not modified or read-only (nothing
    // written), else 1.
    int Save(int skipCopy, int timeLevel, int timeMember);
    // Copies the working measures, stores the plan's exceptions, sets status 2 and saves;
    // the result of Save (0 for a read-only worksheet, nothing written).
    int SubmitPlan(int timeLevel, int timeMember);
    // A change item per fact cell setting the stored measures from the working ones.
    void CopyWorkingToSubmitted(CRequest* pRequest);
    // Adds the stored measures of the other's cells into this one's first cell with the same
    // merchandise and time coordinates.
    CPlanContainer& operator+=(CPlanContainer& other);

    CWorkingPlanDef* GetWorkngPlanDef() const { return m_pWorkingPlanDef; }
    CSubcube* GetSubcube() const { return m_pSubcube; }
    // The plans found when the worksheet was opened (null or empty when none).
    const CWorkingPlanDef* GetTopDownMerchPlanDef() const { return m_pTDMerchPlanDef; }
    const CWorkingPlanDef* GetTopDownLocationPlanDef() const { return m_pTDLocPlanDef; }
    const CWorkingPlanMap& GetBottomUpMerchPlanDefs() const { return m_BUMerchPlanDefs; }
    const CWorkingPlanMap& GetBottomUpLocationPlanDefs() const { return m_BULocPlanDefs; }
    const CPlane* GetTopDownMerchPlane() const { return m_pTDMerchPlane; }
    const CPlane* GetTopDownLocationPlane() const { return m_pTDLocPlane; }
    const CPlaneList& GetBottomUpMerchPlanes() const { return m_BUMerchPlanes; }
    const CPlaneList& GetBottomUpLocationPlanes() const { return m_BULocPlanes; }
    int GetLayerTimeLevel() const { return m_nLayerTimeLevel; }
    long GetLayerTimeMember() const { return m_lLayerTimeMember; }
    int GetJoinUpdateSuppressed() const { return m_bSuppressJoinUpdate; }
    void SetJoinUpdateSuppressed(int suppressed) { m_bSuppressJoinUpdate = suppressed; }

    // Joins with layout cells.
    bool CanMakeJoin(const CFactCell& cell, Dimension dimension) const;
    // Joins the layout cell to the fact cell; with update views 1 the views get hint 2.
    // The join cell, or null when none was made.
    CFactCell* MakeCFactJoin(Dimension dimension, CFactCell* pCell, CCubeCell* pLayoutCell, int updateViews);
    // Joins the layout cells below the location; the number made.
    int LoadLocationJoins(Dimension dimension, CCubeCell* pLocation);
    // The join fact cell of the layout cell in the open containers: the one met last.
    static bool FindRelatedJoinCell(const CCubeCell* pLayoutCell, CPlanContainer*& pContainer, CFactCell*& pJoin);
    // A layout cell that goes: its join leaves every container that holds it (views updated
    // with hint 3 and the join's merchandise parent). False when none joins it.
    static bool DeleteCFactJoin(const CCubeCell* pLayoutCell, int updateViews);
    // A layout cell that changed: its join takes its space; then the global document's
    // views are updated with hint 1. False when no container joins it.
    static bool ChangeCFactJoin(const CCubeCell* pLayoutCell);
    // The join fact cell of the layout cell in this container, or null.
    CFactCell* GetJoinCell(const CCubeCell* pLayoutCell) const;

    // Every container that exists (the value is always true).
    static CMap<CPlanContainer*, CPlanContainer*, bool, bool> m_docMap;
    // The container's number in the process, never reused: what a drag of its cells names it
    // by (an address could be a later container's).
    unsigned GetDragId() const { return m_nDragId; }
    // The open container of the number; null when it has gone.
    static CPlanContainer* FromDragId(unsigned dragId);

protected:
    // Takes the application's connection.
    CPlanContainer();

    int ApproveRequest(CRequest& request) override;
    // Marks the container modified and updates the views with hint 0 and the request.
    void NotifyChanges(CRequest& request) override;

    // Seeding from the plans around the worksheet; always 1.
    int SeedSubcube();
    const CPlane* FindTopDownMerchPlan();
    const CPlane* FindTopDownLocationPlan();
    void FindBottomUpMerchPlans(CPlaneList& planes);
    void FindBottomUpLocationPlans(CPlaneList& planes);
    // The other worksheet's rows for one member over its other ranges.
    const CPlane* LoadMerchPlanCells(CWorkingPlanDef* pPlan, long member, HL_TYPE level);
    const CPlane* LoadLocationPlanCells(CWorkingPlanDef* pPlan, long member, HL_TYPE level);
    int CopyTopDownMerchPlan(const CPlane* pPlane);
    int CopyTopDownLocationPlan(const CPlane* pPlane);
    // 0 for an empty list, else 1.
    int CopyBottomUpMerchPlan(const CPlaneList& planes);
    int CopyBottomUpLocationPlan(const CPlaneList& planes);
    void SpreadMerchTopDownPlan();
    void SpreadLocationTopDownPlan();
    // 1 when every cell at the lowest level has a bottom-up measure 1 other than 0.
    int IsAllMerchBottomUpDefined();
    int IsAllLocationBottomUpDefined();
    // The members of the first worksheet at each level both hold whose id the second holds
    // too; the caller owns the lists (CCubeCellList*) in the map.
    void FindIntersection(const CWorkingPlanDef* pFirst, const CWorkingPlanDef* pSecond, HIERARCHY_TYPE type,
                          CLevelMemberMap& out);

    // Exceptions: items appended to the list; 1 when the list is not empty afterwards.
    int CalculateMerchExceptions(CExceptionList& items);
    int CalculateLocExceptions(CExceptionList& items);
    // A new item owned by the caller, or null (no plan of that kind, or within tolerance).
    CExceptionItem* GenerateMerchExceptionItem(const CCubeCell* pCell, int topDown);
    CExceptionItem* GenerateLocationExceptionItem(const CCubeCell* pCell, int topDown);
    // Percent by which a differs from b; 100 when b is 0 and a is not.
    static double CalculateVariance(double a, double b);

    afx_msg void OnFileSave() {}
    afx_msg void OnFileSaveAs() {}
    DECLARE_MESSAGE_MAP()

private:
    const CPlane* FindTopDownPlan(bool merchandise);
    void FindBottomUpPlans(bool merchandise, CPlaneList& planes);
    const CPlane* LoadPlanCells(CWorkingPlanDef* pPlan, long member, HL_TYPE level, bool merchandise);
    int CopyTopDownPlan(const CPlane* pPlane, bool merchandise);
    int CopyBottomUpPlan(const CPlaneList& planes, bool merchandise);
    void SpreadTopDownPlan(bool merchandise);
    // The request's root item setting working measures from one version's measures.
    void SeedRootFrom(const WORD* pVersion, int bottomUp, bool clearModified);
    void SeedEveryCellFrom(const WORD* pVersion, bool withSpace);
    CFactCell* FactCellOfRow(const CCubeCell* pRow) const;
    int CalculateExceptions(CExceptionList& items, bool merchandise);
    CExceptionItem* GenerateExceptionItem(const CCubeCell* pCell, int topDown, bool merchandise);
    // The merchandise-layout steps of Initialize.
    void FirstMerchLayoutStep();
    void SecondMerchLayoutStep();
    // Shared-attribute pairs of the kind from the location cell to the root's time children
    // (or the root itself when asked and it has none), through the subcube's pending request.
    void CopySharedAttributes(const CCubeCell* pLocation, int kind, bool rootWithoutChildren);
    // Lets the subcube handle the request, then applies it.
    void ApplyHandled(CRequest& request);
    // Applies a request an engine pass has filled; the result of RequestApply.
    int ApplyPass(CRequest& request);
    void FreePlanDefs();

    unsigned m_nDragId = 0;
    MLP_GRIDVIEW_TYPE m_nGridViewType = MLP_GRIDVIEW_STANDALONE;
    int m_bSuppressJoinUpdate = 0;
    int m_nLayerTimeLevel = 0;
    long m_lLayerTimeMember = 0;
    CSubcube* m_pSubcube = nullptr;
    CWorkingPlanDef* m_pWorkingPlanDef = nullptr;
    CWorkingPlanDef* m_pTDMerchPlanDef = nullptr;
    const CPlane* m_pTDMerchPlane = nullptr;
    CWorkingPlanMap m_BUMerchPlanDefs{10};
    CPlaneList m_BUMerchPlanes{10};
    CWorkingPlanDef* m_pTDLocPlanDef = nullptr;
    const CPlane* m_pTDLocPlane = nullptr;
    CWorkingPlanMap m_BULocPlanDefs{10};
    CPlaneList m_BULocPlanes{10};
    CMap<const CCubeCell*, const CCubeCell*, CFactCell*, CFactCell*> m_joinMap{10};
};
