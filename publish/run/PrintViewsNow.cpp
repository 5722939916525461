#include "run/PrintViewsNow.h"

#include "run/BatchData.h"
#include "run/BatchList.h"
#include "run/NotificationLog.h"
#include "run/OutputPaths.h"
#include "tables/RequestSet.h"

#include "TsyIntApi.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

void SetRequestStatus(CDatabase& db, long lRequestId, int nStatus)
{
    CString sql;
    // PostgreSQL takes the column of SET unqualified.
    sql.Format("update  tsydata.request set status = %d where tsydata.request.request_id = %ld", nStatus, lRequestId);
    db.ExecuteSQL(sql);
}

}  // namespace

int ReadRequestDestinationType(CDatabase& db, int nJobId, CString& webRoot)
{
    int type = -1;
    CString sql;
    sql.Format("Select destination_type, param1 from tsydata.request A, tsyapp.destination B where A.job_id = %d and "
               "A.num_parm2 = B.destination_set_id",
               nJobId);
    CRecordset rows(&db);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString value;
        rows.GetFieldValue(static_cast<short>(0), value);
        type = std::atoi(value);
        if (type == 3) {
            rows.GetFieldValue(static_cast<short>(1), webRoot);
            webRoot.TrimRight('\\');
            break;
        }
    }
    rows.Close();
    return type;
}

bool ClaimRequest(CRequestSet& request, CDatabase& db)
{
    if (request.m_code != "501")
        return true;
    if (request.m_status != "3")
        return false;
    CString sql;
    sql.Format("update  tsydata.request set status = 10 where tsydata.request.request_id = %ld and "
               "tsydata.request.status = 3",
               std::atol(request.m_request_id));
    try {
        CRecordset claim(&db);
        // The update names the rows it changed: none when another run claimed the row first.
        claim.Open(CRecordset::forwardOnly, sql + " returning tsydata.request.request_id", CRecordset::readOnly);
        const bool claimed = !claim.IsEOF();
        claim.Close();
        return claimed;
    } catch (CDBException* e) {
        e->Delete();
        return false;
    }
}

extern "C" void PrintViewsNow(int nJobId, const char* lpszConnect)
{
    CDatabase db;
    try {
        db.OpenEx(lpszConnect, CDatabase::noOdbcDialog);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    long requestId = 0;
    CString code;
    try {
        CString webRoot;
        const int destinationType = ReadRequestDestinationType(db, nJobId, webRoot);

        CRequestSet request(&db);
        request.m_strFilter.Format("job_id = %d", nJobId);
        request.Open();
        if (request.IsEOF())
            return;
        if (!ClaimRequest(request, db))
            return;
        requestId = std::atol(request.m_request_id);
        code = request.m_code;
        const long packageId = std::atol(request.m_num_parm1);
        const long locationId = std::atol(request.m_num_parm5);
        const int locationLevel = std::atoi(request.m_num_parm6);
        request.Close();

        CObList batchList;
        CDatabase* libraryDb = CTsyIntApi::GetDb();
        CTsyIntApi::SetDb(&db);
        try {
            CDWordArray levels;
            ReadPackageLevels(db, packageId, levels);
            if (levels.IsEmpty()) {
                CTsyIntApi::SetDb(libraryDb);
                LogNotification(&db, static_cast<int>(requestId), kNotifyPackageNotPrintable, 10007, "");
                return;
            }
            CLocationStack stores;
            ReadStores(db, stores, locationLevel, locationId);
            BuildBatchList(stores, db, batchList, request, levels, requestId, packageId, destinationType);
            AssignOutputPaths(batchList, destinationType);
            NumberFileGroups(batchList, destinationType, packageId);
        } catch (...) {
            CTsyIntApi::SetDb(libraryDb);
            DeleteBatchList(batchList);
            throw;
        }
        CTsyIntApi::SetDb(libraryDb);
        DeleteBatchList(batchList);

        // The stores' views cannot be printed and delivered by this program yet: the request
        // ends as failed, so that it neither waits for ever nor reads as distributed.
        SetRequestStatus(db, requestId, 1);
    } catch (CException* e) {
        if (requestId != 0) {
            if (code == "500") {
                AfxMessageBox(e->GetErrorText());
            }
            e->Delete();
            LogNotification(&db, static_cast<int>(requestId), kNotifyError, 10020, "");
        } else {
            e->Delete();
        }
    }
}
