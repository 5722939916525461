// The commands of the planogram lists that act on the selected records: open, copy, group,
// print, financials, a new planogram, and the approval of selected assignments. Each takes the
// selected record lines (whole rows, or whole columns when records go across), leaves summary
// lines out, and reads the list again where the records changed.
#include "managers/PogApproval.h"
#include "managers/PogBaseView.h"
#include "managers/PogListGrid.h"

#include "PlancoreModule.h"
#include "autofront/ChangeGroup.h"
#include "layoutdlgs/SegmentDefinition.h"
#include "lifecycle/PlanAssignment.h"
#include "lifecycle/PogMaster.h"
#include "managers/IEAddDlg.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"
#include "EntityBits.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "Preference.h"

#include "PlanningCommands.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr UINT kCopyingPlanogram = 55159;
constexpr UINT kSaveBeforeAssigning = 52013;
constexpr DWORD kApprovalComplete = 0x4EF6000D;

CRivletApp* ListApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// Translates an application field number into the map field of a section. Assignment records pass
// ENTITY_POGMASTER, because the same number under the default entity is looked up for a different
// one.
WORD SectionField(int appField, DWORD entity = ENTITY_LOCATION)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, entity);
}

}  // namespace

bool SaveBeforeApproving() { return SavePendingChanges(52014); }

// Returns 0 for a missing cell, field or value and for text that is not a number. Callers that
// need an id therefore test for a positive result; a stored 0 cannot be told from a missing value.
long CellNumber(const CCubeCell* pCell, WORD field)
{
    CDV value;
    long number = 0;
    if (!pCell || !field || !pCell->GetValue(field, &value) || value.IsNull() || !value.GetNum(&number))
        return 0;
    return number;
}

CommandWaitWindow::CommandWaitWindow(const CString& text) : m_pDialog(new CWaitDialog(text)) {}

// Can be called more than once: the pointer is cleared, and the IsWindow test keeps a window that
// is already gone from being destroyed again.
void CommandWaitWindow::Close()
{
    // The window deletes itself when it is destroyed.
    if (m_pDialog && ::IsWindow(m_pDialog->m_hWnd))
        m_pDialog->DestroyWindow();
    m_pDialog = nullptr;
}

// Builds a request with one new section and its type in field 903. The caller owns the request,
// and pDoc must not be null because it is used without a test. If the hierarchy has a level above
// the section, the cell with key "-1" there becomes the root container.
std::unique_ptr<CRequest> NewSectionRequest(CCubeDoc* pDoc, DWORD entity, LPCTSTR type)
{
    auto request = std::make_unique<CRequest>(pDoc);
    request->ClearItems();
    HL_TYPE above = HL_SECTION;
    CString levelName;
    if (CHierarchy(HT_LOCATION).GetPrev(above, levelName))
        request->SetRootContainer(pDoc->GetCell(above, ENTITY_LOCATION, "-1", 1));
    const int item = request->AppendAddItem(HL_SECTION, entity, nullptr, 0);
    CDV kind(DV_TEXT);
    kind.SetString(type);
    request->SetNewValue(item, SectionField(903), &kind);
    return request;
}

// Saves the parent before its children and goes down level by level. The recursion ends at product
// level, whose cells are saved but not searched for children. Relatives that are not cube cells
// are passed over.
void SaveCellWithChildren(CCubeCell* pCell)
{
    if (!pCell)
        return;
    pCell->Save();
    if (pCell->GetHierarchyLevel() >= HL_PRODUCT)
        return;
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos))
        if (auto* pChildCell = dynamic_cast<CCubeCell*>(pChild))
            SaveCellWithChildren(pChildCell);
}

