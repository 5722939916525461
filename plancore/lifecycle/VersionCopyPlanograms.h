// CVersionCopyPlanograms: new versions of planograms, and copies of their store assignments,
// made on the database server in one call of tsydata.p_version_copy_pog. The caller lists what
// to copy; the object stages the lists in two work tables under a job id of its own, runs the
// procedure and reads back which new planogram and assignment belongs to each source.
#pragma once

#include "core/OleDateTime.h"
#include "core/String.h"

#include <vector>

class CDatabase;
class CLorvantiDb;

// A planogram (level-7 record) to copy, and the id of its new version once copied.
struct stPlanogramCopy {
    long lPogId = 0;
    long lNewPogId = 0;
};

// An assignment (planogram master row) to copy onto the new version of its planogram from the
// effective date, and the ids the copy gave it.
struct stAssignmentCopy {
    long lPogMasterId = 0;
    long lNewPogMasterId = 0;
    long lPogId = 0;
    long lNewPogId = 0;
    COleDateTime effectiveDate;
};

class CVersionCopyPlanograms {
public:
    // Works on the connection's database (not owned). The job id comes from the key
    // generator, so that no two copies, of this user or another, share their work rows.
    explicit CVersionCopyPlanograms(CLorvantiDb* pDb);

    // Stages both lists, runs the copy and reads the work tables back into the lists (in the
    // order the database returns them). 1 when every statement succeeded, else 0 after the
    // database's reason was shown; the job's work rows are removed in every case.
    int MakeCopies(std::vector<stPlanogramCopy>& planograms, std::vector<stAssignmentCopy>& assignments);

    const CString& GetJobId() const { return m_strJobId; }

private:
    void SaveSQL(LPCTSTR lpszSQL);
    void Execute(const CString& sql);
    void Stage(const std::vector<stPlanogramCopy>& planograms, const std::vector<stAssignmentCopy>& assignments);
    void ReadBack(std::vector<stPlanogramCopy>& planograms, std::vector<stAssignmentCopy>& assignments);
    bool RemoveWorkRows();
    // Draws the job id once; false after a reported failure.
    bool EnsureJobId();

    CDatabase* m_pDatabase = nullptr;
    CString m_strJobId;
};
