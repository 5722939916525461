// The database catalogue's commands on one record: its location opened in a layout, layout
// editor or comparative window, published, or, for a store, given its default destination set.
#include "dbviews/DbCatGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"

#include "TsyIntApi.h"
#include "TsyLogon.h"
#include "Tsyuser.h"

#include "dialogs/StoreDestination.h"
#include "dialogs/PublishDlg.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

CRivletApp* CatApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

}  // namespace

// Reads the record's id from application field 1 at the view's level. A null cell, an unmapped
// field, a missing value or one that is not a number all give 0, so callers can treat 0 as no id.
long CDbCatGridView::RecordId(const CCubeCell* pCell) const
{
    CDV value;
    long id = 0;
    const WORD field = CFieldIdConv::AppField2MapField(1, m_nLevel, 2);
    if (!pCell || !field || !pCell->GetValue(field, &value) || !value.GetNum(&id))
        return 0;
    return id;
}

// Finds the record a command applies to and moves the document's list to it. The cell returned is
// the list's current one, so it should be used before the list is moved again. A null result means
// there is no such record, and pRecord then holds 0.
const CCubeCell* CDbCatGridView::GetCommandRecord(long* pRecord)
{
    if (pRecord)
        *pRecord = 0;
    if (!GetDocument())
        return nullptr;
    // The records are the rows, or the columns after a swap.
    CRowColArray lines;
    ROWCOL row = 0, col = 0;
    ROWCOL record = 1;
    // The first selected line wins, then the current cell; with neither, record 1 is taken.
    if ((m_bRecordsInRows ? GetSelectedRows(lines, FALSE, FALSE) : GetSelectedCols(lines, FALSE, FALSE)) > 0 &&
        lines.GetSize() > 0)
        record = lines[0];
    else if (GetCurrentCell(row, col))
        record = m_bRecordsInRows ? row : col;
    if (record < 1 || static_cast<long>(record) > GetDocument()->GetCount())
        return nullptr;
    if (!GetDocument()->GoTop())
        return nullptr;
    // GoTop already stands on record 1, so record 3 takes two moves.
    for (ROWCOL r = 1; r < record; ++r)
        if (!GetDocument()->GoNext())
            return nullptr;
    if (pRecord)
        *pRecord = static_cast<long>(record);
    return GetDocument()->GetCurrentCell();
}

void CDbCatGridView::OpenRecordView(int viewKind, int flag)
{
    const CCubeCell* pCell = GetCommandRecord();
    const long id = RecordId(pCell);
    // RecordId accepts a null cell, which is why the cell can be tested afterwards together with
    // the id.
    if (!pCell || id == 0)
        return;
    CTsyIntApi().OpenTsyView(id, static_cast<short>(m_nLevel), viewKind, flag, 0);
}

void CDbCatGridView::OnWindowLayout() { OpenRecordView(0, 1); }

void CDbCatGridView::OnWindowLayoutEditor() { OpenRecordView(1, 1); }

void CDbCatGridView::OnWindowQuadrant()
{
    // The same condition disables the menu item in OnUpdateWindowQuadrant; here it also holds for
    // a command that arrives another way.
    if (CRivletApp* pApp = CatApp(); pApp && !pApp->IsCorvane())
        OpenRecordView(2, 0);
}

void CDbCatGridView::OnWindowQEditor()
{
    if (CRivletApp* pApp = CatApp(); pApp && !pApp->IsCorvane())
        OpenRecordView(3, 0);
}

void CDbCatGridView::OnUpdateWindowLayout(CCmdUI* pCmdUI)
{
    const int initial = CTsyLogon::GetInitialLocationLevel();
    const long count = GetDocument() ? GetDocument()->GetCount() : 0;
    CRowColArray lines;
    const ROWCOL selected = m_bRecordsInRows ? GetSelectedRows(lines, TRUE, FALSE) : GetSelectedCols(lines, TRUE, FALSE);
    // Exactly one line that holds a record must be selected, and its level may not lie above the
    // user's initial location: with initial level 4, levels 4 to 7 are enabled, and with 0 all
    // levels up to 7.
    pCmdUI->Enable(count > 0 && m_nLevel <= HL_SECTION && (initial == 0 || m_nLevel >= initial) && selected == 1 &&
                   lines.GetSize() == 1 && lines[0] >= 1 && static_cast<long>(lines[0]) <= count);
}

void CDbCatGridView::OnUpdateWindowQuadrant(CCmdUI* pCmdUI)
{
    CRivletApp* pApp = CatApp();
    if (!pApp || pApp->IsCorvane()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    OnUpdateWindowLayout(pCmdUI);
}

void CDbCatGridView::OnPublish()
{
    const CCubeCell* pCell = GetCommandRecord();
    if (!pCell)
        return;
    CPublishDlg dlg(nullptr);
    // The dialog publishes locations of levels 1 to 7 only.
    dlg.m_nLevel = m_nLevel <= HL_SECTION ? m_nLevel : -1;
    dlg.m_lLocationId = RecordId(pCell);
    CDV name;
    // The name is optional: without a mapped field or a value the dialog keeps the name it was
    // constructed with.
    if (const WORD nameField = CFieldIdConv::AppField2MapField(67, m_nLevel, 2); nameField && pCell->GetValue(nameField, &name))
        dlg.m_strLocationName = name.GetText();
    if (dlg.DoModal() == IDOK)
        dlg.Printviews();
}

void CDbCatGridView::OnUpdatePublish(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CDbCatGridView::OnSetDestination()
{
    const CCubeCell* pCell = GetCommandRecord();
    CRivletApp* pApp = CatApp();
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pCell || !pDb)
        return;
    // The level comes from the record itself and not from m_nLevel.
    SetStoreDestination(*pDb, pCell->GetHierarchyLevel(), RecordId(pCell), nullptr);
}

void CDbCatGridView::OnUpdateSetDestination(CCmdUI* pCmdUI)
{
    CTsyuser user;
    // The identity type is looked at only after the user has been found; an unknown user is not a
    // planner and leaves the command disabled.
    const BOOL planner = user.GetUserIdent(std::atol(CTsyLogon::GetUserId())) && user.GetIdentType() == "P";
    CRowColArray rows;
    ROWCOL selected = GetSelectedRows(rows, FALSE, TRUE);
    pCmdUI->Enable(m_nLevel == HL_STORE && planner && selected == 1);
}