namespace {

// Application field 70 of a section: its fixture segment set.
constexpr WORD kSegmentSetField = 70;

// Changes the value in the cell only, so it has to run before the copy is saved.
void GiveOwnSegmentSet(CCubeCell* pCopy, long sourceId)
{
    // The copy's segments are its own: sharing the source's set, an edit of either
    // planogram's segments would change the other's. A copy that did not take the source's
    // set over gets a copy of it all the same; a set that cannot be copied (the database's
    // message was shown) leaves the copy without one rather than sharing.
    long setId = pCopy->GetLongValue(kSegmentSetField, 0, HL_SECTION);
    if (setId <= 0)
        setId = CPogMaster().GetSegmentSetId(sourceId);
    if (setId <= 0)
        return;
    CSegmentDefinition set;
    // Example: the copy's field is empty and the source uses set 12. setId becomes 12, Copy
    // returns 40, and 40 is stored in the copy while the source keeps 12.
    const long copyId = set.Copy(setId);
    CDV value(DV_LONG);
    if (copyId > 0)
        value.SetNum(copyId);
    else
        value.SetNull();
    pCopy->SetValue(kSegmentSetField, &value);
}

}  // namespace

// The BPT mode is tested first and wins if both modes are set.
int CPogBaseView::PlanogramViewType() const
{
    if (m_bBptMode)
        return TSWA_BPT_LAYOUT;
    return m_bFixtureTypeMode ? TSWA_FIXT_ASSEMB_LAYOUT : TSWA_LAYOUT;
}

// Keeps the order of the selected lines and drops those without a planogram id. Returns 0 when
// nothing is left, so callers can skip an empty command with one test.
int CPogBaseView::GetSelectedPogIds(std::vector<long>& ids)
{
    ids.clear();
    for (ROWCOL line : SelectedRecordLines(*this)) {
        const int id = GetPogId(line);
        if (id != -1)
            ids.push_back(id);
    }
    return ids.empty() ? 0 : 1;
}

void CPogBaseView::OpenPlanogram(ROWCOL line)
{
    const int id = GetPogId(line);
    if (id == -1)
        return;
    const CCubeCell* pCell = GetCubeCell(line);
    // The BPT list keeps its records apart from the document: nothing to ask there.
    CRivletApp* pApp = ListApp();
    // OpenPlanogramOfCell does nothing without a cell, so a BPT record that has an id but no cell
    // is loaded directly.
    if (!pCell && m_bBptMode && pApp)
        pApp->LoadPlanogram(id, 0, TSWA_BPT_LAYOUT);
    else
        OpenPlanogramOfCell(pCell, id);
}

// The size is tested here too and not left to the menu state, because a command can arrive when
// the selection is no longer one record.
void CPogBaseView::OnOpenPog()
{
    const std::vector<ROWCOL> lines = SelectedRecordLines(*this);
    if (lines.size() == 1)
        OpenPlanogram(lines.front());
}

void CPogBaseView::OnAddNewPog()
{
    // Also reached as a message while the list is read-only.
    CRivletApp* pApp = ListApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (m_bReadOnly || !pDoc)
        return;
    // New planograms go to the library.
    auto request = NewSectionRequest(pDoc, ENTITY_LOCATION, m_bFixtureTypeMode ? "F" : "M");

    int result = 0;
    long id = 0;
    CString name;
    long version = 0;
    {
        // The dialog works on the raw request pointer, so the request must outlive it. Id, name
        // and version are copied out inside this block, as the new cell is reached through the
        // dialog and must not be used after it is gone.
        CIEAddDlg dialog(request.get(), IEADD_PLANOGRAM, HL_SECTION, pDoc, 1, ENTITY_LOCATION, this, 0, 0);
        result = static_cast<int>(dialog.DoModal());
        const CCubeCell* pNew = dialog.GetNewCell();
        if (result == 1 && pNew) {
            id = CellNumber(pNew, SectionField(1));
            name = pNew->GetStringValue(SectionField(67));
            version = CellNumber(pNew, SectionField(2));
        }
    }
    request.reset();
    if (result != 1 || id <= 0)
        return;
    // Fixture types are kept out of the recent file list. Other planograms are entered as name and
    // version, for example "A100 1".
    if (!m_bFixtureTypeMode) {
        CString recent;
        recent.Format("%s %d", static_cast<LPCTSTR>(name), static_cast<int>(version));
        pApp->AddToRecentFileList(recent);
    }
    pApp->LoadPlanogram(id, 0, static_cast<TSWA_VIEW_TYPE>(PlanogramViewType()));
}

