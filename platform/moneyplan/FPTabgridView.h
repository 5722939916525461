// CFPTabgridView: the worksheet grid of a plan container. It shows one location of the
// worksheet at a time (the frame's bar chooses it): a row per merchandise member and shown
// measure, members in tree order and indented under the root ("Total Merchandise" for the
// merchandise root), a column per time member in the order the plan made them. A typed number
// is one change request through the plan's engine, a pasted block one request; a refusal, or
// text that is no number, keeps the old values. Read-only worksheets, join cells and the
// root's mix% are grey and take no typing. Cells with exceptions are marked. Save, Submit and
// Exceptions are the bar's; a merchandise layout worksheet has the tabs "Active Layer" and
// "Unassigned", whose join passes run against the layout's store, and its cells drag onto a
// store layout as plan cells. Linked to a store layout it is the layout's partner: Approve asks
// the layout to approve the chosen member's plan, or that of every member that passed.
#pragma once

#include "TabgridView.h"

#include "HierarchyLevel.h"

#include "afxtempl.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCubeCell;
class CDV;
class CExceptionItem;
class CFactCell;
class CPlanContainer;
class CSubcube;
class CSubcubeCoordinateSet;

class CFPTabgridView : public CTabgridView {
    DECLARE_DYNCREATE(CFPTabgridView)
public:
    // The six working measures a worksheet shows first.
    static const WORD kWorkingMeasures[6];
    // The layout space a merchandise layout worksheet shows after them (its joins' space).
    static constexpr WORD kLayoutSpace = 25337;
    // The messages of the layout a merchandise layout worksheet is linked to: its active
    // layer changed (wParam the layer), and it goes.
    // The message that asks the layout to approve its plan (wParam the member, or -1 for all
    // that passed; the result 1 when applied).
    enum { kLayerChanged = WM_USER + 500, kLayoutGone = WM_USER + 37, kApprovePlan = WM_USER + 501 };

    CFPTabgridView();
    ~CFPTabgridView() override;

    void OnInitialUpdate() override;
    // Hint 0: the request's cells changed (repainted); hints 1 to 3: joins came, changed or
    // went (rows again).
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CPlanContainer* GetPlan() const;
    // "<global plan> - <worksheet>", with " (Read Only)" for a read-only worksheet.
    CString GetPlanTitle() const;
    BOOL IsPlanReadOnly() const;

    // The locations offered (tree order) and the one shown.
    struct PlanLocation {
        HL_TYPE level;
        long member;
        CString text;
        int depth;
    };
    const std::vector<PlanLocation>& GetLocations() const { return m_locations; }
    int GetLocationIndex() const { return m_nLocation; }
    void ShowLocation(int index);
    // The measures shown for each member (field ids, in order); rows follow.
    const std::vector<WORD>& GetShownMeasures() const { return m_measures; }
    void SetShownMeasures(const std::vector<WORD>& fields);
    // The fields the Measures chooser offers, in order: the working measures, the plan's
    // other versions of the six (stored, top-down and bottom-up by merchandise and location,
    // history) and the rules' mix% fields. Only the working measures and the mix% fields take
    // typing; the other versions are shown for reference.
    std::vector<WORD> GetOfferedMeasures() const;
    bool IsEditableMeasure(WORD field) const;

    // Where a cell of the grid stands in the plan: the fact cell (null for none) and field.
    CFactCell* GetFactCellAt(ROWCOL nRow, ROWCOL nCol) const;
    WORD GetFieldAt(ROWCOL nRow) const;
    // The row of a member's measure, the column of a time member; 0 when not shown.
    ROWCOL FindRow(HL_TYPE merchLevel, long merchMember, WORD field) const;
    ROWCOL FindCol(HL_TYPE timeLevel, long timeMember) const;
    // True when the cell takes no typing (read-only worksheet, join cell, the root's mix%).
    BOOL IsCellLocked(ROWCOL nRow, ROWCOL nCol) const;
    // True when the cell has an exception row; its tooltip names both measures 1 and the
    // variance.
    BOOL HasException(ROWCOL nRow, ROWCOL nCol) const;

