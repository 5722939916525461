// Selection and context-menu steps of the planogram manager and assignment lists, on the
// list base's grid: the selected records are whole rows (or whole columns when records go
// across) only.
#pragma once

#include "LookupLists.h"

#include "managers/GridFormView.h"

class CMenu;

#include <functional>
#include <memory>
#include <vector>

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
// The state of a context menu item: grayed or enabled.
inline UINT MenuItemGrayed(bool grayed) { return grayed ? MF_GRAYED : MF_ENABLED; }
// The tool-tip part of a command's string (after its last newline), or the fallback when the
// string is missing.
CString CommandTipText(UINT id, LPCTSTR fallback);
class CCubeCell;
class CCubeDoc;
class CFieldDef;
class CMapField;
class CRequest;
class CWaitDialog;
// Saves the cell, then each of its children down to the products, parents before children:
// a copied section's fixtures and products are new cells of their own.
void SaveCellWithChildren(CCubeCell* pCell);
// With SAVE_PROMPT on and the global document modified: the question whether to save before
// approving (52014), and the save on Yes. False when the planner said No.
bool SaveBeforeApproving();
// A number of a cell by field id; 0 when null, missing or not a number.
long CellNumber(const CCubeCell* pCell, WORD field);
// The request of a new section of the planogram library (the master cell "-1" of the level
// above sections as its container): one add item of the entity bits with the planogram type.
std::unique_ptr<CRequest> NewSectionRequest(CCubeDoc* pDoc, DWORD entity, LPCTSTR type);
// A command's modeless wait window, closed on every way out of the command.
class CommandWaitWindow {
public:
    explicit CommandWaitWindow(const CString& text);
    ~CommandWaitWindow() { Close(); }
    CommandWaitWindow(const CommandWaitWindow&) = delete;
    CommandWaitWindow& operator=(const CommandWaitWindow&) = delete;
    void Close();

private:
    CWaitDialog* m_pDialog;
};
