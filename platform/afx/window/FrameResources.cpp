/*
 * Turns parsed resource data into live menus, accelerator tables, strings and icons. A null
 * instance makes the loaders search the whole resource chain, which is how the Afx functions and
 * CMenu call them; any other instance is searched alone. Titles and prompts share firstLine, which
 * cuts the text that AfxLoadResourceString finds.
 */
#include "window/FrameResources.h"

#include "resources/Resource.h"
#include "resources/ResourceTables.h"
#include "window/Accelerator.h"
#include "window/Menu.h"
#include "win32/Input.h"
#include "window/Wnd.h"

#include <vector>

namespace {

// Recurses once per submenu level. Popups are tested first, so a submenu with id 0 and no text is
// not taken for a separator. The 0x0080 end mark belongs to the template format and is masked out
// of the flags given to AppendMenu.
void appendItems(HMENU hMenu, const std::vector<afxres::MenuItem>& items)
{
    for (const afxres::MenuItem& item : items) {
        if (item.flags & MF_POPUP) {
            HMENU popup = ::CreatePopupMenu();
            appendItems(popup, item.items);
            ::AppendMenu(hMenu, (item.flags & ~static_cast<std::uint32_t>(MF_POPUP | 0x0080 /* MF_END */)) | MF_POPUP,
                         reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
        } else if ((item.flags & MF_SEPARATOR) || (item.id == 0 && item.text.empty())) {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        } else {
            ::AppendMenu(hMenu, item.flags & ~static_cast<std::uint32_t>(0x0080), item.id, item.text.c_str());
        }
    }
}

// "Open a file\nOpen" gives "Open a file", and a string that starts with the newline gives an
// empty text and still TRUE. When the string is missing, text keeps its old value.
BOOL firstLine(UINT nID, CString& text)
{
    CString whole;
    if (!AfxLoadResourceString(nID, whole))
        return FALSE;
    int nl = whole.Find('\n');
    text = nl < 0 ? whole : whole.Left(nl);
    return TRUE;
}

}  // namespace

HMENU WINAPI LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName)
{
    afxres::MenuTemplate tmpl;
    bool found = hInstance ? afxres::Load(hInstance, lpMenuName, tmpl) : afxres::LoadFromChain(lpMenuName, tmpl);
    if (!found)
        return nullptr;
    HMENU hMenu = ::CreateMenu();
    appendItems(hMenu, tmpl.items);
    return hMenu;
}

HACCEL WINAPI LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName)
{
    afxres::AcceleratorTable table;
    bool found = hInstance ? afxres::Load(hInstance, lpTableName, table) : afxres::LoadFromChain(lpTableName, table);
    // A table that is found but has no entries also counts as none, so callers have just null to
    // test for.
    if (!found || table.entries.empty())
        return nullptr;
    std::vector<ACCEL> accels;
    for (const afxres::Accelerator& a : table.entries)
        accels.push_back(ACCEL{a.flags, a.key, static_cast<WORD>(a.command)});
    return ::CreateAcceleratorTable(accels.data(), static_cast<int>(accels.size()));
}

HMENU AfxLoadMenuResource(LPCTSTR lpszName) { return ::LoadMenu(nullptr, lpszName); }

HACCEL AfxLoadAcceleratorResource(LPCTSTR lpszName) { return ::LoadAccelerators(nullptr, lpszName); }

BOOL AfxLoadResourceString(UINT nID, CString& text)
{
    std::string s;
    if (!afxres::FindString(nID, s))
        return FALSE;
    // Copies up to the first null character; anything after one embedded in the resource is
    // dropped.
    text = s.c_str();
    return TRUE;
}

BOOL AfxLoadFrameTitle(UINT nID, CString& title) { return firstLine(nID, title); }

BOOL AfxLoadCommandPrompt(UINT nID, CString& prompt) { return firstLine(nID, prompt); }

BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource))); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) { return Attach(::LoadMenu(nullptr, lpszResourceName)); }

void AfxSetFrameIcon(CWnd* pFrame, UINT nIDResource)
{
    LPCTSTR name = MAKEINTRESOURCE(nIDResource);
    // Look up the module that holds the icon group first, because LoadIcon needs a definite
    // instance.
    HICON icon = pFrame ? ::LoadIcon(AfxFindResourceHandle(name, RT_GROUP_ICON), name) : nullptr;
    if (!icon)
        return;
    pFrame->SetIcon(icon, TRUE);
    pFrame->SetIcon(icon, FALSE);
}