    // One change request for the typed values (cells and their fields), through the engine,
    // applied when accepted. FALSE, and nothing changed, when it was refused or the worksheet
    // is read-only.
    struct CellEdit {
        CFactCell* pCell;
        WORD field;
        double value;
    };
    BOOL ApplyEdits(const std::vector<CellEdit>& edits);

    // The merchandise layout tabs (0 active layer, 1 unassigned): the join pass of the tab.
    int GetActiveTab() const { return m_nTab; }
    void SelectTab(int tab);

    // The grid kit's hooks.
    ROWCOL GetRowCount() override;
    ROWCOL GetColCount() override;
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy, int nType = 0) override;
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt = gxOverride,
                          int nType = 0) override;
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range) override;
    BOOL OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                              ROWCOL& nDndColExt) override;

    // The bar's commands.
    afx_msg void OnPlanSave();
    afx_msg void OnPlanSubmit();
    afx_msg void OnPlanExceptions();
    afx_msg void OnPlanMeasures();
    afx_msg void OnUpdatePlanSave(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePlanSubmit(CCmdUI* pCmdUI);
    // Approve (a merchandise layout worksheet linked to its layout): the member of the current
    // row when it stands at the automation's merchandise level (AUTO_MLP_LEVEL), else -1 for
    // every member that passed; asked first, then sent to the layout with the partner's flag
    // handed over, which the layout raises while it works. The join pass runs again after.
    afx_msg void OnPlanApprove();
    afx_msg void OnUpdatePlanApprove(CCmdUI* pCmdUI);
    // The member Approve takes (-1: all that passed) and its name.
    long GetApprovalMember(CString* pName = nullptr);
    // The partner's approval flag, raised by the layout while it approves.
    const int* GetApprovalFlag() const { return &m_nApproving; }
    bool IsLinkedToLayout() const { return m_pLayout && ::IsWindow(m_hLayout); }

protected:
    afx_msg void OnSelchangeLocation();
    afx_msg void OnSelchangeTabs(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnLayerChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayoutGone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct PlanRow {
        HL_TYPE level;
        long member;
        WORD field;
        CString text;
        int depth;
        bool first;  // the member's first measure row
    };
    struct PlanColumn {
        HL_TYPE level;
        long member;
        CString text;
    };
    // The axes from the plan's fact cells: locations, rows, columns.
    void BuildAxes();
    void BuildRows();
    // Widens each period's column to its title and widest number in the location shown.
    void FitNumberColumns();
    // Every fact cell of the plan with its coordinates (tree merchandise levels).
    void ForEachFactCell(const std::function<void(CFactCell*, const CSubcubeCoordinateSet&)>& visit) const;
    void ReadExceptions();
    void FillBar();
    CString MeasureTitle(WORD field) const;
    // The measure's title in the rows and the chooser: the map's, with the version where
    // another offered measure has the same.
    CString ShownTitle(WORD field) const;
    mutable std::map<WORD, CString> m_titles;
    CString FormatValue(WORD field, double value) const;
    // The layout's store for the join passes (null when none).
    const CCubeCell* LinkedStore() const;
    void RunJoinPass();
    // The plan when it may be written, its current edit stored first; null when read-only.
    CPlanContainer* PlanToWrite();
    void Refresh();
    static std::string Key(long a, long b, long c, long d, long e, long f);
    // The key of the shown location's cell at a grid cell; empty outside the values.
    std::string KeyAt(ROWCOL nRow, ROWCOL nCol) const;

    std::vector<PlanLocation> m_locations;
    std::vector<PlanRow> m_rows;
    std::vector<PlanColumn> m_columns;
    std::vector<WORD> m_measures;
    std::map<std::string, CFactCell*> m_cells;  // by location, merchandise and time
    std::map<std::string, CString> m_exceptions;  // the tooltip of a cell with exceptions
    std::map<int, CString> m_memberTexts;
    int m_nLocation = 0;
    int m_nTab = 0;
    CView* m_pLayout = nullptr;  // the linked layout view, told when the grid goes
    HWND m_hLayout = nullptr;    // its window, while it has one
    int m_nApproving = 0;        // raised by the layout while it approves
};
