#include "TSAccess.h"

#include "TsyLogon.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

struct CommandRight {
    UINT command;
    int module;
    int right;
};

// The commands of the program's menu that need a module right.
const CommandRight kCommandRights[] = {
    {33031, 7, 2},  // new planogram
    {33036, 0, 1},  // dimension matrix
    {33037, 0, 1},  // quantity matrix
    {33027, 0, 1},  // model products
    {33030, 7, 2},  // forced attach: pegboard
    {33029, 7, 2},  // forced attach: shelf
    {32970, 7, 2},  // adjust positions
    {32969, 7, 2},  // enforce physical rules
    {32968, 7, 2},  // expand facings
    {32972, 7, 2},  // business view manager
    {32988, 7, 2},  // copy products
};

int MenuText(HMENU hMenu, int nPos, char* text, int size)
{
    return GetMenuString(hMenu, static_cast<UINT>(nPos), text, size, MF_BYPOSITION);
}

}  // namespace

CTSAccess::CTSAccess() = default;

CTSAccess::~CTSAccess() = default;

BOOL CTSAccess::LoadRights(CLorvantiDb* pDb, long lUserId)
{
    m_granted.clear();
    m_bLoaded = TRUE;
    if (!pDb)
        pDb = CLorvantiDb::GetDB();
    if (!pDb || !pDb->IsOpen())
        return FALSE;
    CString sql = "SELECT r.module_level, r.right_mode FROM tsyapp.tsy_group_rights r JOIN tsyapp.tsy_user u "
                  "ON u.tsy_group_id = r.tsy_group_id WHERE r.granted = 1 AND u.tsy_user_id = " +
                  CSqlLiteral::Number(lUserId);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString module, right;
            rows.GetFieldValue(static_cast<short>(0), module);
            rows.GetFieldValue(static_cast<short>(1), right);
            m_granted.emplace(std::atoi(module), std::atoi(right));
        }
        rows.Close();
        return TRUE;
    } catch (CDBException* e) {
        e->Delete();
        m_granted.clear();
        return FALSE;
    }
}

void CTSAccess::EnsureRights()
{
    if (!m_bLoaded)
        LoadRights(nullptr, std::atol(CTsyLogon::GetUserId()));
}

int CTSAccess::GetModuleRights(int nModule, int nRight)
{
    EnsureRights();
    return m_granted.count({nModule, nRight}) ? 0 : 1;
}

BOOL CTSAccess::MayUse(UINT nCommand)
{
    for (const CommandRight& rule : kCommandRights)
        if (rule.command == nCommand)
            return GetModuleRights(rule.module, rule.right) == 0;
    return TRUE;
}

BOOL CTSAccess::CopyUsable(HMENU hSource, HMENU hTarget, UINT nMask)
{
    BOOL copied = FALSE;
    BOOL separatorDue = FALSE;
    const int count = GetMenuItemCount(hSource);
    for (int pos = 0; pos < count; ++pos) {
        UINT state = GetMenuState(hSource, static_cast<UINT>(pos), MF_BYPOSITION);
        char text[256] = {};
        MenuText(hSource, pos, text, sizeof text);
        if (HMENU hSub = GetSubMenu(hSource, pos)) {
            HMENU hCopy = CreatePopupMenu();
            if (!CopyUsable(hSub, hCopy, nMask)) {
                DestroyMenu(hCopy);
                continue;
            }
            if (separatorDue)
                AppendMenu(hTarget, MF_SEPARATOR, 0, nullptr);
            separatorDue = FALSE;
            AppendMenu(hTarget, MF_POPUP | (state & (MF_GRAYED | MF_DISABLED)), reinterpret_cast<UINT_PTR>(hCopy),
                       text);
            copied = TRUE;
            continue;
        }
        if (state & MF_SEPARATOR) {
            separatorDue = copied;
            continue;
        }
        UINT id = GetMenuItemID(hSource, pos);
        if ((id & ~nMask) != 0 || !MayUse(id))
            continue;
        if (separatorDue)
            AppendMenu(hTarget, MF_SEPARATOR, 0, nullptr);
        separatorDue = FALSE;
        AppendMenu(hTarget, MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id, text);
        copied = TRUE;
    }
    return copied;
}

BOOL CTSAccess::BuildMenubar(CMenu* pMenu, int, int, int nPosition)
{
    if (!pMenu || !pMenu->m_hMenu || nPosition < 1)
        return FALSE;
    HMENU hProgram = ::LoadMenu(nullptr, MAKEINTRESOURCE(kProgramMenu));
    if (!hProgram)
        return FALSE;
    BOOL usable = FALSE;
    if (HMENU hSource = GetSubMenu(hProgram, nPosition - 1)) {
        HMENU hScratch = CreatePopupMenu();
        usable = CopyUsable(hSource, hScratch, 0xFFFF);
        DestroyMenu(hScratch);
    }
    DestroyMenu(hProgram);
    pMenu->EnableMenuItem(static_cast<UINT>(nPosition - 1), MF_BYPOSITION | (usable ? MF_ENABLED : MF_GRAYED));
    return TRUE;
}

BOOL CTSAccess::BuildMenu(CMenu* pPopup, int, int, int nPosition, UINT nMask)
{
    if (!pPopup || !pPopup->m_hMenu || nPosition < 1)
        return FALSE;
    HMENU hProgram = ::LoadMenu(nullptr, MAKEINTRESOURCE(kProgramMenu));
    if (!hProgram)
        return FALSE;
    BOOL built = FALSE;
    if (HMENU hSource = GetSubMenu(hProgram, nPosition - 1)) {
        CopyUsable(hSource, pPopup->m_hMenu, nMask);
        built = TRUE;
    }
    DestroyMenu(hProgram);
    return built;
}
