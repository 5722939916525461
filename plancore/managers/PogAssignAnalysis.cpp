// Layout Analysis Setup of the assignment manager: the selected assignments handed to the
// item analysis server, one as a single request, several as a batch (all of one store with
// one planned set date, or of several stores), and the item analysis grid opened on the
// request the server returns.
#include "managers/PogAssignView.h"

#include "shell/RivletApp.h"

#include "PlancoreModule.h"

#include "CubeCell.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "SkuReviewGridView.h"
#include "SkuReviewServer.h"

#include "afxdisp.h"

#include "PlancoreModule.h"
#include "TableMessageBox.h"

#include <map>
#include <vector>

namespace {

constexpr DWORD kAnalysisDifferingSetDates = 0xCEF60003;
// Batch kinds: assignments of one store, of several stores.
constexpr long kAnalysisOneStoreBatch = 7;
constexpr long kAnalysisStoresBatch = 3;

// The item analysis server, or null when it cannot be created.
ISkuReview* CreateItemAnalysisServer()
{
    ISkuReview* pServer = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SkuReview, nullptr, CLSCTX_ALL, IID_ISkuReview, reinterpret_cast<void**>(&pServer))))
        return nullptr;
    return pServer;
}

// A failing call of the server raises its code as the COM wrapper does.
void CheckAnalysisCall(HRESULT hr)
{
    if (FAILED(hr))
        _com_issue_error(hr);
}

}  // namespace

bool CPogAssignView::ReadAnalysisRecord(ROWCOL line, const COleDateTime& now, long& key, long& store,
                                        COleDateTime& planned)
{
    const CCubeCell* pCell = GetCubeCell(line);
    if (!pCell)
        return false;
    key = MasterLong(line, 894);
    store = MasterLong(line, 7);
    CDV date;
    planned = now;
    if (pCell->GetValue(CFieldIdConv::AppField2MapField(897, m_level, ENTITY_POGMASTER), &date) && !date.IsNull()) {
        COleDateTime value;
        if (date.GetDate(value) && value.GetStatus() == COleDateTime::valid)
            planned = value;
    }
    return true;
}

void CPogAssignView::OnLayoutAnalysisSetup()
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (selected.empty())
        return;
    ISkuReview* pServer = CreateItemAnalysisServer();
    if (!pServer)
        return;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    long requestId = 0;
    try {
        if (selected.size() == 1) {
            long key = 0;
            long store = 0;
            COleDateTime planned;
            if (ReadAnalysisRecord(selected.front(), now, key, store, planned))
                CheckAnalysisCall(pServer->CreateAssignmentRequest(planned, store, key, &requestId));
        } else {
            requestId = SubmitAnalysisBatch(*pServer, selected, now);
        }
    } catch (const _com_error& error) {
        pServer->Release();
        AfxMessageBox(error.ErrorMessage(), MB_OK | MB_ICONERROR);
        return;
    }
    pServer->Release();
    if (requestId == 0)
        return;
    CString text;
    text.Format("%d", static_cast<int>(requestId));
    CSkuReviewGridView::SetRequestID(text);
    CSkuReviewGridView::SetApprovalAllowed(true);
    // The main frame's item analysis command, reached directly: sent through the frame, this
    // view's own 33062 (Unapprove) would take it.
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnDbDocOpen(nullptr, DBDOC_ITEM_ANALYSIS, HL_SECTION, 0, nullptr);
}

long CPogAssignView::SubmitAnalysisBatch(ISkuReview& server, const std::vector<ROWCOL>& selected,
                                         const COleDateTime& now)
{
    // The keys by store, with the first planned set date of each.
    std::map<long, std::vector<long>> keys;
    std::map<long, COleDateTime> dates;
    std::vector<long> order;
    for (ROWCOL line : selected) {
        long key = 0;
        long store = 0;
        COleDateTime planned;
        if (!ReadAnalysisRecord(line, now, key, store, planned))
            continue;
        auto date = dates.find(store);
        if (date == dates.end()) {
            dates[store] = planned;
            order.push_back(store);
        } else if (date->second != planned) {
            TableMessageBox(kAnalysisDifferingSetDates);
            return 0;
        }
        keys[store].push_back(key);
    }
    if (order.empty())
        return 0;
    const long kind = order.size() == 1 ? kAnalysisOneStoreBatch : kAnalysisStoresBatch;
    long batch = 0;
    CheckAnalysisCall(server.BeginBatch(&batch));
    for (long store : order)
        for (long key : keys[store]) {
            long result = 0;
            CheckAnalysisCall(server.AddToBatch(batch, store, key, kind, &result));
        }
    long requestId = 0;
    CheckAnalysisCall(server.SubmitBatch(batch, &requestId));
    return requestId;
}
