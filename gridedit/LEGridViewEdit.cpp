// The layout editor's edits: a cell's new text becomes a change request on the document,
// applied with an "Edit" command of the undo history; pastes go the same way; undo and redo
// run the document's history.
#include "LEGridView.h"

#include "GridCommands.h"
#include "GridServices.h"
#include "GridShell.h"
#include "GrideditModule.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FixtureAssembly.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Plane.h"
#include "Request.h"
#include "RequestItem.h"
#include "ViewHints.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "Highlight.h"
#include "HighlightSet.h"

#include "DV.h"

#include "PSShelf.h"

#include "LayoutShell.h"

#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRangeList.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"
#include "window/CmdUI.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// The two numbers named for questions and the two for commands are string ids handed to GridString
// together with an English text; the two DWORD values go to ShowGridMessage and AskGridMessage.
const UINT kLeEditCommand = 55221;
const UINT kLeMasterQuestion = 4007;
const DWORD kLeSoftlinesFacings = 0x8EEE0004;
const DWORD kLeQuestionBox = 0xCEEE0001;
const UINT kLeDeleteCommand = 55194;

// Both ends count: 402, 403 and 404 pass, 401 and 405 do not. ChangeCellText asks this before it
// looks at the soft lines rule.
bool IsFacingsField(int appField) { return appField >= 402 && appField <= 404; }

}  // namespace

// The value is read through the cell in the field's own data type and format. A missing
// definition, a missing model field and a failed read all give an empty string, so a caller cannot
// tell them from an empty value.
CString CLEGridView::FieldText(const CCubeCell& cell, int field)
{
    CFieldDef* pDef = m_pGridCfg ? m_pGridCfg->GetFieldDef(field) : nullptr;
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pDef && pServices ? pServices->GetMapField(pDef->GetFieldId()) : nullptr;
    if (!pField)
        return CString();
    const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
    CDV value(static_cast<DV_TYPE>(pField->GetDataType()), format);
    if (!cell.GetValue(pDef->GetFieldId(), &value, 0, HL_NONE, nullptr, this, nullptr))
        return CString();
    long number = 0;
    const std::map<long, CString>& lookup = pDef->GetLookupMap();
    // The lookup text wins only when the value yields a number that the map holds. A number
    // missing from the map falls through to plain formatting, so the cell still shows something.
    if (!lookup.empty() && value.GetNum(&number)) {
        const auto it = lookup.find(number);
        if (it != lookup.end())
            return it->second;
    }
    CString text = value.GetFormatedText(format, pField->GetDecimals());
    text.TrimRight();
    return text;
}

// Typed edits, pastes and cells emptied with the Delete key all reach the document here. The
// checks and questions come first, then the text is converted, and only then is a request built.
// FALSE covers every refusal and also an unchanged text, so it does not always mean an error.
BOOL CLEGridView::ChangeCellText(ROWCOL row, ROWCOL col, CString text, BOOL bPaste)
{
    // The grid can be turned: with records in rows, row 5 and column 3 mean record 5 and field 3;
    // with records in columns the same cell is record 3 and field 5.
    const int record = static_cast<int>(m_bRecordsInRows ? row : col);
    const int field = static_cast<int>(m_bRecordsInRows ? col : row);
    if (record <= 0 || field <= 0 || !m_pGridCfg || field >= m_pGridCfg->GetFieldCount() || !m_pDocument)
        return FALSE;
    if (IsSummaryRow(record))
        return FALSE;
    CFieldDef* pDef = m_pGridCfg->GetFieldDef(field);
    // A pasted range can run across hidden fields; those keep their values.
    if (bPaste && !pDef->GetFieldShow())
        return FALSE;
    const WORD fieldId = pDef->GetFieldId();
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    CCubeCell* pCell = GetRecordCell(record);
    if (!pField || !pCell)
        return FALSE;
    // Whatever happens below, the cell ends showing the document's value.
    struct CShowStored {
        CLEGridView& view;
        int field;
        ROWCOL row, col;
        const CCubeCell* pCell;
        // This runs on every return below, the successful one included, so refusals need no code
        // of their own to put the old value back. It reads pCell after the request was applied, so
        // the cell must still exist then. The former lock state is restored, not simply TRUE,
        // because callers may already have released the lock.
        ~CShowStored()
        {
            const BOOL wasLocked = view.LockReadOnly(FALSE);
            view.GridCellSetup(field, row, col, pCell);
            view.LockReadOnly(wasLocked);
            view.RefreshSummaries(view.m_bRecordsInRows ? row : col, field);
        }
    } showStored{*this, field, row, col, pCell};

    const int appField = CFieldIdConv::MapField2AppField(fieldId);
    // This check stands before any question or conversion, so the user sees just the one message
    // and the document is not touched.
    if (IsFacingsField(appField)) {
        CLayoutShell* pShell = CLayoutShell::FromApp();
        if (pShell && pShell->IsSoftLines(pCell)) {
            ShowGridMessage(kLeSoftlinesFacings);
            return FALSE;
        }
    }
    // The old text comes from the document's cell and not from the grid, which already holds the
    // new text at this point.
    const CString oldText = FieldText(*pCell, field);
    // A typed text equal to the stored one makes no request and so no undo step. Pastes and edits
    // over several cells go on even when the text is the same.
    if (!bPaste && oldText == text && !m_bMultiCellEdit)
        return FALSE;
    if (!ConfirmFixtureTypeChange(*pCell, fieldId))
        return FALSE;
    // A member of a fixture assembly moves with the whole assembly; its other fields change
    // as an assembly's request.
    bool assemblyRequest = false;
    long assemblyId = 0, assemblyNumber = 0;
    GetFixtureAssemblyAttributes(pCell, assemblyId, assemblyNumber);
    // A positive assembly id marks a member. Planograms of kind "F" are exempt, and there a
    // fixture is edited like any other cell.
    if ((pField->GetLevel() == HL_FIXTURE || pField->GetLevel() == HL_SUBFIXTURE) && assemblyId > 0 &&
        PlanogramKindAbove(*pCell) != "F") {
        // These four fields are changed by a difference instead of a value: typing 12.5 over 10
        // gives 2.5, and each member adds that to its own number. The branch returns here, so the
        // master question, the stripping of signs and the lookup below do not apply to it.
        if (appField == 14 || appField == 15 || appField == 16 || appField == 301) {
            const double difference = std::atof(text) - std::atof(oldText);
            return MoveEntireFixtureAssembly(pCell, fieldId, difference);
        }
        assemblyRequest = true;
    }
    const DWORD entity = pField->GetEntity();
    if (entity == ENTITY_MASTER || entity == 0x800000) {
        // A typed edit that gets this far is always asked about; a paste is asked about only when
        // its text differs from the stored one.
        if (!bPaste || text != oldText) {
            CString question = GridString(kLeMasterQuestion,
                                            "Changing master field %1 will change %2 for all locations.\n Do you want "
                                            "to continue?");
            question.Replace("%1", pField->GetName());
            question.Replace("%2", pField->GetName());
            // Set before the box opens, because OnEndEditing reads this flag together with
            // m_bDestroying and then leaves without starting another edit.
            m_bMasterPromptShown = TRUE;
            if (AskGridMessage(kLeQuestionBox, static_cast<LPCTSTR>(question)) == IDNO)
                return FALSE;
        }
    } else if (!bPaste) {
        m_bMasterPromptShown = FALSE;
    }
    const auto type = static_cast<DV_TYPE>(pField->GetDataType());
    // Numbers may be typed with the signs they are shown with: "$1,250.50" becomes "1250.50" and
    // "35%" becomes "35". The two-byte pound sign has to go first, since removing the single byte
    // 0xA3 before it would leave the other byte behind in the text. Trimming comes last, because a
    // removed sign can leave a blank, as in "$ 5".
    if (type == 5 || type == 11) {
        // The pound sign the program shows is UTF-8 (two bytes); a typed Latin-1 one is one.
        text.Replace(kPoundSignUtf8, "");
        for (const char* strip : {"$", ",", "%", "\xA3"})
            text.Remove(strip[0]);
        text.Trim();
    }
    // The reverse of the lookup in FieldText: a text the user sees is turned back into the one
    // that is stored. A text the table does not know goes on as typed and has to pass the
    // conversion below.
    auto reverse = m_mapLookupMaps.find(field);
    CString stored;
    if (reverse != m_mapLookupMaps.end() && reverse->second && reverse->second->Lookup(text, stored))
        text = stored;
    CDV value(type, static_cast<FMT_TYPE>(pField->GetFormatType()));
    // A text that does not fit the field's type ends here with a beep. No request exists yet, and
    // showStored puts the old value back.
    if (!value.SetText(text, static_cast<FMT_TYPE>(pField->GetFormatType()))) {
        MessageBeep(MB_OK);
        return FALSE;
    }
    // A field of a higher level is the ancestor's of that level.
    const CCubeCell* pTarget = pCell;
    // Level numbers grow with depth, so a smaller one belongs to an ancestor. A section's field
    // edited on a fixture's record climbs from the fixture to its section, and the request then
    // changes the section.
    if (pField->GetLevel() != HL_NONE && pField->GetLevel() < pCell->GetHierarchyLevel()) {
        while (pTarget && pTarget->GetHierarchyLevel() > pField->GetLevel())
            pTarget = static_cast<const CCubeCell*>(pTarget->GetParent());
        // The climb can run out of parents or step past the wanted level when a chain has no cell
        // of that level. Changing the nearest cell instead would write the field to the wrong
        // level, so the edit is refused.
        if (!pTarget || pTarget->GetHierarchyLevel() != pField->GetLevel())
            return FALSE;
    }
    CRequest request(m_pDocument);
    request.ClearItems();
    request.SetRootContainer(m_pRootCell);
    if (assemblyRequest) {
        request.SetIsFixtAssembly(true);
        // No leading cell is named here, unlike in MoveEntireFixtureAssembly, where the later
        // members name the first one.
        request.SetFixtAssemblyCell(nullptr);
    }
    const int item = request.AppendChangeItem(pTarget);
    request.SetNewValue(item, fieldId, &value);
    CWaitCursor wait;
    auto* pCommand = new CUserCommand(GridString(kLeEditCommand, "Edit"), m_pDocument);
    const int applied = m_pDocument->RequestApply(request, new CUnitCommandItem("ChangeGridCell", pCommand));
    // Once the command is in the history it belongs there, and deleting it would leave the history
    // with a dangling pointer. Only a command that never got in is still ours to free.
    if (!applied && !pCommand->IsInHistory())
        delete pCommand;
    return applied ? TRUE : FALSE;
}

