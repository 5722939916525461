#include "TSAccess.h"

#include "TsyLogon.h"
#include "resources/TsconfigIds.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"
#include "afxext.h"
#include "afxwin.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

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

// The images of kMainButtons' commands, one per command in the table's order.
const char kMainBarImages[] = "TSCONFIG_MAINBAR";

// The layout window's bar: the drill commands, the level box's place (3), redraw, the palette,
// the multi-select switches, the view box's place (10), printing, the standard views (front,
// side, top), the notches and stack-limit line switches, the highlight legend and the geometry
// dump. The two places are separators the view puts its boxes on; every other button is a
// command of the layout view.
const ToolButton kLayoutButtons[] = {
    {124, 0, 0},   {125, 0, 0},   {ID_SEPARATOR, 0, 0}, {113, 0, 0},          {ID_SEPARATOR, 0, 0},
    {32940, 0, 0}, {32865, 0, 0}, {621, 0, 0},          {33021, 0, 0},        {ID_SEPARATOR, 0, 0},
    {129, 0, 0},   {ID_SEPARATOR, 0, 0}, {0xE107, 0, 0}, {32961, 0, 0},       {ID_SEPARATOR, 0, 0},
    {32838, 0, 0}, {32782, 0, 0}, {32800, 0, 0},        {ID_SEPARATOR, 0, 0}, {50048, 0, 0},
    {52085, 0, 0}, {33208, 0, 0}, {33129, 0, 0},
};
const UINT kLayoutBoxPlaces[] = {113, 129};
const char kLayoutBarImages[] = "TSCONFIG_LAYOUTBAR";

// The database grids' bars: the level box's place (button 0, a separator the view puts its
// box on), then the grid commands. The Database Editor (module 7) adds records and opens a
// product's category; the Database Catalog (module 8) highlights and opens its records.
const ToolButton kDbEditorButtons[] = {
    {113, 0, 0},   {ID_SEPARATOR, 0, 0}, {32906, 0, 0}, {109, 0, 0},          {32858, 0, 0},
    {32959, 0, 0}, {32934, 0, 0},        {ID_SEPARATOR, 0, 0}, {32978, 7, CTSAccess::RIGHT_EDIT},
    {33140, 0, 0}, {ID_SEPARATOR, 0, 0}, {32940, 0, 0}, {57607, 0, 0},
};
const ToolButton kDbCatalogueButtons[] = {
    {113, 0, 0},   {ID_SEPARATOR, 0, 0}, {32906, 0, 0}, {109, 0, 0},   {32858, 0, 0},        {32959, 0, 0},
    {32934, 0, 0}, {ID_SEPARATOR, 0, 0}, {32866, 0, 0}, {33208, 0, 0}, {ID_SEPARATOR, 0, 0}, {32871, 0, 0},
    {32924, 0, 0}, {33161, 0, 0},        {33162, 0, 0}, {ID_SEPARATOR, 0, 0}, {57607, 0, 0},
};
// The layout editor's bar (module 3): the drill commands, the level box's place (button 3, a
// separator the view puts its box on), the grid commands; the grid group and printing follow.
const ToolButton kLeGridButtons[] = {
    {124, 0, 0},   {125, 0, 0},   {ID_SEPARATOR, 0, 0}, {113, 0, 0},   {ID_SEPARATOR, 0, 0}, {109, 0, 0},
    {32906, 0, 0}, {32858, 0, 0}, {32959, 0, 0},        {32934, 0, 0}, {32866, 0, 0},        {33208, 0, 0},
};
// One image per command of the three bars, in the strip's order.
const UINT kDbGridBarImageOrder[] = {32906, 109,   32858, 32959, 32934, 32978, 33140, 32940, 57607,
                                     32866, 33208, 32871, 32924, 33161, 33162, 124,   125};
const char kDbGridBarImages[] = "TSCONFIG_DBGRIDBAR";

// The grid windows' group: Freeze Columns, Currency Format, Chart and Save as HTML, the
// commands every grid view handles. Their images are TSCONFIG_GRIDGROUP's, in this order;
// their prompts and tool tips are the strings of their ids (resources/tsconfig.rc).
const UINT kGridGroup[] = {33042, 50040, 50038, 33130};
const char kGridGroupImages[] = "TSCONFIG_GRIDGROUP";
// A button's image taken from the grid group's strip: its place in the group, coded below -1.
constexpr int kGroupImage = -2;

