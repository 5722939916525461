/*
 * Copies planograms and their assignments through two work tables whose rows carry the object's
 * job id. MakeCopies inserts the sources, calls the database procedure, reads the old and new ids
 * back into the caller's lists and finally deletes the work rows. Statements run through Execute
 * throw on a database error, which MakeCopies and RemoveWorkRows catch and report.
 */
#include "lifecycle/VersionCopyPlanograms.h"

#include "shell/OdbcValues.h"

#include "IdGen.h"
#include "LorvantiDb.h"

#include "afxdb.h"

CVersionCopyPlanograms::CVersionCopyPlanograms(CLorvantiDb* pDb) : m_pDatabase(pDb)
{
    EnsureJobId();
}

// Called from the constructor and again by MakeCopies, so a draw that failed at first is tried
// again on the next copy. An id once drawn is kept for the object's life. A nonempty id also
// implies a database, which is why Execute does not test the pointer.
bool CVersionCopyPlanograms::EnsureJobId()
{
    if (!m_strJobId.IsEmpty())
        return true;
    if (!m_pDatabase)
        return false;
    try {
        // The counter of the planogram work table: unique among all sessions.
        m_strJobId.Format("%ld", CIdGen(m_pDatabase).GetNextId(71, 0, 1));
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        m_strJobId.Empty();
    }
    return !m_strJobId.IsEmpty();
}

void CVersionCopyPlanograms::SaveSQL(LPCTSTR lpszSQL) { CLorvantiDb::SaveSQL(lpszSQL); }

void CVersionCopyPlanograms::Execute(const CString& sql)
{
    // Traced before it runs, so a statement that fails is in the trace too.
    SaveSQL(sql);
    m_pDatabase->ExecuteSQL(sql);
}

// The new ids go in as NULL, and ReadBack fetches them after the procedure has run. The procedure
// call must stay last, since it is given nothing but the job id and depends on the rows staged
// above.
void CVersionCopyPlanograms::Stage(const std::vector<stPlanogramCopy>& planograms,
                                   const std::vector<stAssignmentCopy>& assignments)
{
    CString sql;
    for (const stPlanogramCopy& pog : planograms) {
        sql.Format("insert into tsydata.t_pogs_to_copy (job_id, lv7loc_id, new_lv7loc_id) values(%s, %d, NULL)",
                   static_cast<LPCTSTR>(m_strJobId), static_cast<int>(pog.lPogId));
        Execute(sql);
    }
    for (const stAssignmentCopy& assignment : assignments) {
        CString date;
        // Builds an ODBC date literal, which does not depend on regional settings: 5 March 2024
        // becomes {d'2024-03-05'}. The time of day is dropped.
        date.Format("{d'%04ld-%02ld-%02ld'}", static_cast<long>(assignment.effectiveDate.GetYear()),
                    static_cast<long>(assignment.effectiveDate.GetMonth()),
                    static_cast<long>(assignment.effectiveDate.GetDay()));
        sql.Format("insert into tsydata.t_assignments_to_copy (job_id, lv7loc_id, new_lv7loc_id, pog_master_id, "
                   "new_pog_master_id, effective_date) values(%s, %d, NULL, %d, NULL, %s)",
                   static_cast<LPCTSTR>(m_strJobId), static_cast<int>(assignment.lPogId),
                   static_cast<int>(assignment.lPogMasterId), static_cast<LPCTSTR>(date));
        Execute(sql);
    }
    sql.Format("{ call tsydata.p_version_copy_pog(%s) }", static_cast<LPCTSTR>(m_strJobId));
    Execute(sql);
}

// Replaces the contents of both lists, so positions from before the call no longer apply and
// results must be matched by source id. The effective date is not read back and is left at its
// default in the new entries.
void CVersionCopyPlanograms::ReadBack(std::vector<stPlanogramCopy>& planograms,
                                      std::vector<stAssignmentCopy>& assignments)
{
    planograms.clear();
    {
        const CString sql = "SELECT lv7loc_id, new_lv7loc_id\n  FROM tsydata.t_pogs_to_copy\n WHERE job_id = " +
                            m_strJobId + "\n";
        SaveSQL(sql);
        CRecordset rows(m_pDatabase);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext())
            planograms.push_back({ColumnLong(rows, 0), ColumnLong(rows, 1)});
    }
    assignments.clear();
    const CString sql =
        "SELECT pog_master_id, new_pog_master_id, lv7loc_id, new_lv7loc_id\n  FROM tsydata.t_assignments_to_copy\n "
        "WHERE job_id = " +
        m_strJobId + "\n";
    SaveSQL(sql);
    CRecordset rows(m_pDatabase);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        stAssignmentCopy copy;
        copy.lPogMasterId = ColumnLong(rows, 0);
        copy.lNewPogMasterId = ColumnLong(rows, 1);
        copy.lPogId = ColumnLong(rows, 2);
        copy.lNewPogId = ColumnLong(rows, 3);
        assignments.push_back(copy);
    }
}

bool CVersionCopyPlanograms::RemoveWorkRows()
{
    bool removed = true;
    // Each table has its own try block, so a failed delete on the first does not keep the second
    // from being emptied.
    for (const char* table : {"t_pogs_to_copy", "t_assignments_to_copy"}) {
        CString sql;
        sql.Format("DELETE FROM tsydata.%s WHERE job_id = %s\n", table, static_cast<LPCTSTR>(m_strJobId));
        try {
            Execute(sql);
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            removed = false;
        }
    }
    return removed;
}

int CVersionCopyPlanograms::MakeCopies(std::vector<stPlanogramCopy>& planograms,
                                       std::vector<stAssignmentCopy>& assignments)
{
    if (!EnsureJobId())
        return 0;
    int result = 1;
    try {
        Stage(planograms, assignments);
        ReadBack(planograms, assignments);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        result = 0;
    }
    // Runs after a failure as well, because the next call on this object uses the same job id and
    // would read leftover rows back. A failed cleanup turns the result to 0 even if the copies
    // were made.
    if (!RemoveWorkRows())
        result = 0;
    return result;
}