// The order of the result matters: MoveEntireFixtureAssembly moves the first entry as the leader
// and names it in the requests of the others. There are three sources: the section's fixtures when
// the field is of another level than the cell, the cell's children when the grid shows a single
// line, and otherwise the cells of the plane.
std::vector<CCubeCell*> CLEGridView::AssemblyMembersToMove(CCubeCell& cell, const CMapField& field)
{
    std::vector<CCubeCell*> members;
    long id = 0, number = 0;
    if (field.GetLevel() != cell.GetHierarchyLevel()) {
        // A fixture's field edited on its sub-fixture: the fixtures of the section in its
        // fixture's assembly.
        auto* pParent = static_cast<CCubeCell*>(cell.GetParent());
        GetFixtureAssemblyAttributes(pParent, id, number);
        const CCubeCell* pSection = pParent ? static_cast<const CCubeCell*>(pParent->GetParent()) : nullptr;
        for (const CCubeCell* pFixture : ChildrenOf(pSection)) {
            long memberId = 0, key = 0;
            GetFixtureAssemblyAttributes(pFixture, memberId, key);
            // The id only tells that a fixture is in some assembly; the number tells in which one.
            // Both tests are needed here and in the loops below.
            if (pFixture->GetHierarchyLevel() == HL_FIXTURE && memberId > 0 && key == number)
                members.push_back(const_cast<CCubeCell*>(pFixture));
        }
        return members;
    }
    GetFixtureAssemblyAttributes(&cell, id, number);
    CObList ordered;
    const int lines = static_cast<int>(m_bRecordsInRows ? GetRowCount() : GetColCount());
    bool fixtureList = false;
    if (lines <= 1) {
        // One record: the assembly's sub-fixtures under its fixture, leader first.
        for (const CCubeCell* pMember : ChildrenOf(&cell)) {
            long memberId = 0, key = 0;
            GetFixtureAssemblyAttributes(pMember, memberId, key);
            if (memberId > 0 && key == number)
                ordered.AddTail(const_cast<CCubeCell*>(pMember));
        }
    } else {
        int index = 0;
        // At most one cell fewer than the grid has lines is looked at: with 6 lines the index runs
        // from 0 to 4, which makes five cells. Without a plane the loop does not run.
        for (POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr; pos && index <= lines - 2; ++index) {
            CCubeCell* pMember = m_pPlane->GetNext(pos);
            long memberId = 0, key = 0;
            GetFixtureAssemblyAttributes(pMember, memberId, key);
            if (pMember && memberId > 0 && key == number) {
                ordered.AddTail(pMember);
                fixtureList = fixtureList || pMember->GetHierarchyLevel() == HL_FIXTURE;
                continue;
            }
            auto* pParent = pMember ? static_cast<CCubeCell*>(pMember->GetParent()) : nullptr;
            GetFixtureAssemblyAttributes(pParent, memberId, key);
            // A sub-fixture that does not match by itself may sit on a fixture that does; then the
            // fixture is taken in its place. The Find keeps a fixture with several such
            // sub-fixtures from being added once for each, which would move it by the difference
            // several times.
            if (pMember && pMember->GetHierarchyLevel() == HL_SUBFIXTURE && memberId > 0 && key == number &&
                !ordered.Find(pParent)) {
                ordered.AddTail(pParent);
                fixtureList = true;
            }
        }
    }
    // Only a list of sub-fixtures alone is sorted. A list with fixtures in it keeps the order in
    // which the plane gave them.
    if (!fixtureList)
        CFixtureAssembly(id, number).SortSubfixturesOfThisAssembly(ordered);
    for (POSITION pos = ordered.GetHeadPosition(); pos;) {
        auto* pMember = static_cast<CCubeCell*>(ordered.GetNext(pos));
        // Once the list holds a fixture, the sub-fixtures are left out and only the fixtures are
        // moved.
        if (!fixtureList || pMember->GetHierarchyLevel() != HL_SUBFIXTURE)
            members.push_back(pMember);
    }
    return members;
}