int DbGridBarImage(UINT command)
{
    const auto* found = std::find(std::begin(kDbGridBarImageOrder), std::end(kDbGridBarImageOrder), command);
    return found == std::end(kDbGridBarImageOrder) ? -1 : static_cast<int>(found - std::begin(kDbGridBarImageOrder));
}

// The library's own resources (the bar's images) join the chain once.
void JoinTsconfigResources()
{
    static bool joined = false;
    if (joined)
        return;
    if (HINSTANCE module = ::GetModuleHandle("tsconfig.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}

// The pop-up of IDR_TSCONFIG_LAYOUTOBJECTS that holds the configured items of a layout menu
// kind (a position of menu 280); -1 for a kind with none.
int LayoutObjectMenu(int kind)
{
    switch (kind) {
    case 1: return 0;  // fixture
    case 2: return 1;  // subfixture
    case 4: return 2;  // overlay text
    case 6: return 3;  // section
    default: return -1;
    }
}

int MenuText(HMENU hMenu, int nPos, char* text, int size)
{
    return GetMenuString(hMenu, static_cast<UINT>(nPos), text, size, MF_BYPOSITION);
}

}  // namespace

CTSAccess::CTSAccess() = default;

CTSAccess::~CTSAccess() = default;

BOOL CTSAccess::BuildToolbar(CToolBar* pToolBar, int module, int level, int group) const
{
    if (!pToolBar)
        return FALSE;
    std::vector<UINT> ids;
    std::vector<int> images;  // each kept button's image in the strip, -1 for a separator
    if (module == 1 && level == 0 && group == 0) {
        int image = 0;
        for (const ToolButton& button : kMainButtons) {
            const bool separator = button.command == ID_SEPARATOR;
            const int own = separator ? -1 : image++;
            if (button.module && GetModuleRights(button.module, button.right))
                continue;
            // No two separators side by side, and none first.
            if (separator && (ids.empty() || ids.back() == ID_SEPARATOR))
                continue;
            ids.push_back(button.command);
            images.push_back(own);
        }
    }
    const bool layout = module == 2 && level == 4 && group == 13;
    if (layout) {
        // Every button stays: the view relies on the places of its two boxes.
        int image = 0;
        for (const ToolButton& button : kLayoutButtons) {
            const bool place = std::find(std::begin(kLayoutBoxPlaces), std::end(kLayoutBoxPlaces), button.command) !=
                               std::end(kLayoutBoxPlaces);
            ids.push_back(button.command);
            images.push_back(button.command == ID_SEPARATOR || place ? -1 : image++);
        }
    }
    const bool dbGrid = (module == 7 || module == 8) && level == 4 && group == 13;
    const bool editorGrid = module == 3 && level == 4 && group == 13;
    if (dbGrid || editorGrid) {
        const ToolButton* first = module == 3   ? std::begin(kLeGridButtons)
                                  : module == 7 ? std::begin(kDbEditorButtons)
                                                : std::begin(kDbCatalogueButtons);
        const ToolButton* last = module == 3   ? std::end(kLeGridButtons)
                                 : module == 7 ? std::end(kDbEditorButtons)
                                               : std::end(kDbCatalogueButtons);
        for (const ToolButton* button = first; button != last; ++button) {
            if (button->module && GetModuleRights(button->module, button->right))
                continue;
            ids.push_back(button->command);
            images.push_back(button->command == ID_SEPARATOR || button->command == 113 ? -1 : DbGridBarImage(button->command));
        }
        ids.push_back(ID_SEPARATOR);
        images.push_back(-1);
        for (size_t k = 0; k < std::size(kGridGroup); ++k) {
            ids.push_back(kGridGroup[k]);
            images.push_back(kGroupImage - static_cast<int>(k));
        }
        if (editorGrid) {
            ids.push_back(ID_SEPARATOR);
            images.push_back(-1);
            ids.push_back(57607);
            images.push_back(DbGridBarImage(57607));
        }
    }
    if (!pToolBar->SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    if (ids.empty())
        return TRUE;
    // SetButtons numbers the images of the buttons it is given; with buttons left out each
    // kept one is pointed at its own command's image.
    JoinTsconfigResources();
    pToolBar->LoadBitmap(layout ? kLayoutBarImages : dbGrid || editorGrid ? kDbGridBarImages : kMainBarImages);
    const int groupBase = dbGrid || editorGrid ? AddGridGroupImages(pToolBar) : -1;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int index = static_cast<int>(i);
        if (images[i] >= 0)
            pToolBar->SetButtonInfo(index, ids[i], pToolBar->GetButtonStyle(index), images[i]);
        else if (images[i] <= kGroupImage && groupBase >= 0)
            pToolBar->SetButtonInfo(index, ids[i], pToolBar->GetButtonStyle(index), groupBase + kGroupImage - images[i]);
        else if (ids[i] != ID_SEPARATOR)
            pToolBar->SetButtonInfo(index, ids[i], TBBS_SEPARATOR, 0);
    }
    return TRUE;
}

int CTSAccess::AddGridGroupImages(CToolBar* pToolBar)
{
    JoinTsconfigResources();
    CBitmap strip;
    if (!strip.LoadBitmap(kGridGroupImages))
        return -1;
    return pToolBar->GetToolBarCtrl().AddBitmap(static_cast<int>(std::size(kGridGroup)), &strip);
}

BOOL CTSAccess::AppendGridGroup(CToolBar* pToolBar)
{
    if (!pToolBar)
        return FALSE;
    // The bar's own buttons keep their commands, styles, widths and images: the level boxes
    // stand on their separators.
    struct Button {
        UINT id;
        UINT style;
        int image;
    };
    std::vector<Button> own;
    for (int i = 0; i < pToolBar->GetCount(); ++i) {
        Button button{};
        pToolBar->GetButtonInfo(i, button.id, button.style, button.image);
        own.push_back(button);
    }
    std::vector<UINT> ids;
    for (const Button& button : own)
        ids.push_back(button.id);
    if (!ids.empty())
        ids.push_back(ID_SEPARATOR);
    ids.insert(ids.end(), std::begin(kGridGroup), std::end(kGridGroup));
    if (!pToolBar->SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    for (size_t i = 0; i < own.size(); ++i)
        pToolBar->SetButtonInfo(static_cast<int>(i), own[i].id, own[i].style, own[i].image);
    const int base = AddGridGroupImages(pToolBar);
    if (base < 0)
        return FALSE;
    const int first = static_cast<int>(ids.size() - std::size(kGridGroup));
    for (size_t k = 0; k < std::size(kGridGroup); ++k) {
        const int index = first + static_cast<int>(k);
        pToolBar->SetButtonInfo(index, kGridGroup[k], pToolBar->GetButtonStyle(index), base + static_cast<int>(k));
    }
    return TRUE;
}

BOOL CTSAccess::LoadRights(CLorvantiDb* pDb, long lUserId) const
{
    m_rights.clear();
    m_bHasGroup = FALSE;
    m_bLoaded = FALSE;
    m_lUser = lUserId;
    if (!pDb)
        pDb = CLorvantiDb::GetDB();
    if (!pDb || !pDb->IsOpen())
        return FALSE;
    // One row per right of the user's group; a group without rights still gives its user row.
    const CString sql = "SELECT u.tsy_group_id, r.module_level, r.right_mode, r.granted FROM tsyapp.tsy_user u "
                        "LEFT JOIN tsyapp.tsy_group_rights r ON r.tsy_group_id = u.tsy_group_id "
                        "WHERE u.tsy_user_id = " +
                        CSqlLiteral::Number(lUserId);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString group, module, right, granted;
            rows.GetFieldValue(static_cast<short>(0), group);
            rows.GetFieldValue(static_cast<short>(1), module);
            rows.GetFieldValue(static_cast<short>(2), right);
            rows.GetFieldValue(static_cast<short>(3), granted);
            if (std::atol(group) == 0)
                break;
            m_bHasGroup = TRUE;
            if (!module.IsEmpty() && !right.IsEmpty())
                m_rights[{std::atoi(module), std::atoi(right)}] = std::atoi(granted) != 0;
        }
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
        m_rights.clear();
        m_bHasGroup = FALSE;
        return FALSE;
    }
    m_bLoaded = TRUE;
    return TRUE;
}

void CTSAccess::EnsureRights() const
{
    const long user = std::atol(CTsyLogon::GetUserId());
    if (!m_bLoaded || user != m_lUser)
        LoadRights(nullptr, user);
}

int CTSAccess::GetModuleRights(int nModule, int nRight) const
{
    EnsureRights();
    if (!m_bLoaded || !m_bHasGroup)
        return 1;
    auto found = m_rights.find({nModule, nRight});
    return found == m_rights.end() || found->second ? 0 : 1;
}

BOOL CTSAccess::MayUse(UINT nCommand) const
{
    for (const CommandRight& rule : kCommandRights)
        if (rule.command == nCommand)
            return GetModuleRights(rule.module, rule.right) == 0;
    return TRUE;
}

BOOL CTSAccess::CopyUsable(HMENU hSource, HMENU hTarget, UINT nMask) const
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

BOOL CTSAccess::BuildMenubar(CMenu* pMenu, int, int, int nPosition) const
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

int CTSAccess::LayoutMenuKind(int level, int group)
{
    if (group == 14)
        return 4;
    if (group == 15)
        return 5;
    switch (level) {
    case 10: return 3;
    case 8: return 1;
    case 9: return 2;
    case 7: return 6;
    default: return 0;
    }
}

BOOL CTSAccess::BuildMenu(CMenu* pPopup, int nApp, int nFlags, int nPosition, UINT nMask) const
{
    if (!pPopup || !pPopup->m_hMenu || nPosition < 1)
        return FALSE;
    const bool layout = nApp == kLayoutModule || nApp == kLayoutEditorModule;
    // The database editor's record menus: a product record's (level 10, group 12) only.
    const bool dbEditor = nApp == kDbEditorModule;
    if (dbEditor && (nFlags != 10 || nPosition != 12))
        return FALSE;
    HMENU hProgram =
        ::LoadMenu(nullptr, MAKEINTRESOURCE(layout ? kLayoutMenu : dbEditor ? kDbEditorRecordMenu : kProgramMenu));
    if (!hProgram)
        return FALSE;
    BOOL built = FALSE;
    const int source = layout ? LayoutMenuKind(nFlags, nPosition) : dbEditor ? 0 : nPosition - 1;
    if (HMENU hSource = GetSubMenu(hProgram, source)) {
        CopyUsable(hSource, pPopup->m_hMenu, nMask);
        built = TRUE;
    }
    DestroyMenu(hProgram);
    if (built && nApp == kLayoutModule && LayoutObjectMenu(source) >= 0)
        AppendConfigured(pPopup->m_hMenu, IDR_TSCONFIG_LAYOUTOBJECTS, LayoutObjectMenu(source), nMask, false);
    // The view's own commands after the items of an object that can be the view's root.
    const bool rootKind = source == 0 || source == 1 || source == 2 || source == 6;
    if (built && nApp == kLayoutModule && rootKind) {
        AppendConfigured(pPopup->m_hMenu, IDR_TSCONFIG_LAYOUTVIEW, 0, nMask, true);
    }
    return built;
}

void CTSAccess::AppendConfigured(HMENU hTarget, UINT nMenu, int nPopup, UINT nMask, bool separated) const
{
    JoinTsconfigResources();
    HMENU hMenu = ::LoadMenu(nullptr, MAKEINTRESOURCE(nMenu));
    if (!hMenu)
        return;
    HMENU hScratch = CreatePopupMenu();
    if (HMENU hItems = GetSubMenu(hMenu, nPopup); hItems && CopyUsable(hItems, hScratch, nMask)) {
        if (separated && GetMenuItemCount(hTarget) > 0)
            AppendMenu(hTarget, MF_SEPARATOR, 0, nullptr);
        CopyUsable(hScratch, hTarget, nMask);
    }
    DestroyMenu(hScratch);
    DestroyMenu(hMenu);
}

void CTSAccess::SetCMastChanged(int level) { m_changedMasters.insert(level); }

BOOL CTSAccess::IsCMastChanged(int level) const { return m_changedMasters.count(level) ? TRUE : FALSE; }

void CTSAccess::ClearCMastChanged(int level) { m_changedMasters.erase(level); }
