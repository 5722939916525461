// The "Configure Lookup Tables" items: the lookup table editor of the table the item names.
#include "shell/RivletApp.h"

#include "autofront/AddGroup.h"

#include "CubeDoc.h"

#include "LorvantiDb.h"

#include "MapTable.h"
#include "SchemaMapping.h"

#include <memory>

namespace {

// GetMenuString cuts longer item texts to this size, so an item whose table name has 50 characters
// or more matches no table.
const int kItemTextLength = 50;  // 49 characters and the terminator

}  // namespace

BOOL CRivletApp::OnOpenConfigLkup(UINT nID)
{
    char text[kItemTextLength] = {};
    if (m_AppMenu.m_hMenu)
        m_AppMenu.GetMenuString(nID, text, kItemTextLength, MF_BYCOMMAND);
    CCubeDoc* pDoc = GetGlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap || !text[0])
        return TRUE;
    CObList tables;
    pMap->GetAllTables(tables);
    for (POSITION pos = tables.GetHeadPosition(); pos;) {
        const auto* pTable = static_cast<const CMapTable*>(tables.GetNext(pos));
        // The menu text is the only link to the table, so it must equal the table name exactly,
        // case included. The loop goes on after a match: a second table of the same name opens its
        // own dialog once the first is closed.
        if (pTable->GetName() != text)
            continue;
        CString stored = pTable->GetStoredName();
        stored.MakeUpper();
        // The flag is 1 for the group master table alone; after MakeUpper a stored name such as
        // "tsydata.GroupMaster" counts too.
        auto pDialog = std::make_unique<CAddGroup>(pDb, pTable->GetId(), stored == "TSYDATA.GROUPMASTER" ? 1 : 0,
                                                   pTable->GetName(), nullptr);
        pDialog->DoModal();
    }
    return TRUE;
}