// Each member gets a request of its own, but all of them share one command, so a single undo takes
// back the whole move. It is all or nothing: a refusal at any member returns the earlier ones to
// their places.
BOOL CLEGridView::MoveEntireFixtureAssembly(CCubeCell* pCell, WORD fieldId, double difference)
{
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    const std::vector<CCubeCell*> members = pCell && pField ? AssemblyMembersToMove(*pCell, *pField) : std::vector<CCubeCell*>();
    if (members.empty() || !m_pDocument) {
        // No member to move: nothing changes and the cell shows its old value again.
        m_bInEndEditing = FALSE;
        return FALSE;
    }
    const auto type = static_cast<DV_TYPE>(pField->GetDataType());
    const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
    auto* pCommand = new CUserCommand(GridString(kLeEditCommand, "Edit"), m_pDocument);
    CWaitCursor wait;
    for (size_t i = 0; i < members.size(); ++i) {
        // Each member moves by the difference from its own place.
        CDV value(type, format);
        double number = 0;
        // A value that is null or cannot be read counts as 0, so such a member ends at the
        // difference itself. With a difference of 2.5, members at 10 and 30 go to 12.5 and 32.5,
        // which keeps their distance.
        if (ReadFieldValue(*members[i], fieldId, value) && !value.IsNull())
            number = std::atof(value.GetFormatedText(format, pField->GetDecimals()));
        CString text;
        text.Format("%f", number + difference);
        CDV moved(type, format);
        moved.SetText(text, format);
        CRequest request(m_pDocument);
        request.ClearItems();
        request.SetRootContainer(m_pRootCell);
        // The first member goes as a plain change; the following ones are marked as assembly
        // requests that refer to it.
        if (i > 0) {
            request.SetIsFixtAssembly(true);
            request.SetFixtAssemblyCell(members[0]);
        }
        const int item = request.AppendChangeItem(members[i]);
        request.SetNewValue(item, fieldId, &moved);
        if (m_pDocument->RequestApply(request, new CUnitCommandItem("ChangeGridCell", pCommand)))
            continue;
        // Refused: the members moved so far go back, and the move leaves the history.
        CCommandHistory* pHistory = m_pDocument->GetHistory();
        // The undo is run only when this command is the next one to be undone, since otherwise it
        // would take back some other edit. Undoing has to come before removing: a command taken
        // out first could no longer return the moved members.
        if (pCommand->IsInHistory() && pHistory && pHistory->GetUndoCommand() == pCommand) {
            pHistory->UndoCommand();
            pHistory->RemoveCommand(pCommand);
        }
        // After the removal above, or when no member was ever moved, the history does not hold the
        // command and it is freed here.
        if (!pCommand->IsInHistory())
            delete pCommand;
        m_bInEndEditing = FALSE;
        return FALSE;
    }
    m_bInEndEditing = FALSE;
    return TRUE;
}

// TRUE means go on, either because no question was needed or because the user said yes. The
// question comes up only for two section fields, and only while the second of them reads -1 in
// this cell.
BOOL CLEGridView::ConfirmFixtureTypeChange(const CCubeCell& cell, WORD fieldId)
{
    const WORD name = CFieldIdConv::AppField2MapField(67, HL_SECTION, ENTITY_LOCATION);
    const WORD type = CFieldIdConv::AppField2MapField(101, HL_SECTION, ENTITY_LOCATION);
    if ((fieldId != name && fieldId != type) || cell.GetLongValue(type) != -1)
        return TRUE;
    CString question;
    if (fieldId == name) {
        CModelServices* pServices = CModelServices::FromApp();
        const CMapField* pName = pServices ? pServices->GetMapField(name) : nullptr;
        question.Format(GridString(4022, "You are updating a Fixture Type Planogram.\nChanging its '%s' may cause "
                                           "confusion.\nDefine as Fixture Type again if you decide to make this "
                                           "change\nin order to update the name in the Fixture Type lookup.\nDo you "
                                           "want to continue?"),
                        pName ? static_cast<LPCTSTR>(pName->GetName()) : "");
    } else {
        question = GridString(4023, "You are changing the attribute that identifies this planogram as a Fixture "
                                      "Type.\nDo you want to continue?");
    }
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Every path returns TRUE, so the grid may leave the cell even when the change was refused;
// ChangeCellText has put the stored value back by then.
BOOL CLEGridView::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    RestoreSelection();
    if (m_bMasterPromptShown && m_bDestroying) {
        m_bMasterPromptShown = FALSE;
        m_bDestroying = FALSE;
        return TRUE;
    }
    // The flag holds for one call: it is cleared as it is used, and the next edit is handled
    // normally.
    if (m_bSkipEndEditing) {
        m_bSkipEndEditing = FALSE;
        return TRUE;
    }
    // A message box opened by ChangeCellText can take the focus and end the editing a second time.
    // The nested call leaves here, so one edit does not become two requests.
    if (m_bInEndEditing)
        return TRUE;
    m_bInEndEditing = TRUE;
    if (nRow > 0 && nCol > 0) {
        // The text has to be read before ChangeCellText, which writes the stored value over it.
        // The other selected cells still need the text as it was typed.
        const CString text = GetValueRowCol(nRow, nCol);
        const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
        m_bMultiCellEdit = FALSE;
        if (pSelection)
            for (POSITION pos = pSelection->GetHeadPosition(); pos;) {
                const CGXRange* pRange = pSelection->GetNext(pos);
                // More than one selected cell in any shape counts: a range wider or taller than
                // one cell, but also two separate single cells.
                if (pRange && (pRange->GetWidth() > 1 || pRange->GetHeight() > 1 || pSelection->GetCount() > 1))
                    m_bMultiCellEdit = TRUE;
            }
        // The edited cell goes first as a typed edit with its questions; the rest of the selection
        // follows as a paste that skips this cell.
        ChangeCellText(nRow, nCol, text, FALSE);
        if (m_bMultiCellEdit)
            OnChangeMultiCells(nRow, nCol, text);
        m_bMultiCellEdit = FALSE;
    }
    m_bInEndEditing = FALSE;
    return TRUE;
}

