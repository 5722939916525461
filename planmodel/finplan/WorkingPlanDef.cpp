/*
 * Holds a working plan's definition, estimates its memory need, checks it against other plans and
 * passes saving and deleting on to the plan cursor or container. The global plan is either an
 * owned copy or a borrowed pointer, and one flag decides whether it is deleted, so changes to it
 * go through SetGlobalPlan, BorrowGlobalPlan and FreeGlobalPlan. The size estimate counts the
 * nodes of a location and a merchandise tree, which must be loaded first, and multiplies them by a
 * time factor. The memory checks compare that estimate with what the system reports as available.
 */
#include "finplan/WorkingPlanDef.h"

#include "finplan/PlanContainer.h"

#include "finplan/PlanCursor.h"

#include "finplan/AggregateWPDlg.h"
#include "finplan/TreeNode.h"

#include "Hierarchy.h"

#include "TsyLogon.h"

#include "afxwin.h"
#include "win32/SystemInfo.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const UINT kMerchandiseLayoutText = 23012;
const char* const kNotEnoughMemory = "Do not have enough memory to open/create plan";
const char* const kOverlap =
    "The plan levels in this consolidated worksheet overlap another existing worksheet (%s). Please change the "
    "plan levels to be consistent with other worksheet levels.";
const char* const kNotAvailable = "N/A";

CString MerchandiseLayoutText()
{
    CString text;
    text.LoadString(kMerchandiseLayoutText);
    return text;
}

// The user id of the tree's node for the member, "N/A" when the tree has none.
CString MemberText(CTreeNode& tree, HL_TYPE level, long member)
{
    const CTreeNode* pNode = tree.FindNode(level, member);
    return pNode ? pNode->GetLocUserId() : CString(kNotAvailable);
}

CString PluralName(CHierarchy& hierarchy, HL_TYPE level)
{
    CString name;
    if (!hierarchy.GetPluralName(level, name))
        name = kNotAvailable;
    return name;
}

}  // namespace

// The new plan gets its own copy of the global plan even when the other only borrows it;
// assignment, in contrast, keeps a borrowed plan borrowed.
CWorkingPlanDef::CWorkingPlanDef(const CWorkingPlanDef& other)
{
    CopyFields(other);
    if (other.m_pGlobalPlan)
        SetGlobalPlan(*other.m_pGlobalPlan);
}

CWorkingPlanDef& CWorkingPlanDef::operator=(const CWorkingPlanDef& other)
{
    if (this == &other)
        return *this;
    CopyFields(other);
    if (!other.m_pGlobalPlan)
        FreeGlobalPlan();
    else if (other.m_bOwnsGlobalPlan)
        SetGlobalPlan(*other.m_pGlobalPlan);
    else
        BorrowGlobalPlan(other.m_pGlobalPlan);
    return *this;
}

// Takes over the dialog's choices as a consolidated plan. The working plan id, status and
// read-only flag keep their values, and without a global plan so do the history period and the
// global plan id.
CWorkingPlanDef& CWorkingPlanDef::operator=(CAggregateWPDlg& dialog)
{
    m_locRange = dialog.m_locRange;
    m_merchRange = dialog.m_merchRange;
    if (CGlobalPlanDef* pPlan = dialog.m_pGlobalPlan) {
        m_histLevel = pPlan->m_timeRange.m_fromLevel;
        m_lHistMember = pPlan->m_timeRange.m_fromMember;
        m_lGlobalPlanId = pPlan->m_lGlobalPlanId;
    }
    // The plan is not copied here, so it must outlive this definition or be replaced before it
    // goes away.
    BorrowGlobalPlan(dialog.m_pGlobalPlan);
    m_strName = dialog.m_strName;
    m_strDescription = dialog.m_strDescription;
    m_lUserId = std::atol(CTsyLogon::GetUserId());
    m_planType = Consolidated;
    return *this;
}

CWorkingPlanDef::~CWorkingPlanDef()
{
    FreeGlobalPlan();
}

