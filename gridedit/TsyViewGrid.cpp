#include "TsyViewGrid.h"

#include "GXRangeList.h"

#include "afxwin.h"

namespace {
const UINT kFreezeColumns = 33042;
}  // namespace

IMPLEMENT_DYNCREATE(CTsyViewGrid, CGXGridView)

BEGIN_MESSAGE_MAP(CTsyViewGrid, CGXGridView)
    ON_COMMAND(kFreezeColumns, OnFreezeColsCommand)
    ON_UPDATE_COMMAND_UI(kFreezeColumns, OnUpdateFreezeCols)
END_MESSAGE_MAP()

CTsyViewGrid::CTsyViewGrid() : m_nLevel(HL_NONE) {}

CTsyViewGrid::~CTsyViewGrid() = default;

void CTsyViewGrid::OnFreezeCols()
{
    m_bFrozen = !m_bFrozen;
    CRowColArray cols;
    ROWCOL col = 0;
    if (GetSelectedCols(cols, TRUE, FALSE) > 0 && cols.GetSize() > 0) {
        col = cols[0];
    } else {
        ROWCOL row = 0;
        if (!GetCurrentCell(row, col))
            col = 0;
    }
    SetReadOnly(FALSE);
    if (m_bFrozen) {
        m_nSavedLeftCol = GetLeftCol();
        SetFrozenCols(col, 0);  // column 0 stays the one header column
        return;
    }
    LockUpdate(TRUE);
    SetFrozenCols(0, 0);
    SetLeftCol(m_nSavedLeftCol);
    LockUpdate(FALSE);
    Redraw();
}

void CTsyViewGrid::OnClose() {}

void CTsyViewGrid::OnFreezeColsCommand() { OnFreezeCols(); }

void CTsyViewGrid::OnUpdateFreezeCols(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bFrozen); }
