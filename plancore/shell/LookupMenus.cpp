// The menus that depend on the schema map and the user's rights, and the fill patterns.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CellCursor.h"
#include "CubeCell.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "TSAccess.h"

#include "afxdb.h"

#include <memory>

namespace {

const int kToolsPosition = 4;
const UINT kCatalogBase = 32700;
const UINT kEditorBase = 32750;
const UINT kBusinessViewManager = 32972;
const UINT kLookupPlaceholder = 33033;
const UINT kFirstLookupItem = 5000;
const UINT kLastLookupItem = 5019;
const UINT kCatalogTitle = 55246;
const UINT kEditorTitle = 55247;
const HL_TYPE kProductTop = static_cast<HL_TYPE>(20);

// Position of the item with the command id in the menu, -1 when it has none.
int PositionOf(CMenu* pMenu, UINT id)
{
    for (UINT pos = 0; pos < pMenu->GetMenuItemCount(); ++pos)
        if (pMenu->GetMenuItemID(static_cast<int>(pos)) == id)
            return static_cast<int>(pos);
    return -1;
}

// The pop-up of the menu (searched through all its pop-ups) that holds the command.
CMenu* PopupHolding(CMenu* pMenu, UINT id)
{
    if (PositionOf(pMenu, id) >= 0)
        return pMenu;
    for (UINT pos = 0; pos < pMenu->GetMenuItemCount(); ++pos)
        if (CMenu* pSub = pMenu->GetSubMenu(static_cast<int>(pos)))
            if (CMenu* pFound = PopupHolding(pSub, id))
                return pFound;
    return nullptr;
}

// Position of the sub pop-up of the menu that holds the command, -1 when none does.
int PositionOfPopupHolding(CMenu* pMenu, UINT id)
{
    for (UINT pos = 0; pos < pMenu->GetMenuItemCount(); ++pos)
        if (CMenu* pSub = pMenu->GetSubMenu(static_cast<int>(pos)))
            if (PopupHolding(pSub, id))
                return static_cast<int>(pos);
    return -1;
}

// The lookup tables of the map (at most 20) as items 5000 onward, each before the one inserted
// before it (the placeholder 33033 first): the schema map's order reversed. Again: an item of
// the id goes first, and the placeholder stays with a blank text.
void InsertLookupItems(CMenu* pMenu, const CSchemaMapping& map, bool again)
{
    CObList tables;
    map.GetAllTables(tables);
    UINT next = kFirstLookupItem;
    UINT anchorId = kLookupPlaceholder;
    for (POSITION pos = tables.GetHeadPosition(); pos && next <= kLastLookupItem;) {
        auto* pTable = static_cast<CMapTable*>(tables.GetNext(pos));
        if (pTable->GetLkupFlag() != "Y")
            continue;
        if (CMenu* pOld = again ? PopupHolding(pMenu, next) : nullptr)
            pOld->DeleteMenu(next, MF_BYCOMMAND);
        if (CMenu* pHolder = PopupHolding(pMenu, anchorId))
            pHolder->InsertMenu(anchorId, MF_BYCOMMAND | MF_STRING | MF_ENABLED, next, pTable->GetName());
        if (again && next == kFirstLookupItem)
            if (CMenu* pHolder = PopupHolding(pMenu, kLookupPlaceholder))
                pHolder->ModifyMenu(kLookupPlaceholder, MF_BYCOMMAND | MF_STRING, kLookupPlaceholder, " ");
        anchorId = next++;
    }
}

void RebuildFromRights(CTSAccess& access, CMenu* pMenu)
{
    const int count = static_cast<int>(pMenu->GetMenuItemCount());
    for (int pos = count - 1; pos >= 0; --pos)
        access.BuildMenubar(pMenu, 1, 0, pos + 1);
    for (int pos = count - 1; pos >= 0; --pos) {
        CMenu* pPopup = pMenu->GetSubMenu(pos);
        if (!pPopup)
            continue;
        for (int item = static_cast<int>(pPopup->GetMenuItemCount()) - 1; item >= 0; --item)
            pPopup->DeleteMenu(static_cast<UINT>(item), MF_BYPOSITION);
        access.BuildMenu(pPopup, 1, 0, pos + 1, 0xFFFF);
    }
}

}  // namespace

void CRivletApp::RefreshMenu()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!pFrame || !pFrame->GetAccess())
        return;
    if (CMenu* pMenu = pFrame->GetMenu()) {
        RebuildFromRights(*pFrame->GetAccess(), pMenu);
        pFrame->SetMenu(pMenu);
    }
    if (m_AppMenu.m_hMenu)
        RebuildFromRights(*pFrame->GetAccess(), &m_AppMenu);
    pFrame->DrawMenuBar();
}