// Leaves out the global plan pointer and its ownership flag, which the callers settle themselves.
// A new plain field has to be added here, or copies and assignments will lose it.
void CWorkingPlanDef::CopyFields(const CWorkingPlanDef& other)
{
    m_lWorkingPlanId = other.m_lWorkingPlanId;
    m_lGlobalPlanId = other.m_lGlobalPlanId;
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_lUserId = other.m_lUserId;
    m_nStatus = other.m_nStatus;
    m_locRange = other.m_locRange;
    m_merchRange = other.m_merchRange;
    m_histLevel = other.m_histLevel;
    m_lHistMember = other.m_lHistMember;
    m_bReadOnly = other.m_bReadOnly;
    m_workingTimeRange = other.m_workingTimeRange;
    m_planType = other.m_planType;
    m_lBasedGlobalPlanId = other.m_lBasedGlobalPlanId;
    m_lModifiedFlag = other.m_lModifiedFlag;
}

void CWorkingPlanDef::FreeGlobalPlan()
{
    if (m_bOwnsGlobalPlan)
        delete m_pGlobalPlan;
    m_pGlobalPlan = nullptr;
    m_bOwnsGlobalPlan = FALSE;
}

void CWorkingPlanDef::SetGlobalPlan(const CGlobalPlanDef& plan)
{
    // Copied before the old plan is freed, because the argument may be the very plan held now, and
    // a failed allocation then leaves the old one in place.
    auto copy = std::make_unique<CGlobalPlanDef>(plan);
    FreeGlobalPlan();
    m_pGlobalPlan = copy.release();
    m_bOwnsGlobalPlan = TRUE;
}

void CWorkingPlanDef::BorrowGlobalPlan(CGlobalPlanDef* pPlan)
{
    if (pPlan == m_pGlobalPlan && !m_bOwnsGlobalPlan)
        return;
    FreeGlobalPlan();
    m_pGlobalPlan = pPlan;
}

// An unknown type leaves the text as it was.
void CWorkingPlanDef::PlanTypeToStr(CString& text) const
{
    switch (m_planType) {
    case Standard: text = "Standard"; break;
    case Consolidated: text = "Consolidated"; break;
    case MerchandiseLayout: text = MerchandiseLayoutText(); break;
    default: break;
    }
}

// The layout name comes from the string table, so it is recognised only in the wording that
// PlanTypeToStr produces with the same resources. Other text counts as Standard.
CWorkingPlanDef::WorkingPlanTypes CWorkingPlanDef::PlanTypeFromStr(const CString& text)
{
    if (text == "Standard")
        return Standard;
    if (text == "Consolidated")
        return Consolidated;
    if (text == MerchandiseLayoutText())
        return MerchandiseLayout;
    return Standard;
}

long CWorkingPlanDef::CalcPlanSize(int& locations, int& merchandise, int& timeFactor) const
{
    CTreeNode locationTree(m_locRange.m_fromLevel, m_locRange.m_fromMember, CString());
    locationTree.LoadChildren(m_locRange.m_toLevel, 1, CTreeNode::LocationTree);
    CTreeNode merchandiseTree(m_merchRange.m_fromLevel, m_merchRange.m_fromMember, CString());
    merchandiseTree.LoadChildren(m_merchRange.m_toLevel, 1, CTreeNode::MerchandiseTree);
    return CalcPlanSize(locations, merchandise, timeFactor, locationTree, merchandiseTree);
}

// The result is in kilobytes, rounded down. For example, 10 locations, 20 merchandise nodes and a
// time range of several levels make 10 x 20 x 7 = 1400 cells, which are then multiplied by the
// bytes per cell.
long CWorkingPlanDef::CalcPlanSize(int& locations, int& merchandise, int& timeFactor, CTreeNode& locationTree,
                                   CTreeNode& merchandiseTree) const
{
    locationTree.NodesInSubTree(locations);
    merchandiseTree.NodesInSubTree(merchandise);
    // Without a global plan the time range is unknown: sized as one of several levels.
    const CSubcubeRange* pTime = m_pGlobalPlan ? &m_pGlobalPlan->m_timeRange : nullptr;
    timeFactor = pTime && pTime->m_fromLevel == pTime->m_toLevel ? 1 : 7;
    // The first factor is widened so that the product is formed in 64 bits and large trees do not
    // overflow an int.
    const long long cells = static_cast<long long>(locations) * merchandise * timeFactor;
    const float bytes = static_cast<float>(cells) * static_cast<float>(BytesPerFinCell);
    return static_cast<long>(bytes * (1.0f / 1024));
}