void CLEGridView::OnChangeMultiCells(ROWCOL nRow, ROWCOL nCol, const CString& text)
{
    // A line without a record cell has nothing to spread, so the selection is left alone.
    if (!GetRecordCell(static_cast<int>(m_bRecordsInRows ? nRow : nCol)))
        return;
    PasteIntoSelection(text, nRow, nCol);
}

// The text is written into each grid cell first, and DoPaste then reads it from there into the
// document. Passing 0 and 0 skips no cell beyond the headers, which are left out anyway; the
// Delete key uses it that way with an empty text.
void CLEGridView::PasteIntoSelection(const CString& text, ROWCOL skipRow, ROWCOL skipCol)
{
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    if (!pSelection)
        return;
    // The ranges are copied before anything changes. Each paste applies a request, which can come
    // back through OnUpdate and reload the grid, and a position in the live selection list should
    // not have to outlast that.
    std::vector<CGXRange> ranges;
    for (POSITION pos = pSelection->GetHeadPosition(); pos;)
        if (const CGXRange* pRange = pSelection->GetNext(pos))
            ranges.push_back(*pRange);
    for (CGXRange range : ranges) {
        // Selections of whole rows or columns carry no real limits. This gives them some: in a
        // grid of 20 columns, row 4 selected as a whole becomes columns 1 to 20.
        range.ExpandRange(1, 1, GetRowCount(), GetColCount());
        for (ROWCOL row = range.top; row <= range.bottom; ++row)
            for (ROWCOL col = range.left; col <= range.right; ++col) {
                if ((row == skipRow && col == skipCol) || row == 0 || col == 0)
                    continue;
                // A read-only cell takes no text.
                const CGXStyle& style = LookupStyleRowCol(row, col);
                if (style.GetIncludeReadOnly() && style.GetReadOnly())
                    continue;
                // The lock is released for this one write and restored before DoPaste, which
                // handles the lock itself where it needs to.
                const BOOL wasLocked = LockReadOnly(FALSE);
                SetValueRange(CGXRange(row, col), text);
                LockReadOnly(wasLocked);
                DoPaste(row, col);
            }
    }
}

// Expects the new text to be in the grid cell already. The header and read-only tests are made
// again here, so the method also holds for a caller that has not made them.
void CLEGridView::DoPaste(DWORD row, DWORD col)
{
    if (row == 0 || col == 0)
        return;
    const CGXStyle& style = LookupStyleRowCol(row, col);
    if (style.GetIncludeReadOnly() && style.GetReadOnly())
        return;
    ChangeCellText(row, col, GetValueRowCol(row, col), TRUE);
}

// Takes a record and a field number, not a row and a column, so the caller has to allow for a
// turned grid.
void CLEGridView::RefreshSummaries(DWORD record, int field)
{
    const BOOL wasLocked = LockReadOnly(FALSE);
    UpdateSubtotals({record}, {field});
    RewriteTotals();
    LockReadOnly(wasLocked);
}

// The read-only lock is left to the callers: RefreshSummaries and OnUpdate both release it around
// this call. The summary data is brought up to date before its texts are written.
void CLEGridView::RewriteTotals()
{
    if (!m_bShowTotals)
        return;
    UpdateSummaryData();
    // The totals record is there: its texts are written again in place.
    const BOOL wasShown = m_bTotalsShown;
    m_bTotalsShown = TRUE;
    ShowSummaryValues(m_arrSummary);
    m_bTotalsShown = wasShown;
}

// --- Keys -----------------------------------------------------------------------------------

BOOL CLEGridView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    // Other messages go on unchanged except for the repeat count, which is passed as 1 throughout,
    // so each message counts as one key press.
    if (nMessage != WM_KEYDOWN)
        return CGXGridView::ProcessKeys(pSender, nMessage, nChar, 1, flags);
    (void)nRepCnt;
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const BOOL ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    ROWCOL row = 0, col = 0;
    const BOOL current = GetCurrentCell(row, col);
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    const BOOL anySelected = pSelection && !pSelection->IsEmpty();
    // In column 0, Left and Right are swallowed while something is selected below the header row.
    // Without Shift, the arrows go to SelectGridLineByArrow; from the corner cell, a handled key
    // also moves the current cell down by one.
    if (current && nChar != VK_DELETE && col == 0) {
        if (anySelected && row != 0 && (nChar == VK_LEFT || nChar == VK_RIGHT))
            return TRUE;
        if (!shift && SelectGridLineByArrow(*this, TRUE, nChar, ctrl) && row == 0) {
            MoveCurrentCell(GX_DOWN);
            return TRUE;
        }
    } else if (current && nChar != VK_DELETE && row == 0) {
        if (anySelected && (nChar == VK_UP || nChar == VK_DOWN))
            return TRUE;
        if (!shift && (nChar == VK_RIGHT || nChar == VK_LEFT)) {
            const ROWCOL last = GetColCount();
            // At the edge the selection has nowhere to go, so the base class gets the key: with 20
            // columns that is Right in column 20 or Left in column 1. With Ctrl held the key still
            // goes to the line selection.
            if ((nChar == VK_RIGHT && col >= last && !ctrl) || (nChar == VK_LEFT && col <= 1 && !ctrl))
                return CGXGridView::ProcessKeys(pSender, nMessage, nChar, 1, flags);
            SelectGridLineByArrow(*this, FALSE, nChar, ctrl);
        }
    }
    if (nChar == VK_DELETE)
        return OnDeleteKey(pSender, nMessage, flags);
    // Only Shift with Tab goes backwards; Return goes forwards with or without Shift. The
    // selection is dropped after the move.
    if (nChar == VK_RETURN || nChar == VK_TAB) {
        MoveGridCellByTab(*this, shift && nChar == VK_TAB);
        SetSelection(nullptr);
        return TRUE;
    }
    return CGXGridView::ProcessKeys(pSender, nMessage, nChar, 1, flags);
}

