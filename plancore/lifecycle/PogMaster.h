// CPogMaster: the planogram master service. A planogram is assigned to a store section by one
// row of the planogram master table; callers make the service on the stack when they need it,
// ask it about those rows and drop it. It works on the application's shared connection.
#pragma once

#include "core/String.h"
#include "core/Time.h"
#include "core/Types.h"

#include <memory>
#include <utility>
#include <vector>

class CData;
class CDataDef;
class CDV;
class CLorvantiDb;

class CPogMaster {
public:
    // Takes the application's connection and reads the setting "APPROVAL_DATE" (default 1);
    // nothing is cached yet.
    CPogMaster();

    // Whether one of the planogram's master rows is approved (approval status non-zero); 0
    // without a connection, for a planogram without rows, and on a database error (reported
    // by the lookup).
    int IsApproved(long planogramId);
    // Whether the planogram has a master row (is assigned to some store).
    int IsAssigned(long planogramId);
    // With the setting "POG_AVAILABLE_CHECK" (default 0) off, always; with it on, whether the
    // planogram record's status (level 7, field 81) is 3 (available).
    int IsAvailable(long planogramId);
    // Whether the planogram record's auto-split flag (level 7, field 313) is set.
    int IsAutoSplit(long planogramId);
    // The planogram's fixture segment set as stored (application field 70); 0 when none.
    long GetSegmentSetId(long planogramId);
    // Whether one of the planogram's rows has movement applied; when none has and
    // "POG_AVAILABLE_CHECK" is on, IsAvailable's answer.
    int IsReadOnly(long planogramId);

    // The master row of the key, from the cache or loaded into it; a key without a row, or
    // held by more than one row, gives zeros and empty values.
    long GetPogId(long masterId);
    CString GetPogUserId(long masterId);
    long GetVersion(long masterId);
    long GetSectionId(long masterId);
    long GetStoreId(long masterId);
    CTime GetPlannedDate(long masterId);
    CTime GetActualDate(long masterId);
    // A time of zero when the row has no end date.
    CTime GetEndDate(long masterId);
    int HasBeenApproved(long masterId);
    int HasMovement(long masterId);

    // The key of the planogram's row in the section, 0 when it has none there; of several,
    // the lowest key.
    long GetPogMasterId(long sectionId, long planogramId);

    // Whether the section has a master row, an approved one, one with movement applied.
    int SectionHasAssignments(long sectionId);
    int SectionHasApprovedAssignments(long sectionId);
    int SectionHasMovement(long sectionId);
    // Whether the row of the key is approved.
    int IsAssignmentApproved(long masterId);
    // Whether the planogram may be edited in the layout: exactly one row, neither approved nor
    // with movement, and no auto-split. masterId gets that row's key whenever there is exactly
    // one row, else 0.
    int CanEditPog(long planogramId, long& masterId);

    // A new unapproved row of the planogram in the section (with the planned set date as the
    // actual one too while "APPROVAL_DATE" is on), then the available space of the automation
    // results cleared and the user exit "POGAssign" run with the new key. 0 when the row could
    // not be saved, or when the clearing failed (the row stays, the exit does not run).
    int Assign(long planogramId, const CString& pogUserId, long version, long sectionId, long storeId,
               const CDV& plannedDate);
    // Copies every master row of the section to the new section of the store, each under a new
    // key with movement not applied, saved at once; the number copied, or -1 with the
    // database's text when the rows could not be read (nothing copied) or a copy was refused.
    int DuplicateSectionRows(long sourceSection, long newSection, long newStore, CString& error);
    // Remove the row of the planogram in the section, or of the key, after asking; never one
    // that is approved or has movement applied.
    int UnAssign(long planogramId, long sectionId);
    int UnAssignAssignment(long masterId);
    // Remove every removable row of the planogram or the section, without asking; 1 when
    // every row went.
    int UnAssignAll(long planogramId);
    int SectionUnAssignAll(long sectionId);
    // Clears the available linear space of the automation results of the merchandise related
    // to the row, within the automation cycle's period while AUTO_BUSINESS_CYCLE is on; 1 also
    // when planogram automation is off or there is nothing to clear.
    int ClearAvailSpace(CData* pRow);
    // The automation cycle's period (tsyapp.tess_config; 0 when not set); 0 on a database error.
    int GetAutoCyclePeriod(long& periodId);
    // The dates of the period; 0 when it has none or on a database error.
    int GetPeriodStartEndDate(long periodId, CTime& start, CTime& end);
    // The row of the key through a new definition of level 7, planogram master entity: the
    // definition is always handed over, the row only on success (1). The caller deletes both.
    static int GetPogMasterRecordForSection(long masterId, CData** ppData, CDataDef** ppDef);

