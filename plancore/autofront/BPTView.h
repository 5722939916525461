// CBPTView: the BPT manager, the planogram manager in its BPT mode, listing sections of type
// "T" with their BPT master rows. Its commands keep at most one BPT active per combination of
// coordinates (merchandise, location, fixture type, orientation) and run the BPT validation.
#pragma once

#include "autofront/ViewRecords.h"
#include "managers/POGView.h"

#include <vector>

class CCubeCell;
class CData;

class CBPTView : public CPOGView {
    DECLARE_DYNCREATE(CBPTView)
public:
    CBPTView();
    ~CBPTView() override;

    CString GetPogTypeCondition() const override;
    // The manager's initial update, the nine command buttons, the first read of the BPTs.
    void OnInitialUpdate() override;

    // Enables the command buttons for the selection and names the Activate button after the
    // selected BPT's state.
    void UpdateButtons();
    void UpdateCommandButtons() override { UpdateButtons(); }
    // Reads the BPTs again and fills the grid; a database error is shown and leaves it empty.
    void LoadRecords();

    // The section id of the first active BPT with these coordinates; -1 when none. Database
    // errors reach the caller as CDBException.
    static long GetActiveBPTId(long unused, long merchId, long locationId, long fixtureTypeId, long orientationId,
                               long locationLevel);
    // The highest section version among the BPTs of these coordinates; 0 when none.
    static long GetMaxBPTVersion(long locationId, long locationLevel, long merchId, long merchLevel,
                                 long fixtureTypeId, long orientationId);

    // The BPT's section id (field 1) of a grid row; -1 for a row without a record.
    long GetRowPogId(ROWCOL row) const;
    // The list's commands read the BPTs from this view's own records.
    int GetPogId(ROWCOL line) override { return static_cast<int>(GetRowPogId(line)); }
    CString GetPogIdText(ROWCOL line) override;
    bool IsRowActive(ROWCOL row) const;
    int GetRecordCount() const { return static_cast<int>(m_records.Count()); }
    std::vector<ROWCOL> GetSelection() const;

    // Delete removes the selected BPTs with their affinity groups; other keys as the manager.
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) override;

    // The copy (BPTViewCopy.cpp): the section with its fixtures, optionally products and
    // affinity groups, for the coordinates and method the copy-method dialog gives back (537 a
    // new version, 538 new coordinates); null when cancelled or not added.
    CCubeCell* CopyBPTCell(const CCubeCell* pSource, int& locationId, int& locationLevel, CString& locationName,
                           int& merchId, int& merchLevel, CString& merchName, int& orientationId,
                           CString& orientationName, int& fixtureTypeId, CString& fixtureTypeName, int& method);
    // The copy's master row from the source's (a new version); the one active BPT per
    // coordinates asked. Database errors reach the caller as CDBException.
    void CopyBPTMaster(long sourceId, long copyId, const CString& copyName);
    // The source's affinity groups (by name) and their product memberships for the copy.
    void CopyAffinityGroups(const CCubeCell* pSource, const CCubeCell* pCopy);

protected:
    // New BPT (6301, 32978) on the BPT Add dialog, opened in a BPT layout.
    afx_msg void OnNewBPT();
    // Copy (6304, 33050) of the one selected BPT, saved and opened in a BPT layout.
    afx_msg void OnCopyBPT();
    std::vector<bool> ButtonStates() const;
    bool ButtonAllowed(int n) const { return n >= 0 && n < kMaxButtons && ButtonStates()[static_cast<size_t>(n)]; }

    afx_msg void OnActivate();
    afx_msg void OnValidate();
    // Map to Profile (6308, 33063): the selected BPTs' profile chosen and written, then the list
    // read again.
    afx_msg void OnMapToProfile();
    afx_msg void OnDelete();
    afx_msg void OnRedraw();
    DECLARE_MESSAGE_MAP()

    CViewRecords m_records;  // in grid order
};