// The cases are tried from the outside in. Without a selection the base class handles the key;
// whole records are deleted; whole fields are left alone; any other selection has its cells
// emptied. A read-only grid gives FALSE for whatever is selected.
BOOL CLEGridView::OnDeleteKey(CWnd* pSender, UINT nMessage, UINT flags)
{
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    if (!pSelection || pSelection->IsEmpty())
        return CGXGridView::ProcessKeys(pSender, nMessage, VK_DELETE, 1, flags);
    const std::vector<ROWCOL> records = SelectedWholeRecords();
    if (!records.empty())
        return m_bReadOnlyGrid ? FALSE : DeleteRecords(records);
    if (m_bReadOnlyGrid || !SelectedWholeFields().empty())
        return FALSE;
    // Emptied cells each become a change request.
    PasteIntoSelection("", 0, 0);
    return TRUE;
}

std::vector<ROWCOL> CLEGridView::SelectedWholeRecords()
{
    std::vector<ROWCOL> records;
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    if (!pSelection)
        return records;
    for (POSITION pos = pSelection->GetHeadPosition(); pos;) {
        const CGXRange* pRange = pSelection->GetNext(pos);
        // Only ranges over entire records count. Which kind that is depends on the grid's
        // direction: row ranges with records in rows, otherwise column ranges.
        if (!pRange || !(m_bRecordsInRows ? pRange->IsRows() : pRange->IsCols()))
            continue;
        const ROWCOL first = m_bRecordsInRows ? pRange->top : pRange->left;
        const ROWCOL last = m_bRecordsInRows ? pRange->bottom : pRange->right;
        // Starting at 1 keeps the header out. Ranges may overlap, so a line is added only once: 5
        // to 7 and 6 to 9 together give 5 to 9. The result is sorted because DeleteRecords walks
        // it from the end.
        for (ROWCOL line = std::max<ROWCOL>(first, 1); line <= last; ++line)
            if (std::find(records.begin(), records.end(), line) == records.end())
                records.push_back(line);
    }
    std::sort(records.begin(), records.end());
    return records;
}

// All records go into one request under one command, so a single undo brings them back together.
// Declining the question returns TRUE, since the key has been dealt with; FALSE means that nothing
// was deleted.
BOOL CLEGridView::DeleteRecords(const std::vector<ROWCOL>& records)
{
    if (AskGridMessage(kLeQuestionBox,
                       static_cast<LPCTSTR>(GridString(4008, "Are you sure you want to delete the selected objects?"))) !=
        IDYES)
        return TRUE;
    // The shelf rules' answer to all holds for the whole deletion, and is let go on every way out.
    PSShelf::SetYes2All(false);
    // An answer kept from an earlier deletion is cleared first, and only then is keeping switched
    // on, so this deletion starts by asking again.
    PSShelf::SetKeepYes2All(true);
    struct CKeepYes2AllOff {
        ~CKeepYes2AllOff() { PSShelf::SetKeepYes2All(false); }
    } keepOff;
    CRequest request(m_pDocument);
    request.ClearItems();
    request.SetRootContainer(m_pRootCell);
    // Both sets live as long as the request: one holds the cells already in it, the other the
    // assembly numbers already dealt with. They let several selected records lead to the same cell
    // without listing it twice.
    std::set<const CCubeCell*> listed;
    std::set<long> assemblies;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const int index = MapGridRowtoPlaneIndex(static_cast<int>(*it));
        // The request has only been filled so far, not applied, so leaving here drops the records
        // gathered before as well.
        if (index < 0)
            return FALSE;  // a summary record: nothing is deleted
        POSITION pos = m_pPlane ? m_pPlane->FindIndex(index) : nullptr;
        const CCubeCell* pCell = pos ? m_pPlane->GetCell(pos) : nullptr;
        if (!pCell)
            continue;
        AppendRecordDeletion(request, *pCell, listed, assemblies);
    }
    // Each record may have been turned down by AppendRecordDeletion. An empty request then makes
    // no command and no undo step.
    if (request.GetCount() == 0)
        return FALSE;
    CWaitCursor wait;
    auto* pCommand = new CUserCommand(GridString(kLeDeleteCommand, "Delete"), m_pDocument);
    const int applied = m_pDocument->RequestApply(request, new CUnitCommandItem("DeleteGridRow", pCommand));
    if (applied) {
        ReloadKeepingPosition();
        Redraw();
    }
    return applied ? TRUE : FALSE;
}

// Decides what the deletion of one record means: nothing, a mark, the cell itself or its whole
// assembly. A record that is refused simply adds nothing, and the caller goes on with the next
// one.
void CLEGridView::AppendRecordDeletion(CRequest& request, const CCubeCell& cell, std::set<const CCubeCell*>& listed,
                                       std::set<long>& assemblies)
{
    const HL_TYPE level = cell.GetHierarchyLevel();
    if (cell.GetLongValue(CFieldIdConv::AppField2MapField(90, level, ENTITY_LOCATION)) == 3 && level != 3) {
        ShowGridMessage(kLeQuestionBox, "This is a Planmoor Plus object, you can not delete it");
        return;
    }
    // The insertion succeeds only the first time, so a cell reached both by its own record and
    // through its assembly is deleted once.
    auto deleteOnce = [&](const CCubeCell& member) {
        if (listed.insert(&member).second)
            request.AppendDeleteItem(&member);
    };
    if (level == HL_SECTION) {
        CGridServices* pServices = CGridServices::Get();
        const long section = cell.GetLongValue(1);
        if (pServices && pServices->SectionHasApprovedAssignments(section)) {
            // A section assigned to stores with approval stays; it is marked instead.
            const WORD marked = CFieldIdConv::AppField2MapField(78, HL_SECTION, ENTITY_LOCATION);
            // A section that already carries the mark is left as it is, and so adds nothing to the
            // request or to the undo step.
            if (cell.GetLongValue(marked) == 0 && listed.insert(&cell).second) {
                const int item = request.AppendChangeItem(&cell);
                CDV one(DV_LONG);
                one.SetNum(1L);
                request.SetNewValue(item, marked, &one);
            }
            return;
        }
        // Its store assignments would go with it only in the same undo unit, which the
        // deletion cannot give yet: a section still assigned to stores stays.
        if (pServices && pServices->SectionHasAssignments(section))
            return;
        deleteOnce(cell);
        return;
    }
    long assembly = 0, number = 0;
    if ((level == HL_FIXTURE || level == HL_SUBFIXTURE) && PlanogramKindAbove(cell) != "F") {
        GetFixtureAssemblyAttributes(&cell, assembly, number);
        if (assembly > 0) {
            // The first selected member brings in the whole assembly. If two members of assembly 7
            // are selected, the second finds the number in the set and adds nothing.
            if (assemblies.insert(number).second)
                for (const CCubeCell* pMember : AssemblyMembersToDelete(cell, number))
                    deleteOnce(*pMember);
            return;
        }
    }
    deleteOnce(cell);
}

