// The stores of a distribution as a queue that runners on any machine share: one row of
// tsydata.distrib_store_job per store, written when the request is taken up. A runner takes
// a waiting store (or one whose lease ran out) under a lease it renews on a connection of its
// own; a store's documents reach the destination folder only when its runner ends it still
// holding it (done, or failed with what it printed), and the runner that ends the last store ends the request.
#pragma once

#include "afx.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class CDatabase;

// Store job status values.
enum : int {
    kStoreJobFailed = 1,
    kStoreJobDone = 2,
    kStoreJobWaiting = 3,
    kStoreJobTaken = 10,
};

// A store taken more often than this fails.
constexpr int kStoreJobMaxAttempts = 3;

// This process as a runner: its id (host:pid unless set) and the seconds a taken store stays
// its own without renewal. The id also names the runner's print driver folder.
void SetDistributionRunner(LPCTSTR lpszRunnerId, int nLeaseSeconds);
CString DistributionRunnerId();
int DistributionLeaseSeconds();
// How long a store may go without progress (no page printed, no entry begun) before its lease
// is no longer renewed: a store whose work hangs goes to another runner. 600 s unless set.
void SetDistributionWatchdog(int nSeconds);
int DistributionWatchdogSeconds();

// One store a runner holds.
class CStoreJob {
public:
    long m_lRequestId = 0;
    int m_nStoreSeq = 0;
    long m_lStoreId = 0;
    int m_nAttempt = 0;
    CString m_strRunner;
    CString m_strPreviousRunner;  // who held it before (a lease that ran out), or empty
    CString m_strMessage;         // why it failed, written to the row

    bool LeaseLost() const { return m_bLeaseLost; }
    void LoseLease() { m_bLeaseLost = true; }
    // A message box or dialog of the store's work that nobody was there to answer: the store
    // fails, its message the first such text.
    void FailUnanswered(const CString& text);
    bool Unanswered() const { return m_bUnanswered; }
    // The store's work moved on (an entry begun); with the pages printed, what the lease's
    // watchdog looks for.
    void NoteProgress() { ++m_nProgress; }
    unsigned long Progress() const { return m_nProgress; }
    // Where the store's merged documents wait for the end of the store.
    CString StagingFolder() const;
    void AddDocument(const CString& staged, const CString& target) { m_documents.emplace_back(staged, target); }
    const std::vector<std::pair<CString, CString>>& Documents() const { return m_documents; }
    // Removes the documents that wait and their folder.
    void DiscardDocuments();

private:
    std::atomic<bool> m_bLeaseLost{false};
    bool m_bUnanswered = false;
    std::atomic<unsigned long> m_nProgress{0};
    std::vector<std::pair<CString, CString>> m_documents;
};

// Writes one waiting row per store (in the order given, numbered from 1). Inside the caller's
// transaction.
void WriteStoreJobs(CDatabase& db, long lRequestId, const std::vector<long>& storeIds);

// Takes the first waiting store, or the first whose lease ran out, of the request (or, for
// 0, of any batch request): the job's values. FALSE when there is none.
BOOL TakeStoreJob(CDatabase& db, CStoreJob& job, long lRequestId);

// Ends the store in one transaction, with the request row locked: marks it done or failed
// while this runner still holds it (else the documents are discarded and FALSE returned),
// moves its documents, done or failed, into their destination folders (a document that cannot be put there
// fails the store), and when it was the request's last store, ends the request: 2 when every
// store is done, else 1. requestStatus gets the request's new status, 0 when it goes on.
BOOL FinishStoreJob(CDatabase& db, CStoreJob& job, bool bSucceeded, int& nRequestStatus);

// Whether the request has ended (status 1 or 2).
BOOL RequestEnded(CDatabase& db, long lRequestId);

// Renews the lease of a store every third of it, on a connection of its own, while it lives
// and the store makes progress; a renewal that finds the store no longer this runner's, or a
// store without progress for the watchdog's time, marks the lease lost (renewal stops).
class CLeaseHeartbeat {
public:
    CLeaseHeartbeat(LPCTSTR lpszConnect, CStoreJob& job);
    ~CLeaseHeartbeat();
    CLeaseHeartbeat(const CLeaseHeartbeat&) = delete;
    CLeaseHeartbeat& operator=(const CLeaseHeartbeat&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The runner's own print driver folder's parent is removed when empty; a driver folder left
// by a runner of this machine that no longer runs is removed.
void RemoveStaleDriverFolders(const CString& previousRunner);
// Every print driver folder (and documents folder) that a runner of this machine left when it
// ended without removing them, killed or crashed; "_printdriver_" itself when it is empty then.
void RemoveEndedRunnersDriverFolders();
