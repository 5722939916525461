/*
 * Gathers worksheets from the database, lets the user pick one from a list and keeps a pointer to
 * the pick. ReadWorksheets walks the global plans, filters their worksheets by type and store, and
 * returns copies with the read-only mark set. Those copies go into the constructor, OnInitDialog
 * turns them into rows, and each row's item data holds the index into m_plans by which OnOK finds
 * the plan again. The chosen pointer refers into m_plans, so it ends with the dialog object.
 */
#include "PlanPickerDlg.h"

#include "MoneyplanResources.h"
#include "resources/PlanViewIds.h"

#include "finplan/PlanCursor.h"
#include "finplan/TreeNode.h"

#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>

namespace {

// The first column of the first row of a query built from numbers only; empty when none.
CString PickerQueryValue(const CString& sql)
{
    // Without an open connection the answer is empty, as for a query without rows; callers that
    // pass it to atol get 0.
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    if (!pDb || !pDb->IsOpen())
        return CString();
    CString value;
    try {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF())
            rows.GetFieldValue(static_cast<short>(0), value);
        rows.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
    return value;
}

const char* PickerStatusText(int status)
{
    // Only 0 and 1 have a text of their own; every other number reads as Submitted.
    switch (status) {
    case 0:
        return "New";
    case 1:
        return "In Work";
    default:
        return "Submitted";
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlanPickerDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_PICKER_LIST, OnDblclkList)
END_MESSAGE_MAP()

CPlanPickerDlg::CPlanPickerDlg(std::vector<std::unique_ptr<CWorkingPlanDef>> plans, CWnd* pParent)
    : CDialog(IDD_MONEYPLAN_PICKER, pParent), m_plans(std::move(plans))
{
    JoinMoneyplanResources();
}

CPlanPickerDlg::~CPlanPickerDlg() = default;

int CPlanPickerDlg::IsReadOnlyFor(const CWorkingPlanDef& plan, long userId)
{
    // The first test settles the matter without the global plan; a worksheet that has no global
    // plan counts as not submitted.
    if (plan.m_planType == CWorkingPlanDef::Consolidated || plan.m_lUserId != userId)
        return 1;
    return plan.GetGlobalPlan() && plan.GetGlobalPlan()->m_nStatus == 2 ? 1 : 0;
}

bool CPlanPickerDlg::CoversStore(const CWorkingPlanDef& plan, long storeId)
{
    // Level numbers grow downwards in the location tree, so the range starts at, above or below
    // the store, and each case compares differently.
    const int from = plan.m_locRange.m_fromLevel;
    const long member = plan.m_locRange.m_fromMember;
    if (from == HL_STORE)
        return member == storeId;
    CString sql;
    if (from >= HL_LOCATION1 && from < HL_STORE) {
        if (plan.m_locRange.m_toLevel < HL_STORE)
            return false;
        // The store's row names its ancestor at the starting level: with from 2 and store 120 the
        // query reads lv2loc_id where lv4loc_id is 120, and the store is covered when that equals
        // the member.
        sql.Format("select lv%dloc_id from tsydata.lv4loc where lv4loc_id = %ld", from, storeId);
        return std::atol(PickerQueryValue(sql)) == member;
    }
    // Here the range starts inside a single store, so the member's own row tells which store that
    // is.
    if (from > HL_STORE && from < HL_SECTION + 1) {
        sql.Format("select lv4loc_id from tsydata.lv%dloc where lv%dloc_id = %ld", from, from, member);
        return std::atol(PickerQueryValue(sql)) == storeId;
    }
    return false;
}

std::vector<std::unique_ptr<CWorkingPlanDef>> CPlanPickerDlg::ReadWorksheets(bool merchandiseLayoutOnly, long storeId)
{
    std::vector<std::unique_ptr<CWorkingPlanDef>> result;
    const long userId = std::atol(CTsyLogon::GetUserId());
    CGlbPlanCursor globals;
    CGlobalPlanList globalList;
    if (!globals.ReadGlobalPlans(globalList))
        return result;
    for (POSITION pos = globalList.GetHeadPosition(); pos;) {
        const CGlobalPlanDef* pGlobal = globalList.GetNext(pos);
        CWrkPlanCursor cursor;
        CWorkingPlanList plans;
        if (!cursor.ReadWorkingPlans(plans, pGlobal->m_lGlobalPlanId, *pGlobal, 0))
            continue;
        for (POSITION p = plans.GetHeadPosition(); p;) {
            const CWorkingPlanDef* pPlan = plans.GetNext(p);
            if (merchandiseLayoutOnly && !pPlan->IsPlanMerLayout())
                continue;
            // CoversStore may cost a query for each worksheet, so the type test comes first and
            // storeId 0 skips this one.
            if (storeId > 0 && !CoversStore(*pPlan, storeId))
                continue;
            // The list goes to cursor.cleanup after the loop, so the result holds copies of its
            // own.
            auto pCopy = std::make_unique<CWorkingPlanDef>(*pPlan);
            pCopy->m_bReadOnly = IsReadOnlyFor(*pCopy, userId);
            result.push_back(std::move(pCopy));
        }
        cursor.cleanup(plans);
    }
    globals.cleanup(globalList);
    return result;
}

void CPlanPickerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICKER_LIST, m_ctlList);
}