// Both results are set to 0 before anything else, so a null cell reads as belonging to no assembly
// and callers may pass a missing parent. The field ids are converted for the cell's own level,
// because members can be fixtures or sub-fixtures.
void CLEGridView::GetFixtureAssemblyAttributes(const CCubeCell* pCell, long& assemblyId, long& assemblyNumber)
{
    assemblyId = assemblyNumber = 0;
    if (!pCell)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    assemblyId = pCell->GetLongValue(CFieldIdConv::AppField2MapField(164, level, ENTITY_LOCATION));
    assemblyNumber = pCell->GetLongValue(CFieldIdConv::AppField2MapField(165, level, ENTITY_LOCATION));
}

// A section is its own result. A cell above the section level, or a chain without a section, gives
// null.
const CCubeCell* CLEGridView::PlanogramAbove(const CCubeCell& cell)
{
    const CCubeCell* pPlanogram = &cell;
    while (pPlanogram && pPlanogram->GetHierarchyLevel() > HL_SECTION)
        pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent());
    return pPlanogram && pPlanogram->GetHierarchyLevel() == HL_SECTION ? pPlanogram : nullptr;
}

// A null cell gives an empty list, so callers can loop over the result without a check. Relatives
// that are not cube cells are left out, and the pointers are only borrowed.
std::vector<const CCubeCell*> CLEGridView::ChildrenOf(const CCubeCell* pCell)
{
    std::vector<const CCubeCell*> children;
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell ? pCell->GetFirstChild(pos) : nullptr; pChild; pChild = pCell->GetNextChild(pos))
        if (const auto* pChildCell = dynamic_cast<const CCubeCell*>(pChild))
            children.push_back(pChildCell);
    return children;
}

// The members come from the plane first, and for a sub-fixture also from the fixtures of its
// section, which the plane may not hold.
std::vector<const CCubeCell*> CLEGridView::AssemblyMembersToDelete(const CCubeCell& cell, long number)
{
    std::vector<const CCubeCell*> members;
    const int lines = static_cast<int>(m_bRecordsInRows ? GetRowCount() : GetColCount());
    int index = 0;
    // The same limit as in AssemblyMembersToMove: one cell fewer than the grid has lines. A grid
    // with a single line looks at no cell here.
    for (POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr; pos && lines > 1 && index <= lines - 2;
         ++index) {
        const CCubeCell* pMember = m_pPlane->GetNext(pos);
        long id = 0, key = 0;
        GetFixtureAssemblyAttributes(pMember, id, key);
        if (pMember && id > 0 && key == number)
            members.push_back(pMember);
    }
    if (cell.GetHierarchyLevel() != HL_SUBFIXTURE)
        return members;
    // A sub-fixture's assembly holds fixtures of its section too; once one is listed the
    // sub-fixtures go with their fixtures.
    const CCubeCell* pSection = PlanogramAbove(cell);
    bool fixtureAdded = false;
    for (const CCubeCell* pFixture : ChildrenOf(pSection)) {
        long id = 0, key = 0;
        GetFixtureAssemblyAttributes(pFixture, id, key);
        if (pFixture->GetHierarchyLevel() == HL_FIXTURE && id > 0 && key == number &&
            std::find(members.begin(), members.end(), pFixture) == members.end()) {
            members.push_back(pFixture);
            fixtureAdded = true;
        }
    }
    // The sub-fixtures are dropped only when this search added a fixture that was not in the list
    // before.
    if (fixtureAdded)
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [](const CCubeCell* p) { return p->GetHierarchyLevel() == HL_SUBFIXTURE; }),
                      members.end());
    return members;
}

// --- Undo and redo ----------------------------------------------------------------------------

void CLEGridView::OnEditUndo()
{
    CCommandHistory* pHistory = m_pDocument ? m_pDocument->GetHistory() : nullptr;
    if (!pHistory || !pHistory->GetUndoCommand()) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    {
        // The inner block ends the wait cursor's life before the reload below.
        CWaitCursor wait;
        pHistory->UndoCommand();
    }
    ReloadKeepingPosition();
}

void CLEGridView::OnEditRedo()
{
    CCommandHistory* pHistory = m_pDocument ? m_pDocument->GetHistory() : nullptr;
    if (!pHistory || !pHistory->GetRedoCommand()) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    {
        CWaitCursor wait;
        pHistory->RedoCommand();
    }
    ReloadKeepingPosition();
}

// The position is read before the load and set again only if it still fits: a current cell in row
// 12 is given up when 10 rows are left.
void CLEGridView::ReloadKeepingPosition()
{
    ROWCOL row = 0, col = 0;
    const BOOL had = GetCurrentCell(row, col);
    LoadData(0);
    if (had && row <= GetRowCount() && col <= GetColCount())
        SetCurrentCell(row, col);
}

void CLEGridView::UpdateUndoRedoItem(CCmdUI* pCmdUI, BOOL bUndo)
{
    // Without a document a null history is passed on, so the menu item's state is still decided in
    // one place.
    UpdateUndoRedoMenuItem(pCmdUI, m_pDocument ? m_pDocument->GetHistory() : nullptr, bUndo);
}

void CLEGridView::OnUpdateEditUndo(CCmdUI* pCmdUI) { UpdateUndoRedoItem(pCmdUI, TRUE); }

void CLEGridView::OnUpdateEditRedo(CCmdUI* pCmdUI) { UpdateUndoRedoItem(pCmdUI, FALSE); }

// --- The document's changes -------------------------------------------------------------------

void CLEGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    if (m_bDestroying || !m_pGridCfg)
        return;
    // A bulk change of the editor's root shows nothing until its end, then reloads once when
    // anything arrived meanwhile.
    if (lHint == HINT_BULK_BEGIN || lHint == HINT_BULK_END) {
        // A bulk change on another root does not concern this view, and its begin and end must not
        // alter the flags.
        if (!pHint || pHint != static_cast<const CObject*>(m_pRootCell))
            return;
        // Read before it is cleared below, since the closing hint still has to know whether a
        // request came in during the bulk change.
        const int pending = m_bBulkPending;
        m_bBulkUpdate = lHint == HINT_BULK_BEGIN ? 1 : 0;
        m_bBulkPending = 0;
        if (lHint == HINT_BULK_END && pending)
            ReloadAfterChange(FALSE);
        return;
    }
    if (lHint == HINT_VIEW_RELOAD) {
        LoadData();
        Redraw();
        return;
    }
    // A batch of the main frame's is followed by one reload on its closing hint; the
    // requests applied meanwhile are not followed one by one.
    CGridShell* pShell = CGridShell::FromApp();
    const BOOL batch = pShell && pShell->IsBatchChange();
    if (lHint == HINT_DOC_CHANGED && batch) {
        ReloadAfterChange(FALSE);
        return;
    }
    auto* pRequest = dynamic_cast<CRequest*>(pHint);
    if (!pRequest) {
        // Without a request, the hint value itself may be the id of the highlight set in use; then
        // only that set is fetched again.
        if (lHint != 0 && lHint != HINT_DOC_CHANGED && m_pHighlightSet && lHint == m_pHighlightSet->GetId())
            ReloadHighlightSet();
        return;
    }
    if (batch || m_bBulkUpdate) {
        // Only a bulk change has to remember that something was missed. A batch needs no note,
        // because the branch above reloads on its document hint in any case.
        if (m_bBulkUpdate)
            m_bBulkPending = 1;
        return;
    }
    // The order counts: added, deleted or moved records cannot be handled in place, so that is
    // tested first. Value changes are then tried cell by cell, and a FALSE from there means a full
    // reload too.
    if (RequestChangesRecords(*pRequest) || !UpdateOnlyModifiedRows(pRequest)) {
        ReloadAfterChange();
        return;
    }
    const BOOL wasLocked = LockReadOnly(FALSE);
    // The subtotals were already brought up to date by UpdateOnlyModifiedRows; only the totals
    // record is left.
    RewriteTotals();
    LockReadOnly(wasLocked);
}

// One such item is enough, since it can change which records there are or where they belong, and
// numbers found for the old arrangement would then point at the wrong lines.
BOOL CLEGridView::RequestChangesRecords(CRequest& request)
{
    for (int i = 0; i < request.GetCount(); ++i) {
        const REQITEM_TYPE type = request.GetType(i);
        if (type == REQITEM_ADD || type == REQITEM_DELETE || type == REQITEM_RESTORE)
            return TRUE;
        const CRequestItem* pItem = request.GetItem(i);
        if (type == REQITEM_CHANGE && pItem && pItem->m_bParentChanged)
            return TRUE;
    }
    return FALSE;
}

void CLEGridView::ReloadHighlightSet()
{
    CGridShell* pShell = CGridShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    // The new set is fetched before the old one is deleted, because the id is read from the old
    // one and a failed fetch has to leave it in use. The view owns the set it holds and frees it
    // on replacement.
    CHighlightSet* pFresh = pCfgMgr && m_pHighlightSet ? pCfgMgr->GetHighlightSet(m_pHighlightSet->GetId()) : nullptr;
    if (!pFresh)
        return;
    delete m_pHighlightSet;
    m_pHighlightSet = pFresh;
    FHighlight* pHighlight = nullptr;
    // When the set has nothing for this level, null is passed on to SetHighlightMap, so no
    // highlight of the old set stays in use.
    if (!m_pHighlightSet->GetHighlight(m_nLevel, pHighlight))
        pHighlight = nullptr;
    FindBoundsForViewPlane();
    SetHighlightMap(pHighlight);
    LoadData();
    Redraw();
}

// The plane is sorted before LoadData fills the grid, and the highlight bounds are found before
// the map that is set with them. Committing comes first of all, so that a pending edit is dealt
// with before the cells are loaded again.
void CLEGridView::ReloadAfterChange(BOOL bCommit)
{
    if (bCommit)
        CommitPendingEdit();
    SortPlane();
    SyncTopDrillPlane();
    if (m_bShowHighlights) {
        FHighlight* pHighlight = nullptr;
        if (m_pHighlightSet && m_pHighlightSet->GetHighlight(m_nLevel, pHighlight) && pHighlight) {
            FindBoundsForViewPlane();
            SetHighlightMap(pHighlight);
        }
    }
    LoadData();
    Redraw();
}

namespace {

// The application field of an entity's key; 0 for an entity without one.
WORD LeEntityKeyField(DWORD entity)
{
    // The result is an application field number, which still has to be converted for a level and
    // an entity. On 0, UpdateOnlyModifiedRows gives up and has the view reloaded.
    switch (entity) {
    case ENTITY_MASTER:
        return 3;
    case ENTITY_LOCATION:
        return 1;
    case ENTITY_FINANCIAL:
        return 74;
    case 32:
        return 68;
    case 0x800000:
        return 454;
    default:
        return 0;
    }
}

}  // namespace

// Tables for one pass of UpdateOnlyModifiedRows, each built when first needed. A request with many
// items then walks the plane once per table instead of once per item. They hold plane positions,
// so they must not outlive a change to the plane.
struct CLEGridView::PlaneRecordIndex {
    // From the entity to the key to the plane positions that carry it. One key can stand at
    // several positions: if cells 2 and 9 share a master key, a change to that master finds both.
    std::map<DWORD, std::unordered_map<long, std::vector<int>>> byKey;
    std::unordered_map<const CRelative*, std::vector<int>> byParent;
    bool parentsBuilt = false;
    std::vector<CCubeCell*> cells;
    // The plane's cell at the index; null beyond the plane.
    CCubeCell* Cell(const CPlane& plane, int i)
    {
        // Cells are stored in plane order without leaving any out, so the vector's index equals
        // the plane's index.
        if (cells.empty())
            for (POSITION pos = plane.GetHeadPosition(); pos; plane.GetNext(pos))
                cells.push_back(plane.GetCell(pos));
        return i >= 0 && static_cast<size_t>(i) < cells.size() ? cells[static_cast<size_t>(i)] : nullptr;
    }
};

