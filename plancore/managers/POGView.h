// CPOGView: the planogram manager, a planogram list view in one of three modes: planograms,
// BPTs (set by CBPTView) or fixture assemblies (set by CFixtAssembView). The mode gives the
// title, the field entities, the highlight view type, the key of the bar state and the texts
// of the context menu.
#pragma once

#include "managers/PogBaseView.h"

#include <vector>

class CCubeCell;
class CMenu;

class CPOGView : public CPogBaseView {
    DECLARE_DYNCREATE(CPOGView)
public:
    CPOGView();
    ~CPOGView() override;

    // The list base's initial update, the mode's title, its buttons and records, the
    // mode's bar state.
    void OnInitialUpdate() override;
    // The mode's bar state saved, then the list base's close.
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    // The mode's title into the frame's caption and the tool bar's.
    void SetTitle();
    // The key under which the frame keeps its bars in this mode.
    LPCTSTR GetBarStateKey() const;

    // The selected records (whole rows, or whole columns when records go across).
    std::vector<ROWCOL> GetSelectedRecords() const;
    // A line without a record of the document: the header, a summary line or past the
    // records. The planogram of a record line comes from the list base's accessors.
    bool IsSummaryLine(ROWCOL line) { return GetCubeCell(line) == nullptr; }

    // Enables the command buttons for the selection.
    void UpdateCommandButtons() override;
    // A right click on a record header: the context menu of the selected records.
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // The context menu of the selected records; false when there is none (nothing selected,
    // a view not at level 7, a summary line).
    bool BuildContextMenu(CMenu& menu);

    // The list's keys: header navigation, Enter and Tab, and Delete (whole selected
    // planograms deleted, else the selected cells cleared). Nonzero when handled.
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) override;
    // The Delete key without a key message (the Delete button and command).
    BOOL OnDelete();
    // Asks by the list's mode, then deletes the planograms of the records that pass the
    // checks and reads the list again; FALSE when the grid is read-only or the user declined.
    BOOL DeleteSelectedPlanograms(const std::vector<ROWCOL>& records);

protected:
    // The window, then its tool bar (bitmap 463), status bar and the mode's grid set; -1 when
    // a bar cannot be made.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDeleteCommand();
    // "Define as Fixture Type" on the selected planograms, the list read again after a change.
    afx_msg void OnDefineFixtureType();
    // The menu text of a command: its tool-tip part with "..." (unless plain), the mode's
    // names in it; the fallback as it stands when the string is missing.
    CString MenuText(UINT id, LPCTSTR fallback, bool dots = true) const;
    // Whether the one planogram may be deleted: neither approved nor read-only, and
    // POG_DELETE_ALLOWED on.
    bool CanDeleteOne(long pogId) const;

    afx_msg void OnOpenPogAssignments();
    afx_msg void OnDistribute();
    afx_msg void OnIncludeProducts();
    // Field Selection (command 32858) on a copy of the view's set, with the fields of level 7.
    afx_msg void OnFieldSelection();
    DECLARE_MESSAGE_MAP()
};

// CFixtAssembView: the fixture assembly manager, the planogram manager in its fixture
// assembly mode, listing planograms of type "F".
class CFixtAssembView : public CPOGView {
    DECLARE_DYNCREATE(CFixtAssembView)
public:
    CFixtAssembView();
    ~CFixtAssembView() override;

    CString GetPogTypeCondition() const override;
    // The manager's initial update with the six buttons of this view.
    void OnInitialUpdate() override;
    void UpdateCommandButtons() override;
    // The bar state under "FAviewToolbars", then the list base's close (not the manager's).
    void OnClose() override;

    // A new fixture assembly from the source cell: of type "F" and no store, with the
    // source's fixtures and sub-fixtures pointing at it; null when it could not be added.
    CCubeCell* CopyFixtureAssembly(const CCubeCell* pSource);

protected:
    // The copy of the one selected assembly, saved, listed and opened in the layout view.
    afx_msg void OnCopyFixtureAssembly();
    DECLARE_MESSAGE_MAP()
};
