// CAutoProfilesDlg: the "Profiles" dialog, the manager of the optimisation profiles of
// planogram automation. It lists the stored profiles, collects new, copied, edited and deleted
// ones in memory (the last action on a profile id winning) and writes them on OK, each
// profile's statements in one transaction of the dialog's connection; Cancel writes nothing.
#pragma once

#include "AutoSettings.h"

#include "afxcmn.h"
#include "afxwin.h"

#include <map>
#include <memory>

class CLorvantiDb;

class CAutoProfilesDlg : public CDialog {
public:
    enum { IDD = 2082 };

    // db: the connection of the list, the key generator and every save statement (borrowed).
    CAutoProfilesDlg(CLorvantiDb* db, CWnd* pParent);
    ~CAutoProfilesDlg() override;

    // The profiles touched since the dialog opened, by id, and not yet written.
    const std::map<int, std::unique_ptr<CProfile>>& PendingProfiles() const { return m_Pending; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnNMClickProfileList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBnClickedProfilesNew();
    afx_msg void OnBnClickedProfilesEdit();
    afx_msg void OnBnClickedProfilesCopy();
    afx_msg void OnBnClickedProfilesDelete();
    // Writes the pending profiles; closes with IDOK when all were written, else stays open.
    afx_msg void OnBnClickedOk();
    DECLARE_MESSAGE_MAP()

private:
    // Appends one list row per stored profile of planogram automation, by name.
    BOOL GetProfiles();
    // A properties dialog's profile stored as a new one under a new key, and its row added.
    void AddNewProfile(const CProfile& edited);
    void SelectRow(int row);
    void EnableRowButtons(BOOL enable);
    // The first selected row, or -1.
    int SelectedRow() const;
    // Replaces (and frees) the pending profile of its id.
    void SetPending(std::unique_ptr<CProfile> profile);
    // One pending profile's statements, in a transaction of their own.
    BOOL SaveProfile(const CProfile& profile);

    BOOL AreBPTsAssignedForProfile(int id);
    BOOL AreAutoOutcomeAssignedForProfile(int id);
    BOOL InsertProfile(const CProfile* pProfile);
    BOOL UpdateProfile(const CProfile* pProfile);
    BOOL DeleteProfile(long id);
    BOOL PurgeData(const CString& table, long id);
    BOOL PurgeAll(long id);
    BOOL InsertProfileEntries(const CProfile* pProfile);
    BOOL InsertHorizontalSpanConstraint(const CProfile* pProfile);
    BOOL InsertOptimizationRunTimeConstraint(const CProfile* pProfile);
    BOOL InsertAllowBrokenProductSequenceConstraint(const CProfile* pProfile);
    BOOL InsertAllowFlexibleAffinityMapUsageConstraint(const CProfile* pProfile);
    BOOL InsertAffinityMap(const CProfile* pProfile);
    BOOL RetrieveAffinityMap(const CProfile* pProfile, long& mapId);
    BOOL DeleteAffinityMap(long mapId);
    BOOL UpdateAutoOutcomeTable(int id);
    BOOL UpdateBptMastTable(int id);
    BOOL InsertConstraint(const CProfile* pProfile, int constraintId, const CString& value);
    // Runs the statement; FALSE after the error's report.
    BOOL Execute(const CString& sql);
    // The first row's first column of the query as a whole number; FALSE after the error's
    // report, found FALSE when there is no row.
    BOOL QueryFirst(const CString& sql, long& value, bool& found);

    CLorvantiDb* m_pDb;  // borrowed
    CListCtrl m_ProfileList;
    std::map<int, std::unique_ptr<CProfile>> m_Pending;  // by profile id
};
