// CAutoOutcome: the automation results table tsydata.auto_results, one row per store,
// merchandise node, merchandise level and plan type, and the approval of the planograms
// behind a row. Every answer is read from the database at the time of the call, except the
// existence of the last key asked for and the current automation layer.
#pragma once

#include "core/String.h"
#include "core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDatabase;
class CException;
class CRecordset;

// The plan type of results rows, job definitions and optimisation profiles.
enum PLAN_TYPE : int {
    PLAN_TYPE_PLANOGRAM = 0,  // planogram automation
    PLAN_TYPE_LAYOUT = 1      // layout automation
};

// The enumerations hold any number the table holds.
// Product fill mode of a row (names in tsyapp.boolean_lkup).
enum AUTO_FILL_MODE : int { AUTO_FILL_MODE_OFF = 0, AUTO_FILL_MODE_ON = 1 };

// Where the minimum gap goes; always set together with the minimum gap width.
enum GAP_MODE : int {
    GAP_BETWEEN_PRODUCTS = 0,
    GAP_BETWEEN_FACINGS = 1
};

// Automation status ids (names in tsydata.auto_status_lkup); the store itself writes these two.
enum AUTO_STATUS_STATE : int {
    AUTO_STATUS_UNAPPROVED_BY_USER = 8,
    AUTO_STATUS_APPROVED_BY_USER = 12
};

// Failure reason ids; a new row starts with this one and a user's approval change writes it back.
enum AUTO_FAILURE_STATE : int { AUTO_FAILURE_RESET = 6 };

class CAutoOutcome {
public:
    // No connection yet; SetConnectionInfo gives it one.
    explicit CAutoOutcome(PLAN_TYPE type = PLAN_TYPE_PLANOGRAM, bool silent = false);
    // On the caller's open connection, which the store never closes.
    CAutoOutcome(CDatabase* db, PLAN_TYPE type, bool silent);
    // On a connection of its own, opened with OpenEx (connect, options); none when it fails.
    CAutoOutcome(const char* connect, unsigned long options, PLAN_TYPE type, bool silent);
    // Copies share a connection the store opened; it closes when the last of them goes.
    CAutoOutcome(const CAutoOutcome& other) = default;
    CAutoOutcome& operator=(const CAutoOutcome& other) = default;
    virtual ~CAutoOutcome();

    // A new connection of its own with no query time-out; the one it opened before is given up.
    void SetConnectionInfo(const char* connect, unsigned long options);

    // The key of every row operation is (store, merchandise, merchandise level) and the
    // object's plan type. Getters return whether the row was found; a NULL reads 0.
    bool GetPeriod(int store, int merch, int level, int& period);
    bool GetParentLocation(int store, int merch, int level, int& location);
    bool GetComposite(int store, int merch, int level, int& composite);
    bool GetSegmentCount(int store, int merch, int level, int& count);
    bool GetFillMode(int store, int merch, int level, AUTO_FILL_MODE& mode);
    bool GetGapMode(int store, int merch, int level, GAP_MODE& mode);
    bool GetGapMinWidth(int store, int merch, int level, double& width);
    bool GetAutomationStatus(int store, int merch, int level, int& status);
    // The status of every member of the level that has a row for the store, by member, in one
    // statement (a member's first row, as GetAutomationStatus reads it); false on an error.
    bool GetAutomationStatuses(int store, int level, std::map<int, int>& statuses);
    bool GetBPTId(int store, int merch, int level, int& bpt);
    bool GetProfileID(int store, int merch, int level, int& profile);
    bool GetReasonForFailure(int store, int merch, int level, AUTO_FAILURE_STATE& reason);
    bool GetScoreId(int store, int merch, int level, int& score);
    bool GetTimeId(int store, int merch, int level, int& timeId);
    bool GetTimeLevel(int store, int merch, int level, int& timeLevel);
    bool GetAutoResultId(int store, int merch, int level, int& id);
    // True when the row exists and its flag is not 0.
    bool IsSubAssortmentAvailable(int store, int merch, int level);
    bool IsMerchGroupChanged(int store, int merch, int level);
    bool IsInScope(int store, int merch, int level);
    bool IsApproved(int store, int merch, int level);
    // One real column of the row (0.0 for NULL).
    bool GetGapField(int store, int merch, int level, const char* column, double& value);

    // Setters write one column of the row; false when there is no row or the update failed.
    bool SetPeriod(int store, int merch, int level, int period);
    bool SetParentLocation(int store, int merch, int level, int location);
    bool SetComposite(int store, int merch, int level, int composite);
    bool SetSegmentCount(int store, int merch, int level, int count);
    bool SetSubAssortmentAvailable(int store, int merch, int level, bool available);
    bool SetMerchGroupChanged(int store, int merch, int level, bool changed);
    bool SetInScope(int store, int merch, int level, bool inScope);
    bool SetAutomationStatus(int store, int merch, int level, int status);
    bool SetBPTId(int store, int merch, int level, int bpt);
    bool SetReasonForFailure(int store, int merch, int level, AUTO_FAILURE_STATE reason);
    bool SetScoreId(int store, int merch, int level, int score);
    bool SetTimeId(int store, int merch, int level, int timeId);
    bool SetTimeLevel(int store, int merch, int level, int timeLevel);
    // -1 writes NULL.
    bool SetProfileID(int store, int merch, int level, int profile);
    // A real column of the row Exists found last (six decimals); call Exists first.
    bool SetGapField(const char* column, double value);

