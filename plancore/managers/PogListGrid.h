// The grid of the planogram manager and assignment lists while they keep their records in
// CViewRecords: selection changes and right clicks go back to the view, and the selected
// records are whole rows (or whole columns when records go across) only.
#pragma once

#include "autofront/ViewRecords.h"

class CMenu;

#include <functional>
#include <vector>

class CPogListGridCtrl : public CRecordGridCtrl {
public:
    using RightClick = std::function<BOOL(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)>;
    CPogListGridCtrl(CGridFormView* pView, std::function<void()> onSelection, RightClick onRightClick);

    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

private:
    RightClick m_onRightClick;
};

// Puts a CPogListGridCtrl in place of the form's grid control before the form's initial
// update; nothing when the view has its grid already.
void AttachPogListGrid(CGridFormView& view, std::function<void()> onSelection, CPogListGridCtrl::RightClick onRightClick);
// The selected records: whole rows (whole columns when records go across), in order; the
// current cell alone is no selection.
std::vector<ROWCOL> SelectedRecordLines(const CGridFormView& view);
// Right-click step shared by the lists: true for a record header (column 0 of a row other
// than 0, or row 0 of a column other than 0 when records go across); a record that was not
// selected becomes the only selected one.
bool SelectClickedRecord(CGridFormView& view, ROWCOL nRow, ROWCOL nCol);
// A right click of the view's grid: on a record header, the menu that build makes for the
// selected records, shown at the grid's point; the buttons updated after.
void ShowRecordMenu(CGridFormView& view, ROWCOL nRow, ROWCOL nCol, CPoint pt, const std::function<bool(CMenu&)>& build,
                    const std::function<void()>& updateButtons);
// The tool-tip part of a command's string (after its last newline), or the fallback when the
// string is missing.
CString CommandTipText(UINT id, LPCTSTR fallback);
