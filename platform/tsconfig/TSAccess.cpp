#include "TSAccess.h"

#include "TsyLogon.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"
#include "afxext.h"

#include <cstdlib>
#include <vector>

namespace {

// A button of a module's tool bar and the right it needs (module 0: none).
struct ToolButton {
    UINT command;
    int module;
    int right;
};

// The main window's bar: save, the directory, the planogram managers, notifications, home page.
const ToolButton kMainButtons[] = {
    {32990, 7, CTSAccess::RIGHT_EDIT}, {ID_SEPARATOR, 0, 0}, {142, 0, 0},     {33045, 7, CTSAccess::RIGHT_VIEW},
    {33059, 7, CTSAccess::RIGHT_VIEW}, {33149, 0, 0},        {ID_SEPARATOR, 0, 0}, {33142, 0, 0},
};

}  // namespace

int CTSAccess::GetModuleRights(int module, int right) const
{
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    const long group = std::atol(CTsyLogon::GetGroupId());
    if (!pDb || !pDb->IsOpen() || group == 0)
        return 1;
    const CString sql = "SELECT granted FROM tsyapp.tsy_group_rights WHERE tsy_group_id = " +
                        CSqlLiteral::Number(group) + " AND module_level = " + CSqlLiteral::Number(long{module}) +
                        " AND right_mode = " + CSqlLiteral::Number(long{right});
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        int denied = 0;
        if (!rows.IsEOF()) {
            CString granted;
            rows.GetFieldValue(static_cast<short>(0), granted);
            denied = std::atoi(granted) == 0 ? 1 : 0;
        }
        rows.Close();
        return denied;
    } catch (CDBException* e) {
        e->Delete();
        return 1;
    }
}

BOOL CTSAccess::BuildToolbar(CToolBar* pToolBar, int module, int level, int group) const
{
    if (!pToolBar)
        return FALSE;
    std::vector<UINT> ids;
    if (module == 1 && level == 0 && group == 0) {
        for (const ToolButton& button : kMainButtons) {
            if (button.module && GetModuleRights(button.module, button.right))
                continue;
            // No two separators side by side, and none first.
            if (button.command == ID_SEPARATOR && (ids.empty() || ids.back() == ID_SEPARATOR))
                continue;
            ids.push_back(button.command);
        }
    }
    return pToolBar->SetButtons(ids.data(), static_cast<int>(ids.size()));
}
