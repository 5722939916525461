// CBPTView: the BPT manager, the planogram manager in its BPT mode, listing sections of type
// "T" with their BPT master rows. Its commands keep at most one BPT active per combination of
// coordinates (merchandise, location, fixture type, orientation) and run the BPT validation.
#pragma once

#include "autofront/ViewRecords.h"
#include "managers/POGView.h"

#include <vector>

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
    bool IsRowActive(ROWCOL row) const;
    int GetRecordCount() const { return static_cast<int>(m_records.Count()); }
    std::vector<ROWCOL> GetSelection() const;

protected:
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
