// CPlaneView: a plane a cube has loaded for a view, kept with the question that produced it
// (plane type, parent selection, filter, level, fields, all descendants or children only), so
// that a later view asking the same question reuses it, and so that cells edited in memory
// join or leave it by a condition on their fields.
#pragma once

#include "FilterExp.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include "HierarchyLevel.h"
#include "PlaneType.h"

#include <ctime>
#include <vector>

class CCubeCell;
class CExprEvaluator;
class CLorvantiDb;
class CPlane;

class CPlaneView : public CObject {
    DECLARE_DYNAMIC(CPlaneView)
public:
    // Copies the configuration, selection and filter, owns the plane and builds the condition.
    CPlaneView(CLorvantiDb* pDb, PLANE_TYPE type, CPlane* pPlane, const CPlaneSel* pSel, const CViewCfg* pCfg,
               const CFilterExp* pFilter, HL_TYPE level, int allChildren);
    ~CPlaneView() override;
    CPlaneView(const CPlaneView&) = delete;
    CPlaneView& operator=(const CPlaneView&) = delete;

    // Same level, selection and (unless null) an equal filter: each holds the other's
    // conditions, cells and sorts, with the same latest-version flag. Without all children
    // loaded, only while the all-children option is off.
    BOOL Match(const CPlaneSel* pSel, const CFilterExp* pFilter, HL_TYPE level) const;
    // 0 when a field of the view's level in the configuration is missing here.
    BOOL HasFields(const CViewCfg* pCfg) const;
    void CopyCfg(const CPlaneView* pOther);
    void UpdateFields(const CViewCfg* pCfg) { m_cfg += *pCfg; }
    const CViewCfg& GetCfg() const { return m_cfg; }

    void IncrementAccess();
    void DecrementAccess();
    BOOL InUse() const { return m_nAccess != 0; }
    int GetAccessCount() const { return m_nAccess; }

    PLANE_TYPE GetPlaneType() const { return m_planeType; }
    BOOL IsChildPlane() const { return !m_sel.IsEmpty(); }
    BOOL IsAllChildren() const { return m_bAllChildren; }
    // The plane the caller should use: the immediate-children extract when all descendants
    // were loaded and the all-children option is off; the loaded plane otherwise.
    CPlane*& GetPlane();
    // The loaded plane itself.
    CPlane* GetLoadedPlane() const { return m_pPlane; }
    const CString& GetCondition() const { return m_strCondition; }

    // Membership of a cell by the condition (errors count as not in the view).
    BOOL IsInView(const CCubeCell* pCell) const;
    BOOL IsChildInView(const CCubeCell* pCell) const;
    // The cell joins the plane when it belongs there, or leaves it when it does not; 1 when
    // it was added.
    BOOL AddToView(const CCubeCell* pCell);
    // AddToView of each cell in turn, the plane's cells indexed once for all of them rather
    // than searched for each; the number added.
    int AddToView(const std::vector<CCubeCell*>& cells);
    BOOL RemoveFromView(const CCubeCell* pCell);

private:
    // The plane's cells with the number of times each is there, while a batch joins.
    struct Members;
    BOOL AddToView(const CCubeCell* pCell, Members* pMembers);
    static void BuildSQL(PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter, HL_TYPE level,
                         CString& condition);
    // Evaluates the condition on the cell; errors other than the silent codes are shown.
    BOOL Evaluate(const CCubeCell* pCell, int silent1, int silent2) const;
    BOOL Remove(const CCubeCell* pCell);
    BOOL UnderSelection(const CCubeCell* pCell) const;

    CLorvantiDb* m_pDb;
    CViewCfg m_cfg;
    CPlane* m_pPlane;
    CPlane* m_pChildPlane = nullptr;
    PLANE_TYPE m_planeType;
    CPlaneSel m_sel;
    CFilterExp m_filter;
    CString m_strCondition;
    CExprEvaluator* m_pEvaluator = nullptr;
    HL_TYPE m_level;
    int m_nAccess = 0;
    std::time_t m_created;
    std::time_t m_lastAccess;
    int m_bAllChildren;
};