// Adds to the records and does not clear them. With a parent given, the entity and id are not
// used; the records are then found by their ancestors alone.
void CLEGridView::WhichCubeCell(DWORD entity, long id, std::vector<DWORD>& records, const CCubeCell* pParent,
                                PlaneRecordIndex& index)
{
    if (!m_pPlane)
        return;
    const std::vector<int>* pIndices = nullptr;
    if (pParent) {
        // A cell above the level shown: the records below it, at any depth.
        if (!index.parentsBuilt) {
            int i = 0;
            // Each cell is entered under every one of its ancestors, so one lookup finds all
            // records below a section or a fixture. The counter also moves on for a null cell,
            // which keeps it equal to the plane index.
            for (POSITION pos = m_pPlane->GetHeadPosition(); pos; ++i)
                if (const CCubeCell* pCell = m_pPlane->GetNext(pos))
                    for (const CRelative* pUp = pCell->GetParent(); pUp; pUp = pUp->GetParent())
                        index.byParent[pUp].push_back(i);
            index.parentsBuilt = true;
        }
        const auto found = index.byParent.find(pParent);
        pIndices = found == index.byParent.end() ? nullptr : &found->second;
    } else {
        auto table = index.byKey.find(entity);
        if (table == index.byKey.end()) {
            table = index.byKey.emplace(entity, std::unordered_map<long, std::vector<int>>()).first;
            // The key is read from the plane's own cells, so its field id is converted for the
            // level the view shows, not for the level of the changed cell.
            const WORD keyField = CFieldIdConv::AppField2MapField(LeEntityKeyField(entity), m_nLevel, entity);
            int i = 0;
            for (POSITION pos = m_pPlane->GetHeadPosition(); pos; ++i)
                if (const CCubeCell* pCell = m_pPlane->GetNext(pos))
                    table->second[pCell->GetLongValue(keyField)].push_back(i);
        }
        const auto found = table->second.find(id);
        pIndices = found == table->second.end() ? nullptr : &found->second;
    }
    if (!pIndices)
        return;
    for (const int i : *pIndices) {
        // Without subtotals the plane's index 0 is record 1. With them, subtotal lines shift the
        // records, and the mapping has to say where each one is; a result of 0 or less names no
        // line and is skipped.
        const int record = ShowsSubTotals() ? MapPlaneIndextoGridRow(i) : i + 1;
        if (record > 0)
            records.push_back(static_cast<DWORD>(record));
    }
}

// TRUE means the grid now shows the request's values, or there was nothing to do; FALSE tells
// OnUpdate to reload everything. Cells may already have been written when FALSE comes back, which
// does no harm because the reload replaces them.
BOOL CLEGridView::UpdateOnlyModifiedRows(CRequest* pRequest)
{
    if (!pRequest || pRequest->GetCount() == 0 || !m_pPlane || !m_pGridCfg)
        return TRUE;
    POSITION head = m_pPlane->GetHeadPosition();
    const CCubeCell* pFirst = head ? m_pPlane->GetCell(head) : nullptr;
    const DWORD baseEntity = pFirst ? pFirst->GetPrimaryEntity() : ENTITY_LOCATION;
    CModelServices* pServices = CModelServices::FromApp();
    const int fields = m_pGridCfg->GetFieldCount();
    std::set<DWORD> changedRecords;
    std::set<int> changedFields;
    PlaneRecordIndex index;
    for (int i = pRequest->GetCount() - 1; i >= 0; --i) {
        const CCubeCell* pCell = pRequest->GetOldCell(i);
        if (!pCell)
            continue;
        std::set<int> lines;
        DWORD entity = 0;
        POSITION pos = nullptr;
        bool any = false;
        for (WORD fieldId = pRequest->GetFirstNewFieldId(i, pos); fieldId; fieldId = pRequest->GetNextNewFieldId(i, pos)) {
            any = true;
            // The fields that list the cell on other levels' planes: everything may move.
            if (CFieldIdConv::MapField2AppField(fieldId) == 77)
                return FALSE;
            const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
            // The first field of another entity than the base decides by which key the records are
            // searched. A change to a master field therefore reaches every shown record with that
            // master key, not just the edited one.
            if (pField && !entity && pField->GetEntity() != baseEntity)
                entity = pField->GetEntity();
            for (int d = 1; d < fields; ++d) {
                const CFieldDef* pDef = m_pGridCfg->GetFieldDef(d);
                if (pDef->GetFieldId() == fieldId && pDef->GetFieldShow()) {
                    lines.insert(d);
                    break;
                }
            }
        }
        // Shown fields of column type 2 are set up again after any change to the cell, whichever
        // field it was.
        if (any)
            for (int d = 1; d < fields; ++d) {
                const CFieldDef* pDef = m_pGridCfg->GetFieldDef(d);
                const CMapField* pField = pServices ? pServices->GetMapField(pDef->GetFieldId()) : nullptr;
                if (pDef->GetFieldShow() && pField && pField->GetColumnType() == 2)
                    lines.insert(d);
            }
        if (lines.empty())
            continue;
        if (!entity)
            entity = baseEntity;
        const WORD keyApp = LeEntityKeyField(entity);
        if (!keyApp)
            return FALSE;
        const HL_TYPE level = pCell->GetHierarchyLevel();
        const long key = pCell->GetLongValue(CFieldIdConv::AppField2MapField(keyApp, level, entity));
        std::vector<DWORD> records;
        // A cell of the level shown is found by its key. One of another level is passed as a
        // parent instead, which finds the records beneath it.
        WhichCubeCell(entity, key, records, level == m_nLevel ? nullptr : pCell, index);
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        // The cells are set up without a redraw each; the touched block is invalidated once.
        const BOOL wasLocked = LockUpdate(TRUE);
        for (DWORD record : records) {
            CCubeCell* pShown = index.Cell(*m_pPlane, MapGridRowtoPlaneIndex(static_cast<int>(record)));
            if (!pShown) {
                // This way out lies inside both locks, so they are restored here as well, in the
                // reverse order of taking them.
                LockUpdate(wasLocked);
                LockReadOnly(wasReadOnly);
                return FALSE;
            }
            for (int d : lines)
                GridCellSetup(d, m_bRecordsInRows ? record : static_cast<ROWCOL>(d),
                              m_bRecordsInRows ? static_cast<ROWCOL>(d) : record, pShown);
            changedRecords.insert(record);
        }
        LockUpdate(wasLocked);
        LockReadOnly(wasReadOnly);
        changedFields.insert(lines.begin(), lines.end());
    }
    // The request touched no shown field, so there is nothing to update in place, and the caller
    // reloads.
    if (changedFields.empty())
        return FALSE;
    // Done once after all items, with all records and fields gathered, so a subtotal is not worked
    // out from a half-updated grid.
    if (ShowsSubTotals() && !changedRecords.empty()) {
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        UpdateSubtotals(changedRecords, changedFields);
        LockReadOnly(wasReadOnly);
    }
    if (!changedRecords.empty()) {
        // The sets are sorted, so their ends are the smallest and largest numbers. Records 3 and 8
        // with fields 2 and 5 redraw the block from 3 to 8 and 2 to 5, untouched cells between
        // them included; a turned grid swaps the two directions.
        const ROWCOL first = *changedRecords.begin(), last = *changedRecords.rbegin();
        const ROWCOL left = static_cast<ROWCOL>(*changedFields.begin()), right = static_cast<ROWCOL>(*changedFields.rbegin());
        RedrawRowCol(m_bRecordsInRows ? CGXRange(first, left, last, right) : CGXRange(left, first, right, last), GX_INVALIDATE);
    }
    return TRUE;
}