void CRivletApp::InsertDbLookupMenu(CMenu* pMenu)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMenu* pTools = pMenu ? pMenu->GetSubMenu(kToolsPosition) : nullptr;
    if (!pMap || !pTools)
        return;
    CMenu catalog, editor;
    catalog.CreatePopupMenu();
    editor.CreatePopupMenu();
    CLocationHierarchy locations;
    HL_TYPE level;
    CString name;
    for (int more = locations.GetTop(level, name); more; more = locations.GetNext(level, name)) {
        catalog.AppendMenu(MF_STRING, kCatalogBase + level, name);
        editor.AppendMenu(MF_STRING, kEditorBase + level, name);
    }
    CProductHierarchy products;
    for (int more = products.GetTop(level, name); more && level != kProductTop; more = products.GetNext(level, name))
        editor.AppendMenu(MF_STRING, kEditorBase + level, name);
    // The rights may have taken the business view manager out: the pop-ups then go where it
    // stood, before the lookup tables' pop-up.
    int anchor = PositionOf(pTools, kBusinessViewManager);
    if (anchor < 0)
        anchor = PositionOfPopupHolding(pTools, kLookupPlaceholder);
    if (anchor < 0)
        anchor = static_cast<int>(pTools->GetMenuItemCount());
    CString title;
    title.LoadString(kCatalogTitle);
    pTools->InsertMenu(static_cast<UINT>(anchor), MF_BYPOSITION | MF_POPUP,
                       reinterpret_cast<UINT_PTR>(catalog.Detach()), title);
    title.LoadString(kEditorTitle);
    pTools->InsertMenu(static_cast<UINT>(anchor + 1), MF_BYPOSITION | MF_POPUP,
                       reinterpret_cast<UINT_PTR>(editor.Detach()), title);
    InsertLookupItems(pMenu, *pMap, false);
    if (CMenu* pHolder = PopupHolding(pMenu, kLookupPlaceholder))
        pHolder->DeleteMenu(kLookupPlaceholder, MF_BYCOMMAND);
    if (m_pMainWnd)
        m_pMainWnd->DrawMenuBar();
}

void CRivletApp::InsertLookupMenu()
{
    CLorvantiDb* pDb = GetLorvantiDb();
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap || !m_AppMenu.m_hMenu)
        return;
    InsertLookupItems(&m_AppMenu, *pMap, true);
}

void CRivletApp::LoadPatterns()
{
    m_PatternList.RemoveAll();
    CLorvantiDb* pDb = GetLorvantiDb();
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return;
    const int tableNo = pMap->GetTableNo("TSYAPP.PATTERN_LKUP");
    const WORD idField = CFieldIdConv::AppField2MapField(920, tableNo);
    const WORD nameField = CFieldIdConv::AppField2MapField(921, tableNo);
    CDataDef def(pDb, tableNo);
    auto cursor = std::make_unique<CCellCursor>(pDb, HL_PRODUCT, 0);
    cursor->SetSQLFields(&def, 0, 0, 0);
    if (!OpenLookupCursor(*cursor))
        return;
    std::unique_ptr<CData> row(def.NewData());
    for (; !cursor->IsEOF(); cursor->MoveNext()) {
        cursor->FillData(row.get());
        CPattern pattern;
        row->GetValue(idField, &pattern.m_Id);
        row->GetValue(nameField, &pattern.m_Name);
        m_PatternList.AddTail(pattern);
    }
    cursor->Close();
}

namespace {

// The key of the merchandise type of the name in TSYAPP.MERCH_LKUP, or -1 when none has it.
long MerchTypeKey(CRivletApp& app, const char* name)
{
    CLorvantiDb* pDb = app.GetLorvantiDb();
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return -1;
    const int tableNo = pMap->GetTableNo("TSYAPP.MERCH_LKUP");
    CMapWordToOb values;
    app.GetLookupValues(CFieldIdConv::AppField2MapField(920, tableNo), CFieldIdConv::AppField2MapField(921, tableNo),
                        values);
    long key = -1;
    for (POSITION pos = values.GetStartPosition(); pos;) {
        WORD code = 0;
        CObject* pValue = nullptr;
        values.GetNextAssoc(pos, code, pValue);
        if (static_cast<CDV*>(pValue)->GetString() == name)
            key = code;
        delete pValue;
    }
    values.RemoveAll();
    return key;
}

// The product's merchandise type: its separate merchandise record's where the cell holds one,
// else its master's, which is the product's type where no separate table is kept (as the Set
// Percentage dialog reads it). FALSE when neither holds a type.
BOOL ReadMerchType(const CCubeCell& cell, long& type)
{
    for (const DWORD entity : {DWORD(0x800000), DWORD(0x1)}) {
        CDV value(DV_LONG);
        if (cell.GetValue(CFieldIdConv::AppField2MapField(926, HL_PRODUCT, entity), &value) && !value.IsNull() &&
            value.GetNum(&type))
            return TRUE;
    }
    return FALSE;
}

// Whether the product cell's merchandise type is the one of the name, whose key is cached.
BOOL HasMerchType(CRivletApp& app, const CCubeCell* pCell, const char* name, long& cachedKey)
{
    if (!pCell || pCell->GetHierarchyLevel() != HL_PRODUCT)
        return FALSE;
    long type = 0;
    if (!ReadMerchType(*pCell, type))
        return FALSE;
    if (cachedKey == -1)
        cachedKey = MerchTypeKey(app, name);
    return cachedKey != -1 && type == cachedKey;
}

}  // namespace

BOOL CRivletApp::IsSoftLines(CCubeCell* pCell) { return HasMerchType(*this, pCell, "Softlines", m_softLinesKey); }

BOOL CRivletApp::IsDisplayType(const CCubeCell* pCell) { return HasMerchType(*this, pCell, "Display", m_displayKey); }

void CRivletApp::GetPatternNames(CStringArray& names)
{
    names.RemoveAll();
    for (POSITION pos = m_PatternList.GetHeadPosition(); pos;) {
        const CPattern& pattern = m_PatternList.GetNext(pos);
        names.Add(pattern.m_Name.GetText());
    }
}
