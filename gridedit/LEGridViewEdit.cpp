// The layout editor's edits: a cell's new text becomes a change request on the document,
// applied with an "Edit" command of the undo history; pastes go the same way; undo and redo
// run the document's history.
#include "LEGridView.h"

#include "GrideditModule.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Request.h"

#include "GridCfg.h"

#include "DV.h"

#include "LayoutShell.h"

#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRangeList.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"
#include "window/CmdUI.h"

#include <vector>

namespace {

const UINT kLeEditCommand = 55221;
const UINT kLeUndoText = 55202;
const UINT kLeRedoText = 55203;
const UINT kLeMasterQuestion = 4007;
const DWORD kLeSoftlinesFacings = 0x8EEE0004;
const DWORD kLeQuestionBox = 0xCEEE0001;

CString LeEditString(UINT id, const char* fallback)
{
    CString text;
    if (!text.LoadString(id))
        text = fallback;
    return text;
}

bool IsFacingsField(int appField) { return appField >= 402 && appField <= 404; }

}  // namespace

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
    if (!lookup.empty() && value.GetNum(&number)) {
        const auto it = lookup.find(number);
        if (it != lookup.end())
            return it->second;
    }
    CString text = value.GetFormatedText(format, pField->GetDecimals());
    text.TrimRight();
    return text;
}

BOOL CLEGridView::ChangeCellText(ROWCOL row, ROWCOL col, CString text, BOOL bPaste)
{
    const int record = static_cast<int>(m_bRecordsInRows ? row : col);
    const int field = static_cast<int>(m_bRecordsInRows ? col : row);
    if (record <= 0 || field <= 0 || !m_pGridCfg || field >= m_pGridCfg->GetFieldCount() || !m_pDocument)
        return FALSE;
    if (IsSummaryRow(record))
        return FALSE;
    CFieldDef* pDef = m_pGridCfg->GetFieldDef(field);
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
        ~CShowStored()
        {
            const BOOL wasLocked = view.LockReadOnly(FALSE);
            view.GridCellSetup(field, row, col, pCell);
            view.LockReadOnly(wasLocked);
        }
    } showStored{*this, field, row, col, pCell};

    const int appField = CFieldIdConv::MapField2AppField(fieldId);
    if (IsFacingsField(appField)) {
        CLayoutShell* pShell = CLayoutShell::FromApp();
        if (pShell && pShell->IsSoftLines(pCell)) {
            ShowGridMessage(kLeSoftlinesFacings);
            return FALSE;
        }
    }
    const CString oldText = FieldText(*pCell, field);
    if (!bPaste && oldText == text && !m_bMultiCellEdit)
        return FALSE;
    const DWORD entity = pField->GetEntity();
    if (entity == ENTITY_MASTER || entity == 0x800000) {
        if (!bPaste || text != oldText) {
            CString question = LeEditString(kLeMasterQuestion,
                                            "Changing master field %1 will change %2 for all locations.\n Do you want "
                                            "to continue?");
            question.Replace("%1", pField->GetName());
            question.Replace("%2", pField->GetName());
            m_bMasterPromptShown = TRUE;
            if (AskGridMessage(kLeQuestionBox, static_cast<LPCTSTR>(question)) == IDNO)
                return FALSE;
        }
    } else if (!bPaste) {
        m_bMasterPromptShown = FALSE;
    }
    const auto type = static_cast<DV_TYPE>(pField->GetDataType());
    if (type == 5 || type == 11)
        for (const char* strip : {"$", ",", "%", "\xA3"})
            text.Remove(strip[0]);
    auto reverse = m_mapLookupMaps.find(field);
    CString stored;
    if (reverse != m_mapLookupMaps.end() && reverse->second && reverse->second->Lookup(text, stored))
        text = stored;
    CDV value(type, static_cast<FMT_TYPE>(pField->GetFormatType()));
    if (!value.SetText(text, static_cast<FMT_TYPE>(pField->GetFormatType()))) {
        MessageBeep(MB_OK);
        return FALSE;
    }
    // A field of a higher level is the ancestor's of that level.
    const CCubeCell* pTarget = pCell;
    if (pField->GetLevel() != HL_NONE && pField->GetLevel() < pCell->GetHierarchyLevel()) {
        while (pTarget && pTarget->GetHierarchyLevel() > pField->GetLevel())
            pTarget = static_cast<const CCubeCell*>(pTarget->GetParent());
        if (!pTarget || pTarget->GetHierarchyLevel() != pField->GetLevel())
            return FALSE;
    }
    CRequest request(m_pDocument);
    request.ClearItems();
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pTarget);
    request.SetNewValue(item, fieldId, &value);
    CWaitCursor wait;
    auto* pCommand = new CUserCommand(LeEditString(kLeEditCommand, "Edit"), m_pDocument);
    const int applied = m_pDocument->RequestApply(request, new CUnitCommandItem("ChangeGridCell", pCommand));
    return applied ? TRUE : FALSE;
}