BOOL CPlanPickerDlg::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches m_ctlList to its window; the list cannot
    // be used before that.
    CDialog::OnInitDialog();
    m_ctlList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const char* const columns[] = {"Global Plan", "Worksheet", "Description", "Owner", "Status", "Type", "Dimensions",
                                   "Access"};
    const int widths[] = {110, 110, 150, 70, 70, 110, 260, 70};
    for (int c = 0; c < 8; ++c)
        m_ctlList.InsertColumn(c, columns[c], LVCFMT_LEFT, widths[c]);
    // Five worksheets of the same user cost one name query.
    std::map<long, CString> owners;
    // The trees the dimensions are named on, one pair per global plan.
    std::map<long, std::pair<std::unique_ptr<CTreeNode>, std::unique_ptr<CTreeNode>>> trees;
    for (size_t i = 0; i < m_plans.size(); ++i) {
        const CWorkingPlanDef& plan = *m_plans[i];
        const CGlobalPlanDef* pGlobal = plan.GetGlobalPlan();
        if (!owners.count(plan.m_lUserId)) {
            CString sql;
            sql.Format("select userident from tsyapp.tsy_user where tsy_user_id = %ld", plan.m_lUserId);
            owners[plan.m_lUserId] = PickerQueryValue(sql);
        }
        // For a new global plan this makes an empty pair, so the two trees are loaded for its
        // first worksheet and reused for the others.
        auto& pair = trees[plan.m_lGlobalPlanId];
        if (!pair.first && pGlobal) {
            pair.first = std::make_unique<CTreeNode>(pGlobal->m_locRange.m_fromLevel, pGlobal->m_locRange.m_fromMember,
                                                     CString());
            pair.first->LoadChildren(pGlobal->m_locRange.m_toLevel, 1, CTreeNode::LocationTree);
            pair.second = std::make_unique<CTreeNode>(pGlobal->m_merchRange.m_fromLevel,
                                                      pGlobal->m_merchRange.m_fromMember, CString());
            pair.second->LoadChildren(pGlobal->m_merchRange.m_toLevel, 1, CTreeNode::MerchandiseTree);
        }
        CString type, dimensions;
        plan.PlanTypeToStr(type);
        if (pair.first)
            plan.GetDimensionsAsString(dimensions, *pair.first, *pair.second);
        const int row = m_ctlList.InsertItem(static_cast<int>(i), pGlobal ? pGlobal->m_strName : CString());
        m_ctlList.SetItemText(row, 1, plan.m_strName);
        m_ctlList.SetItemText(row, 2, plan.m_strDescription);
        m_ctlList.SetItemText(row, 3, owners[plan.m_lUserId]);
        m_ctlList.SetItemText(row, 4, PickerStatusText(plan.m_nStatus));
        m_ctlList.SetItemText(row, 5, type);
        m_ctlList.SetItemText(row, 6, dimensions);
        m_ctlList.SetItemText(row, 7, plan.m_bReadOnly ? "Read Only" : "");
        m_ctlList.SetItemData(row, static_cast<DWORD_PTR>(i));
    }
    if (!m_plans.empty())
        m_ctlList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

void CPlanPickerDlg::OnOK()
{
    const int row = m_ctlList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox("Select a worksheet.");
        return;
    }
    // The item data, not the row number, is the index into m_plans.
    const CWorkingPlanDef* pPlan = m_plans[static_cast<size_t>(m_ctlList.GetItemData(row))].get();
    CString message;
    // A refusal leaves the dialog open and m_pChosen unset, so another worksheet can be tried.
    if (!pPlan->IsThereEnoughMemoryForPlan(message)) {
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return;
    }
    m_pChosen = pPlan;
    EndDialog(IDOK);
}

void CPlanPickerDlg::OnDblclkList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnOK();
}