// Copies one planogram in steps that build on each other: load the source, create the copy, give
// it its own segment set, save it, copy the assignments if wanted, then refresh and open it.
// Without a positive id for the copy it stops before anything is saved here.
void CPogBaseView::OnCopyPog()
{
    const std::vector<ROWCOL> lines = SelectedRecordLines(*this);
    CRivletApp* pApp = ListApp();
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CCube* pCube = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    if (lines.size() != 1 || !pCube)
        return;
    const int sourceId = GetPogId(lines.front());
    if (sourceId == -1)
        return;
    CommandWaitWindow wait(ResourceText(kCopyingPlanogram));
    CString key;
    key.Format("%d", sourceId);
    // The source is loaded by key from the section cube rather than taken from the list's own
    // record. If it cannot be loaded, pNew stays null, CellNumber gives 0 and the command ends.
    const CCubeCell* pSource = pCube->LoadMasterCell(ENTITY_LOCATION, key, static_cast<KEYSEARCH>(0));
    pDoc->SetCurrentPogKey(key);
    CCubeCell* pNew = pSource ? CMainFrame::AddObject(pSource, m_bIncludeProducts) : nullptr;
    const long newId = CellNumber(pNew, SectionField(1));
    if (newId <= 0)
        return;
    GiveOwnSegmentSet(pNew, sourceId);
    const CString name = pNew->GetStringValue(SectionField(67));
    const long version = CellNumber(pNew, SectionField(2));
    CString recent;
    recent.Format("%s %d", static_cast<LPCTSTR>(name), static_cast<int>(version));
    pApp->AddToRecentFileList(recent);
    wait.Close();
    // The copy's fixtures and products are new cells too: the cell alone would leave them out.
    SaveCellWithChildren(pNew);
    // Runs after the save, so that the new planogram is written before assignments are made for
    // its id.
    if (CAppOptions::IncludeAssignmentsOn())
        CMainFrame::CopyAssignments(sourceId, newId, name, static_cast<int>(version));
    OnViewRefresh();
    pApp->LoadPlanogram(newId, 0, m_bBptMode ? TSWA_BPT_LAYOUT : TSWA_LAYOUT);
}

// One record opens the dialog for a single planogram; several pass an array of ids. The ids vector
// must live until DoModal returns, because the dialog is given a pointer to its data.
void CPogBaseView::OnGroupPogs()
{
    const std::vector<ROWCOL> lines = SelectedRecordLines(*this);
    if (lines.size() == 1 && GetPogId(lines.front()) != -1) {
        CChangeGroup dialog(m_pDb, GetPogIdText(lines.front()), GetPogId(lines.front()), nullptr);
        dialog.DoModal();
    } else if (lines.size() > 1) {
        std::vector<long> ids;
        if (GetSelectedPogIds(ids)) {
            // The count is that of the usable ids and can be lower than the number of selected
            // lines, while the caption text comes from the first line.
            CChangeGroup dialog(m_pDb, static_cast<int>(ids.size()), GetPogIdText(lines.front()), ids.data(), nullptr);
            dialog.m_bSeveral = TRUE;
            dialog.DoModal();
        }
    }
    // Also after Cancel: someone else may have regrouped meanwhile. Through the Redraw
    // command, so that a list with records of its own reads them.
    SendMessage(WM_COMMAND, 32940);
}

void CPogBaseView::OnAssignPog()
{
    // Asked before the selection is read. If the user does not get past this step, no assignment
    // dialog opens.
    if (!SavePendingChanges(kSaveBeforeAssigning))
        return;
    const std::vector<ROWCOL> lines = SelectedRecordLines(*this);
    if (lines.size() != 1 || GetPogId(lines.front()) == -1)
        return;
    const ROWCOL line = lines.front();
    CPlanAssignment dialog(m_pDb, GetPogId(line), GetPogIdText(line), GetPogName(line),
                           std::atoi(GetPogVersion(line)), nullptr);
    dialog.DoModal();
}

// Passes the ids as a bare array with its length, which is valid for the duration of the call
// only.
void CPogBaseView::OnPrintPogs()
{
    std::vector<long> ids;
    CRivletApp* pApp = ListApp();
    if (pApp && GetSelectedPogIds(ids))
        pApp->PrintPlanograms(ids.data(), static_cast<int>(ids.size()));
}