float CWorkingPlanDef::AvailableMem()
{
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    const float physical = static_cast<float>(status.dwAvailPhys);
    const float paging = static_cast<float>(status.dwAvailPageFile);
    // At least a tenth of the free RAM is held back, and more when MinRAM is larger.
    const float usableRam = physical - std::max(static_cast<float>(MinRAM), physical / 10);
    // The system's page file figure covers physical memory too, so the RAM already counted is
    // taken off before the reserve.
    float usablePaging = paging - usableRam - std::max(static_cast<float>(MinPageFile), paging / 10);
    OSVERSIONINFO version{};
    // GetVersionEx fails unless the size is filled in first, and the cap for the Windows 95 family
    // would then not apply.
    version.dwOSVersionInfoSize = sizeof version;
    if (GetVersionEx(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        usablePaging = std::min(usablePaging, static_cast<float>(Max95PageFile));
    return usableRam + usablePaging;
}

int CWorkingPlanDef::IsThereEnoughMemoryForPlan(CString& message) const
{
    CWaitCursor wait;
    int locations = 0, merchandise = 0, timeFactor = 0;
    const float bytes = static_cast<float>(CalcPlanSize(locations, merchandise, timeFactor)) * 1024.0f;
    if (AvailableMem() > bytes)
        return 1;
    message = kNotEnoughMemory;
    return 0;
}

// Works on trees the caller has already loaded, so it reads nothing from the database, and it
// gives no message.
int CWorkingPlanDef::IsThereEnoughMemoryForPlan(CTreeNode& locationTree, CTreeNode& merchandiseTree) const
{
    CWaitCursor wait;
    int locations = 0, merchandise = 0, timeFactor = 0;
    const float bytes =
        static_cast<float>(CalcPlanSize(locations, merchandise, timeFactor, locationTree, merchandiseTree)) * 1024.0f;
    return AvailableMem() > bytes ? 1 : 0;
}

void CWorkingPlanDef::GetDimensionsAsString(CString& out, CTreeNode& locationTree, CTreeNode& merchandiseTree) const
{
    CLocationHierarchy locations;
    CProductHierarchy products;
    // The casts are needed because Format takes variable arguments. The merchandise root reads
    // "Total Merchandise", the user id its tree node is given.
    out.Format("%s to %s; %s to %s",
               static_cast<LPCTSTR>(MemberText(locationTree, m_locRange.m_fromLevel, m_locRange.m_fromMember)),
               static_cast<LPCTSTR>(PluralName(locations, m_locRange.m_toLevel)),
               static_cast<LPCTSTR>(MemberText(merchandiseTree, m_merchRange.m_fromLevel, m_merchRange.m_fromMember)),
               static_cast<LPCTSTR>(PluralName(products, m_merchRange.m_toLevel)));
}

// Plans overlap only when both their location and their merchandise ranges do; one disjoint range
// is enough to separate them.
int CWorkingPlanDef::IsDisjoint(const CWorkingPlanDef& other) const
{
    if (m_locRange.IsDisjoint(other.m_locRange))
        return 1;
    return m_merchRange.IsDisjoint(other.m_merchRange);
}

// Stops at the first overlapping plan and reports it; when there is none, message and pOverlapping
// are left untouched.
int CWorkingPlanDef::IsDisjointFromList(const CWorkingPlanList& list, CString& message,
                                        CWorkingPlanDef*& pOverlapping) const
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CWorkingPlanDef* pOther = list.GetNext(pos);
        // A plan does not clash with its own entry in the list. Id 0 matches no entry this way, so
        // such a plan is compared with every other one.
        if (!pOther || (m_lWorkingPlanId != 0 && pOther->m_lWorkingPlanId == m_lWorkingPlanId))
            continue;
        if (IsDisjoint(*pOther))
            continue;
        pOverlapping = pOther;
        message.Format(kOverlap, static_cast<LPCTSTR>(pOther->m_strName));
        return 0;
    }
    return 1;
}

// Works on the container's plan rather than this object's fields. The modified flag and the
// submitted status are set before Save so that they are in place when it runs.
int CWorkingPlanDef::SavePlan(CPlanContainer& container)
{
    const CWorkingPlanDef* pPlan = container.GetWorkngPlanDef();
    if (!pPlan || pPlan->m_bReadOnly)
        return 0;
    container.SetModifiedFlag();
    container.SetPlanStatus(WorkPlanSubmitted);
    return container.Save(1, 0, 0);
}

int CWorkingPlanDef::SaveDef()
{
    CWrkPlanCursor cursor;
    return cursor.SaveWorkingPlans(*this);
}

int CWorkingPlanDef::DeletePlan() const
{
    CWrkPlanCursor cursor;
    return cursor.DeleteWorkingPlan(*this);
}