BOOL CLEGridView::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    if (m_bMasterPromptShown && m_bDestroying) {
        m_bMasterPromptShown = FALSE;
        m_bDestroying = FALSE;
        return TRUE;
    }
    if (m_bSkipEndEditing) {
        m_bSkipEndEditing = FALSE;
        return TRUE;
    }
    if (m_bInEndEditing)
        return TRUE;
    m_bInEndEditing = TRUE;
    if (nRow > 0 && nCol > 0) {
        const CString text = GetValueRowCol(nRow, nCol);
        const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
        m_bMultiCellEdit = FALSE;
        if (pSelection)
            for (POSITION pos = pSelection->GetHeadPosition(); pos;) {
                const CGXRange* pRange = pSelection->GetNext(pos);
                if (pRange && (pRange->GetWidth() > 1 || pRange->GetHeight() > 1 || pSelection->GetCount() > 1))
                    m_bMultiCellEdit = TRUE;
            }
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
    const CGXRangeList* pSelection = GetParam() ? GetParam()->GetRangeList() : nullptr;
    if (!pSelection || !GetRecordCell(static_cast<int>(m_bRecordsInRows ? nRow : nCol)))
        return;
    std::vector<CGXRange> ranges;
    for (POSITION pos = pSelection->GetHeadPosition(); pos;)
        if (const CGXRange* pRange = pSelection->GetNext(pos))
            ranges.push_back(*pRange);
    for (CGXRange range : ranges) {
        range.ExpandRange(1, 1, GetRowCount(), GetColCount());
        for (ROWCOL row = range.top; row <= range.bottom; ++row)
            for (ROWCOL col = range.left; col <= range.right; ++col) {
                if ((row == nRow && col == nCol) || row == 0 || col == 0)
                    continue;
                // A read-only cell takes no text.
                if (LookupStyleRowCol(row, col).GetIncludeReadOnly() && LookupStyleRowCol(row, col).GetReadOnly())
                    continue;
                const BOOL wasLocked = LockReadOnly(FALSE);
                SetValueRange(CGXRange(row, col), text);
                LockReadOnly(wasLocked);
                DoPaste(row, col);
            }
    }
}

void CLEGridView::DoPaste(DWORD row, DWORD col)
{
    if (row == 0 || col == 0)
        return;
    const CGXStyle& style = LookupStyleRowCol(row, col);
    if (style.GetIncludeReadOnly() && style.GetReadOnly())
        return;
    ChangeCellText(row, col, GetValueRowCol(row, col), TRUE);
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
    CCommandHistory* pHistory = m_pDocument ? m_pDocument->GetHistory() : nullptr;
    CUserCommand* pCommand = pHistory ? (bUndo ? pHistory->GetUndoCommand() : pHistory->GetRedoCommand()) : nullptr;
    CString text = bUndo ? LeEditString(kLeUndoText, "&Undo") : LeEditString(kLeRedoText, "&Redo");
    if (pCommand)
        text += " " + pCommand->GetName();
    text += bUndo ? "\tCtrl+Z" : "\tCtrl+Y";
    pCmdUI->SetText(text);
    pCmdUI->Enable(pCommand != nullptr);
}

void CLEGridView::OnUpdateEditUndo(CCmdUI* pCmdUI) { UpdateUndoRedoItem(pCmdUI, TRUE); }

void CLEGridView::OnUpdateEditRedo(CCmdUI* pCmdUI) { UpdateUndoRedoItem(pCmdUI, FALSE); }