    // Whether the row exists; the answer for the last key asked is kept.
    bool Exists(int store, int merch, int level);
    // Adds the row with a new id (true, unchanged, when it exists already).
    bool Insert(int store, int merch, int level, int period, int timeId, int timeLevel,
                bool inScope, AUTO_STATUS_STATE status, bool replanMerchGroup, bool approved);
    // Deletes the composite planograms, the scorecards and every results row; true when all
    // eight statements succeeded.
    bool ClearTable();

    // Approves or unapproves the row and, unless skipped, its planograms. A period other than
    // 0 must be the row's.
    bool SetApproval(int store, int merch, int level, bool approved, int userId,
                     bool skipPlanogramApproval, int period);
    // Approves or unapproves the current planogram-master rows of the row's location links.
    bool ApprovePOG(int store, int merch, int level, bool approved, int userId);
    // Puts the row back into planning when its time id and level are the ones given (or
    // whatever they are, in single-layer mode).
    bool SetDirty(int store, int merch, int level, int timeId, int timeLevel);
    // Change the row's mode, unapprove it and mark its model planograms for re-planning.
    bool SetFillMode(int store, int merch, int level, AUTO_FILL_MODE mode);
    bool SetGapMode(int store, int merch, int level, GAP_MODE mode, double minWidth);
    bool ClearErrorValues(int store, int merch, int level);
    // True also when there is no row.
    bool ClearAvailableSpace(int store, int merch, int level);
    // Takes a composite planogram apart on the server: 0 on success, -1 on failure.
    int Unstitch(int compositeId);

    // The queries the approval rests on.
    // The current automation layer (read once; 0 when it could not be read).
    int GetCurrentLayer();
    bool GetPeriodStartEndDate(int period, CTime& start, CTime& end);
    bool GetLocLinkVector(int store, int merch, int level, int layer, std::vector<int>& links);
    // Appends "merch_id = m and merch_level = l" of every other group on the link, joined by OR.
    bool GetRelatedMLPs(int locLink, int merch, int level, int layer, CString& condition);
    // True when a group of the condition is unapproved in the store (and on a database error).
    bool CheckForUnapprovedMLPs(int store, const char* condition);
    // The link's current planogram-master row (the last one read); no actual start is CTime 0.
    bool GetPogMasterData(int locLink, CTime start, CTime end, int& pogMasterId, int& modelId,
                          CTime& actualStart, bool& movementApplied);
    // User id 0 and time 0 write NULL.
    bool UpdatePogMaster(int pogMasterId, int status, int userId, CTime date, int exception);
    bool UpdateUserModifyFlag(int lv7locId, const char* flag);
    // True when the store closed on or before the date (and on a database error).
    bool CheckIfStoreClosed(int store, CTime date);
    // True when the link has an approved planogram starting on the date (and on a database error).
    bool CheckIfApprovalOverlaps(CTime date, int locLink);

    static const char* const m_szSQLQueryFieldMask;
    static const char* const m_szSQLUpdateMask;
    static const char* const m_szSQLUpdateMaskNULL;
    static const char* const m_szSQLUpdateMaskForGap;
    static const char* const m_szSQLInsertMask;
    static const char* const m_szSQLQueryGaUserId;
    static const char* const m_szSQLUnstitchMask;

private:
    // Forgets the cached key and layer and reads the automation user; false on a database error.
    bool Initialize();
    void OpenOwnConnection(const char* connect, unsigned long options, bool noQueryTimeout);
    bool GetField(int store, int merch, int level, const char* column, int& value);
    bool SetField(const char* column, int value);
    bool SetColumn(int store, int merch, int level, const char* column, int value);
    bool IsFlagSet(int store, int merch, int level, const char* column);
    long GetSetting(const char* key, long defaultValue);
    bool ResetTable(const char* statement);
    int GetNextAutoResultId();
    bool MarkModelPlanogramsDirty();
    // Runs an update whose format takes the key and the plan type.
    bool ExecuteForKey(const char* format, int store, int merch, int level);

    // Reads the rows of a forward-only query while onRow returns true; false after reporting
    // a database error, or without a connection.
    bool ReadRows(const char* sql, const std::function<bool(CRecordset&)>& onRow);
    // Runs one statement; false after reporting its error, or without a connection.
    bool ExecuteStatement(const char* sql);
    // Standard output in silent mode, else the exception's error box or a message box.
    void ReportException(const CException* e) const;
    void Report(const char* text) const;

    bool m_bOwnConnection = false;
    CDatabase* m_pDatabase = nullptr;
    int m_nCachedId = 0;
    int m_nCachedStore = 0;
    int m_nCachedMerch = 0;
    int m_nCachedLevel = 0;
    int m_nCurrentLayer = 0;
    bool m_bCachedAnswer = false;
    int m_nGaUserId = -1;
    PLAN_TYPE m_PlanType = PLAN_TYPE_PLANOGRAM;
    bool m_bSilent = false;
    // Keeps a connection the store opened alive for it and its copies.
    std::shared_ptr<CDatabase> m_ownedDatabase;
};
