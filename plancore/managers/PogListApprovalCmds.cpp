// The approval commands of the planogram lists whose records are assignments: the refused
// rows reported by kind, then one row approved through the planogram master service or
// several through the bulk approval.
#include "managers/PogApproval.h"
#include "managers/PogBaseView.h"

#include "PlancoreModule.h"
#include "lifecycle/PogMaster.h"

#include "Preference.h"
#include "SkuReviewServer.h"
#include "TsyIntApi.h"

#include "ComRuntime.h"

#include <cstdlib>

namespace {

constexpr UINT kSomeNotApproved = 52037;

struct RefusalMessages {
    DWORD one;   // one record selected and refused
    DWORD some;  // some refused: Yes/No with their lines
    DWORD all;   // every selected record refused
};

const RefusalMessages kRefusals[] = {
    {0xCEF60004, 0x4EF60005, 0xCEF60006},  // not available
    {0xCEF60007, 0x4EF60008, 0xCEF60009},  // already approved
};

}  // namespace

int CPogBaseView::ReportRefused(std::map<int, CPogApprovalRow>& rows, int nSelected, int nKind,
                                const CRowColArray& lines)
{
    if (rows.empty())
        return 1;
    const RefusalMessages& messages = kRefusals[nKind == 0 ? 0 : 1];
    int goOn = 0;
    if (static_cast<int>(rows.size()) >= nSelected) {
        TableMessageBox(nSelected == 1 ? messages.one : messages.all);
    } else {
        CString list;
        for (const auto& [position, row] : rows) {
            CString line;
            line.Format("%d", position < lines.GetSize() ? static_cast<int>(lines[position]) : position);
            list += (list.IsEmpty() ? "" : ", ") + line;
        }
        goOn = TableMessageBoxYesNo(messages.some, static_cast<LPCTSTR>(list)) == IDYES ? 1 : 0;
    }
    rows.clear();
    return goOn;
}

int CPogBaseView::ApproveOneAssignment(const std::map<int, CPogApprovalRow>& rows)
{
    if (rows.empty())
        return 0;
    const CPogApprovalRow& row = rows.begin()->second;
    // The store's items are approved by the outside approval object first, when asked for
    // and installed; without it the approval goes on as before. Its answer is not used.
    const long itemApproval = std::atol(CPreference::GetSetting("POGITEM_APPROVAL", "0"));
    IItemApproval* pApproval = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ItemApproval, nullptr, CLSCTX_ALL, IID_IItemApproval,
                                reinterpret_cast<void**>(&pApproval))))
        pApproval = nullptr;
    if (pApproval) {
        long result = 0;
        if (itemApproval != 0)
            pApproval->ApproveStoreItems(row.lStore, CTsyIntApi::GetDb(), &result);
        pApproval->Release();
    }
    CPogMaster master;
    return master.ApproveAssignment(row.lMasterKey, row.actualStart) == 1 ? 1 : 0;
}

int CPogBaseView::ApproveSeveralAssignments(const std::map<int, CPogApprovalRow>& rows)
{
    CString keys;
    for (const auto& [position, row] : rows) {
        CString key;
        key.Format("%d", static_cast<int>(row.lMasterKey));
        keys += (keys.IsEmpty() ? "" : ",") + key;
    }
    const int notApproved = ValidatePogsForApproval(m_pDb, keys, 1);
    if (notApproved != 0)
        AfxMessageBox(ResourceText(kSomeNotApproved), MB_OK | MB_ICONWARNING);
    // After a database error some rows may have been approved: the list is reloaded.
    return notApproved == static_cast<int>(rows.size()) ? 0 : 1;
}