    // Approval of the first row of the planogram in the section, of every row of the
    // planogram, of the row of the key, with the actual set date to approve with; each runs the
    // checks in their order and asks where they ask. Removing approvals likewise. After each
    // saved change the main frame's cascade carries it on.
    int Approve(long planogramId, long sectionId, const CDV& date);
    int ApproveAll(long planogramId, const CDV& date);
    int ApproveAssignment(long masterId, const CDV& date);
    int UnApprove(long planogramId, long sectionId);
    int UnApproveAll(long planogramId);
    int UnApproveAssignment(long masterId);
    // Stamps approver, approval day and the exception flag of the lead-time rule on the row (not
    // saved); with bAsk an approval inside the lead time is asked first (No: 0, nothing written).
    // The lead time counts whole days to the date from today's midnight, or with bFromNow from
    // the present moment.
    int TrackPogApprovalChange(CData* pRow, const CDV& date, int bAsk, bool bFromNow = false);
    // Approver, approval day and exception flag of an unapproved row (not saved).
    static void ClearApprovalStamps(CData* pRow);
    // Sets the approval status and the automation approval mark (while planogram automation is
    // allowed, or with bMarkWhenMapped whenever the map has the field), saves the row and
    // cascades; 0 after reporting a failed save.
    int SaveApproval(CData* pRow, bool bApproved, bool bMarkWhenMapped);
    // Whether another approved row of the row's section starts on the day of the date: its
    // planogram user id then comes back. A database error is shown and gives false.
    bool FindApprovalOverlap(const CData* pRow, const CDV& date, CString& otherPogUserId);
    // Whether the dimensions of the row's planogram match its section's.
    bool CheckIfDimensionsMatch(const CData* pRow);
    // Whether the row's store has closed on or before the date (also on a database error).
    int CheckIfStoreClosed(CData* pRow, const CDV& date);
    // Whether the row's stored actual set date lies before today.
    int CheckIfPogStartDatePast(const CData* pRow);

private:
    // What one row's approval or its removal came to.
    enum class RowOutcome { done, stopped, movement, endAll };
    RowOutcome ApproveRow(CData* pRow, const CDV& date, bool bAll);
    RowOutcome UnApproveRow(CData* pRow, bool bAll);
    // Approves (pDate given) or unapproves the first of the rows whose fields hold the values.
    int ApproveFirstRow(const std::vector<std::pair<WORD, long>>& fieldValues, const CDV* pDate);
    bool CheckIfMovementApplied(const CData* pRow);
    bool CheckIfPogApproved(const CData* pRow);
    bool CheckIfPogStarted(const CData* pRow);
    bool CheckIfApprovalOverlaps(const CData* pRow, const CDV& date);
    long Get_POG_MASTER_ID(const CData* pRow);
    // Whether the past-date rule applies: the stored actual set date, or the date that the
    // approval stores, lies before today.
    bool IsApprovalBackdated(const CData* pRow, const CDV& date);
    // Removes the rows met by the selection that may go; 1 when all went.
    int UnAssignRows(WORD keyField, long key);
    // Removes one row after the question; fieldValues: (application field, value) pairs.
    int UnAssignOne(const std::vector<std::pair<WORD, long>>& fieldValues);
    // Sets the approval status (and the automation mark while automation is allowed), saves
    // the row and cascades; stopped after reporting a failed save.
    RowOutcome SaveApprovalChange(CData* pRow, bool bApproved);
    // Whether a master row of the planogram exists (anyRow) or has the field non-zero.
    int PlanogramRowsWith(long planogramId, WORD appField, bool anyRow);
    // The same over the rows whose key field (an application field) holds the key.
    int RowsWith(WORD keyField, long key, WORD appField, bool anyRow);
    // The master rows whose application fields hold the values, read whole; false after a
    // reported database error.
    bool SelectRows(const std::vector<std::pair<WORD, long>>& fieldValues, CDataDef& def,
                    std::vector<std::unique_ptr<CData>>& rows);
    // The first value of a field of the planogram record (level 7); false when there is none.
    bool PlanogramNumber(long planogramId, int appField, long& value);
    // Loads the row of the key into the cache; 0, with the cache cleared, when no row or more
    // than one holds the key.
    int LoadData(long masterId);
    void Cache(long masterId);
    // The member of the cached row, after loading the row of the key when it is not cached.
    template <typename T>
    const T& Cached(long masterId, const T& member)
    {
        Cache(masterId);
        return member;
    }
    void ClearCache();

    CLorvantiDb* m_pDb = nullptr;  // the application's, not owned
    int m_bApprovalDate = 1;       // an approval also writes the actual set date
    // The cached master row; key 0: nothing cached.
    long m_lMasterId = 0;
    long m_lPogId = 0;
    CString m_strPogUserId;
    long m_lVersion = 0;
    long m_lSectionId = 0;
    long m_lStoreId = 0;
    CTime m_plannedDate;
    CTime m_actualDate;
    CTime m_endDate;
    int m_bApproved = 0;
    int m_bMovement = 0;
};