void CPogBaseView::OnViewFinancials()
{
    std::vector<long> ids;
    CRivletApp* pApp = ListApp();
    if (!pApp || !GetSelectedPogIds(ids) || ids.size() != 1)
        return;
    const long id = ids.front();
    // The roll records are generated first, so that the grid layout opened below finds them. If no
    // statement could be obtained, the planogram is not opened.
    if (!GenerateRollRecords(id))
        return;
    if (m_bBptMode)
        pApp->LoadPlanogram(id, 0, TSWA_BPT_LAYOUT);
    else
        pApp->LoadPlanogram(id, IsPogReadOnly(id), TSWA_LAYOUT_GRID);
}

void CPogBaseView::OnGenerateFinancials()
{
    std::vector<long> ids;
    if (GetSelectedPogIds(ids))
        GenerateFinancials(ids);
}

int CPogBaseView::ClassifySelection(std::map<int, CPogApprovalRow>& approvable)
{
    approvable.clear();
    const std::vector<ROWCOL> selected = SelectedRecordLines(*this);
    CRowColArray lines;
    for (ROWCOL line : selected)
        lines.Add(line);
    std::map<int, CPogApprovalRow> notAvailable;
    std::map<int, CPogApprovalRow> approved;
    CPogMaster master;
    for (size_t i = 0; i < selected.size(); ++i) {
        const CCubeCell* pCell = GetCubeCell(selected[i]);
        // The position of a skipped line stays unused, so the keys may have gaps.
        if (!pCell)
            continue;
        CPogApprovalRow row;
        row.lMasterKey = CellNumber(pCell, SectionField(894, ENTITY_POGMASTER));
        row.lPogId = CellNumber(pCell, SectionField(895, ENTITY_POGMASTER));
        row.lStore = CellNumber(pCell, SectionField(7, ENTITY_POGMASTER));
        pCell->GetValue(SectionField(898, ENTITY_POGMASTER), &row.actualStart);
        const int position = static_cast<int>(i);
        // Availability is tested before approval: an approved assignment whose planogram is not
        // available is reported as not available.
        if (!master.IsAvailable(row.lPogId))
            notAvailable[position] = row;
        else if (CellNumber(pCell, SectionField(904, ENTITY_POGMASTER)) == 1)
            approved[position] = row;
        else
            approvable[position] = row;
    }
    const int n = static_cast<int>(selected.size());
    // The second report is not made if the first one returned false. A result of 1 does not
    // promise that approvable has entries; all rows may have been refused.
    if (!ReportRefused(notAvailable, n, 0, lines) || !ReportRefused(approved, n, 1, lines)) {
        approvable.clear();
        return 0;
    }
    return 1;
}

// The number of approvable rows chooses between the single and the several form; with none left,
// approved stays 0 and the command ends without the closing message. The list is read again only
// when something was approved.
void CPogBaseView::OnApprovePogs()
{
    std::map<int, CPogApprovalRow> approvable;
    if (!ClassifySelection(approvable))
        return;
    int approved = 0;
    if (approvable.size() == 1)
        approved = ApproveOneAssignment(approvable);
    else if (approvable.size() > 1)
        approved = ApproveSeveralAssignments(approvable);
    approvable.clear();
    if (!approved)
        return;
    TableMessageBox(kApprovalComplete);
    OnViewRefresh();
}

// Works through all selected records even if some are refused, and reads the list again once at
// the end if at least one succeeded. The refresh must stay outside the loop, since it would
// replace the records the lines refer to.
void CPogBaseView::OnUnapprovePogs()
{
    CPogMaster master;
    bool any = false;
    for (ROWCOL line : SelectedRecordLines(*this)) {
        const CCubeCell* pCell = GetCubeCell(line);
        if (pCell && master.UnApproveAssignment(CellNumber(pCell, SectionField(894, ENTITY_POGMASTER))) == 1)
            any = true;
    }
    if (any)
        OnViewRefresh();
}

// OnAddNewPog tests the same flag itself, because the command can arrive without passing through
// this update.
void CPogBaseView::OnUpdateAddNew(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bReadOnly); }

void CPogBaseView::OnUpdateOneRecord(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedCount() == 1); }

void CPogBaseView::OnUpdateAnyRecord(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection()); }

void CPogBaseView::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
