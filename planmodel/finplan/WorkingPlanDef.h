// CWorkingPlanDef: one worksheet of a global plan (one row of the working plan table) for one
// user: its location and merchandise ranges, the history period it starts from, its type and
// status, and the global plan it belongs to. Also the memory estimate made before a plan is
// opened or created and the overlap test between worksheets of a consolidated plan.
#pragma once

#include "finplan/GlobalPlanDef.h"
#include "finplan/SubcubeRange.h"

#include "afx.h"
#include "afxtempl.h"

class CAggregateWPDlg;
class CPlanContainer;
class CTreeNode;
class CWorkingPlanDef;

typedef CList<CWorkingPlanDef*, CWorkingPlanDef*> CWorkingPlanList;

class CWorkingPlanDef {
public:
    enum WorkingPlanTypes : int { Standard = 0, Consolidated = 1, MerchandiseLayout = 2 };

    // Bytes a fact cell takes, and the reserves the memory estimate keeps back.
    static constexpr long BytesPerFinCell = 62000;
    static constexpr long MinRAM = 8000000;
    static constexpr long MinPageFile = 30000000;
    static constexpr long Max95PageFile = 300000000;

    CWorkingPlanDef() = default;
    // The copy owns a copy of the source's global plan; null when the source has none.
    CWorkingPlanDef(const CWorkingPlanDef& other);
    // Copies every field. An owned global plan is copied for the target; a borrowed one is
    // borrowed by the target too.
    CWorkingPlanDef& operator=(const CWorkingPlanDef& other);
    // A new consolidated worksheet from the consolidation dialog's choices; the global plan
    // is the dialog's object, borrowed. The working plan id, status and flags stay.
    CWorkingPlanDef& operator=(CAggregateWPDlg& dialog);
    // Frees the global plan when the definition owns it.
    ~CWorkingPlanDef();

    // The worksheet's global plan (null: none). SetGlobalPlan gives the definition its own
    // copy; BorrowGlobalPlan points to an object that someone else keeps alive.
    CGlobalPlanDef* GetGlobalPlan() const { return m_pGlobalPlan; }
    void SetGlobalPlan(const CGlobalPlanDef& plan);
    void BorrowGlobalPlan(CGlobalPlanDef* pPlan);
    BOOL OwnsGlobalPlan() const { return m_bOwnsGlobalPlan; }

    // The plan type's text ("Standard", "Consolidated", string 23012); another value
    // leaves the text as it was.
    void PlanTypeToStr(CString& text) const;
    // The type of a text, compared exactly; any other text is Standard.
    static WorkingPlanTypes PlanTypeFromStr(const CString& text);
    int IsPlanStandard() const { return m_planType == Standard; }
    int IsPlanMerLayout() const { return m_planType == MerchandiseLayout; }
    long GetBytesPerFinCell() const { return BytesPerFinCell; }

    // The estimated size in kilobytes, from the numbers of location and merchandise members
    // in the ranges (the trees loaded from the database) and the time factor (1 for a
    // global time range of one level, else 7).
    long CalcPlanSize(int& locations, int& merchandise, int& timeFactor) const;
    // The same on trees the caller has loaded.
    long CalcPlanSize(int& locations, int& merchandise, int& timeFactor, CTreeNode& locationTree,
                      CTreeNode& merchandiseTree) const;
    // The memory available for a plan in bytes (may be negative).
    static float AvailableMem();
    // 1 when the estimated size fits into the available memory; else 0 with the message.
    int IsThereEnoughMemoryForPlan(CString& message) const;
    int IsThereEnoughMemoryForPlan(CTreeNode& locationTree, CTreeNode& merchandiseTree) const;
    // "location to level plural; merchandise to level plural", "N/A" for what is missing.
    void GetDimensionsAsString(CString& out, CTreeNode& locationTree, CTreeNode& merchandiseTree) const;

    // 1 when the location or the merchandise ranges of the two worksheets are disjoint.
    int IsDisjoint(const CWorkingPlanDef& other) const;
    // 1 when disjoint from every worksheet of the list but this one itself (same non-zero
    // id); else 0, the first overlapping worksheet and the message.
    int IsDisjointFromList(const CWorkingPlanList& list, CString& message, CWorkingPlanDef*& pOverlapping) const;

    // Submits the worksheet open in the container without copying its working measures:
    // marked modified, status 2, its rows saved. The result of the save; 0, and nothing
    // written, for a read-only worksheet.
    static int SavePlan(CPlanContainer& container);
    // Inserts the definition as a new working plan row; its new id is written back. 1 done.
    int SaveDef();
    // Deletes the worksheet with its fact rows and exceptions. 1 done.
    int DeletePlan() const;

    long m_lWorkingPlanId = 0;
    long m_lGlobalPlanId = 0;
    CString m_strName;
    CString m_strDescription;
    long m_lUserId = 0;
    int m_nStatus = 0;  // WorkPlanStatus: 0 new, 1 in work, 2 submitted
    CSubcubeRange m_locRange;
    CSubcubeRange m_merchRange;
    HL_TYPE m_histLevel = HL_NONE;
    long m_lHistMember = 0;  // the time member whose history seeds the plan
    int m_bReadOnly = 0;     // not stored
    CSubcubeRange m_workingTimeRange;  // not stored; set by the code that opens the worksheet
    WorkingPlanTypes m_planType = Standard;
    long m_lBasedGlobalPlanId = 0;
    long m_lModifiedFlag = 0;

private:
    void CopyFields(const CWorkingPlanDef& other);
    void FreeGlobalPlan();

    CGlobalPlanDef* m_pGlobalPlan = nullptr;
    BOOL m_bOwnsGlobalPlan = FALSE;
};
