/*
 * Builds the SQL that checks, accepts and deletes maintenance job items and runs it on the
 * caller's connection. The item table and its columns come from the schema map through
 * JobItemNames for deleting and accepting, while the other statements name their tables outright.
 * JobItemsWhere is the shared gate of those two changes: without items or known names, neither
 * runs anything. Database errors are not caught here but pass to the caller.
 */
#include "lifecycle/MaintenanceJobs.h"

#include "shell/OdbcValues.h"
#include "shell/StoredNames.h"

#include "HierarchyLevel.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include <cstdlib>

namespace maintenance {

namespace {

void RunJobStatement(CLorvantiDb* pDb, const CString& sql)
{
    CLorvantiDb::SaveSQL(sql);
    pDb->ExecuteSQL(sql);
}

bool JobItemStoredNames(WORD appField, CString& table, CString& column)
{
    return StoredFieldNames(CFieldIdConv::AppField2MapField(appField, HL_SECTION, kMaintenanceEntity), table, column);
}

}  // namespace

bool CanSetStatusOk(int status) { return status == kMaintained || status == kConflicts || status == kToReview; }

CString KeyList(const std::vector<long>& keys)
{
    CString list = "(";
    for (long key : keys) {
        CString item;
        item.Format("%ld,", key);
        list += item;
    }
    // Drops the comma after the last key: 4 and 9 give "(4,9," and then "(4,9". With no keys the
    // text is one character long and stays.
    if (list.GetLength() > 1)
        list = list.Left(list.GetLength() - 1);
    return list + ")";
}

bool IsPlanogramBusy(CLorvantiDb* pDb, long planogramId)
{
    CString sql;
    // A maintained item (2) counts whatever its approval, an accepted one (1) only while its
    // approval status is 0.
    sql.Format("SELECT COUNT(*) FROM tsydata.pm_job_item\n WHERE (lv7loc_id = %ld OR orig_lv7loc_id = %ld)\n"
               "   AND (pm_status_id <> 1 OR approval_status = 0)\n",
               planogramId, planogramId);
    CLorvantiDb::SaveSQL(sql);
    return std::atol(FirstColumnText(pDb, sql)) > 0;
}

void UpdateJobItemApprovalStatus(CLorvantiDb* pDb)
{
    // All items go to 0 first, because the second statement only ever raises to 1; without this,
    // an item whose approval was withdrawn would keep its old 1.
    RunJobStatement(pDb, "UPDATE tsydata.pm_job_item SET approval_status = 0\n");
    RunJobStatement(pDb,
            "UPDATE tsydata.pm_job_item SET approval_status = 1\n"
            " WHERE pm_status_id <> 0\n"
            "   AND EXISTS (SELECT * FROM tsydata.pm_assignment pma, tsydata.pogmaster pm\n"
            "                WHERE pma.pm_job_id = tsydata.pm_job_item.pm_job_id\n"
            "                  AND pma.lv7loc_id = tsydata.pm_job_item.lv7loc_id\n"
            "                  AND pm.pog_master_id = pma.pog_master_id AND pm.approval_status = 1)\n"
            "   AND NOT EXISTS (SELECT * FROM tsydata.pm_assignment pma, tsydata.pogmaster pm\n"
            "                    WHERE pma.pm_job_id = tsydata.pm_job_item.pm_job_id\n"
            "                      AND pma.lv7loc_id = tsydata.pm_job_item.lv7loc_id\n"
            "                      AND pm.pog_master_id = pma.pog_master_id AND pm.approval_status = 0)\n");
}

bool JobItemNames(CString& table, CString& keyColumn, CString& statusColumn)
{
    CString statusTable;
    // Both columns go into one statement on one table, so a status column mapped to another table
    // counts as not found.
    return JobItemStoredNames(kJobItemField, table, keyColumn) && JobItemStoredNames(kJobItemStatusField, statusTable, statusColumn) &&
           statusTable == table;
}

namespace {

// The statement's start on the listed job items: "<table> WHERE <table>.<key> IN (...)"; false
// for no items or names the map does not know.
bool JobItemsWhere(const std::vector<long>& items, CString& table, CString& statusColumn, CString& where)
{
    CString keyColumn;
    // An empty list must stop here, as it would give "IN ()", which is not standard SQL.
    if (items.empty() || !JobItemNames(table, keyColumn, statusColumn))
        return false;
    where = " WHERE " + table + "." + keyColumn + " IN " + KeyList(items);
    return true;
}

}  // namespace

void DeleteJobItems(CLorvantiDb* pDb, const std::vector<long>& items, const std::vector<long>& jobs)
{
    CString table, statusColumn, where;
    if (!JobItemsWhere(items, table, statusColumn, where))
        return;
    // Items go first: the second statement spares every job that still has an item, so in the
    // other order the jobs emptied here would stay.
    RunJobStatement(pDb, "DELETE FROM " + table + where);
    if (jobs.empty())
        return;
    RunJobStatement(pDb, "DELETE FROM tsydata.pm_job \n WHERE pm_job_id IN " + KeyList(jobs) +
                     "\n   AND NOT EXISTS (SELECT * \n                     FROM tsydata.pm_job_item pmji \n"
                     "                    WHERE pmji.pm_job_id = tsydata.pm_job.pm_job_id) \n");
}

void SetJobItemsStatusOk(CLorvantiDb* pDb, const std::vector<long>& items)
{
    CString table, statusColumn, where;
    if (!JobItemsWhere(items, table, statusColumn, where))
        return;
    CString set;
    set.Format(" = %d ", static_cast<int>(kAccepted));
    RunJobStatement(pDb, "UPDATE " + table + " SET " + statusColumn + set + where);
}

}  // namespace maintenance
