/*
 * Keeps a fixed number of file paths, newest first, and shows them as menu items. Add and Remove
 * change only the slots in memory; ReadList fills them from the application's profile and
 * WriteList stores them, so a change lasts only if WriteList follows. UpdateMenu rebuilds the
 * items from the slots, with GetDisplayName shortening each path. An empty slot means unused, and
 * both showing and saving stop at the first one.
 */
#include "window/RecentFileList.h"

#include "window/CmdUI.h"
#include "window/Menu.h"
#include "window/WinApp.h"
#include "afxres.h"

#include <algorithm>
#include <unistd.h>

namespace {

CString EntryName(const CString& format, int number)
{
    CString entry;
    entry.Format(format, number);
    return entry;
}

// Menu texts take '&' as the mnemonic mark: a name's own ampersands are doubled.
CString MenuSafe(const CString& text)
{
    CString out = text;
    out.Replace("&", "&&");
    return out;
}

}  // namespace

// A negative size counts as 0. Both members clamp nSize themselves, so neither depends on the
// order of initialisation.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(std::max(nSize, 0)),
      m_arrNames(static_cast<size_t>(std::max(nSize, 0))),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList() = default;

CString& CRecentFileList::operator[](int nIndex)
{
    // Out-of-range indexes share this one string, emptied at each such access, so anything written
    // to it is lost.
    static CString outside;
    if (nIndex < 0 || nIndex >= m_nSize) {
        outside.Empty();
        return outside;
    }
    return m_arrNames[static_cast<size_t>(nIndex)];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    CString name = lpszPathName;
    // Paths on this system tell letter case apart, so only the same text is the same entry.
    int found = m_nSize - 1;
    // Finds the slot to overwrite, the last one unless the path is already listed. With A B C D,
    // adding C stops at 2 and gives C A B D; adding E leaves 3 and gives E A B C, dropping D. The
    // last slot needs no test, as it is the default anyway.
    for (int i = 0; i < m_nSize - 1; ++i) {
        if (m_arrNames[static_cast<size_t>(i)] == name) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i)
        m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i - 1)];
    m_arrNames[0] = name;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    // Closes the gap so that used entries stay together at the front: removing 0 from A B C leaves
    // B C and an empty slot.
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i + 1)];
    m_arrNames[static_cast<size_t>(m_nSize - 1)].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty())
        return FALSE;
    strName = m_arrNames[static_cast<size_t>(nIndex)];
    int slash = strName.ReverseFind('/');
    if (slash < 0)
        return TRUE;
    CString folder = strName.Left(slash + 1);
    CString current = lpszCurDir ? CString(lpszCurDir).Left(nCurDir) : CString();
    if (!current.IsEmpty() && current.Right(1) != "/")
        current += "/";
    // Both sides end in a slash, so only files directly in the current directory lose their
    // folder; those in its subfolders keep the path.
    if (!current.IsEmpty() && folder == current) {
        strName = strName.Mid(slash + 1);
        return TRUE;
    }
    if (m_nMaxDisplayLength <= 0 || strName.GetLength() <= m_nMaxDisplayLength)
        return TRUE;
    // Keep the file's name and as much of the start of the path as fits.
    CString file = strName.Mid(slash + 1);
    // The 4 is the length of ".../". With a limit of 20, "/home/user/docs/report.txt" leaves 20 -
    // 10 - 4 = 6 and becomes "/home/.../report.txt", exactly 20 characters.
    int room = m_nMaxDisplayLength - file.GetLength() - 4;
    if (room <= 0) {
        // No room for any folder: either the whole file name, which may exceed the limit, or the
        // path cut off at the limit.
        strName = bAtLeastName ? file : strName.Left(m_nMaxDisplayLength);
        return TRUE;
    }
    strName = strName.Left(room) + ".../" + file;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu) {
        // A bar button or other item only shows whether there is anything to open.
        pCmdUI->Enable(m_nSize > 0 && !m_arrNames[0].IsEmpty());
        return;
    }
    // Read before the placeholder is first replaced by file names, so its text can be put back
    // when the list is empty.
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        // Starts at 1 because item 0 stays as the disabled placeholder.
        for (int i = 1; i < m_nSize; ++i)
            pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
        pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    // Take out the items of the last showing, then put one in per entry at the same place.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    char cwd[4096];
    // If the directory cannot be read, the empty string makes GetDisplayName skip the folder
    // comparison.
    LPCTSTR current = ::getcwd(cwd, sizeof cwd) ? cwd : "";
    // Slot 0 is known to be used here, so this ends at 1 or more and the shown - 1 below cannot go
    // negative.
    int shown = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, current, static_cast<int>(std::char_traits<char>::length(current))))
            break;
        CString text;
        // The mnemonic is one digit: with m_nStart 0, the first entry gets 1 and the tenth 10 % 10
        // = 0.
        text.Format("&%d %s", (i + 1 + static_cast<int>(m_nStart)) % 10, static_cast<LPCTSTR>(MenuSafe(name)));
        pMenu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(shown), MF_STRING | MF_BYPOSITION,
                          pCmdUI->m_nID + static_cast<UINT>(i), text);
        ++shown;
    }
    // The menu's update goes on after the items put in.
    pCmdUI->m_nIndex += static_cast<UINT>(shown - 1);
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int i = 0; i < m_nSize; ++i)
        m_arrNames[static_cast<size_t>(i)] = pApp->GetProfileString(m_strSectionName, EntryName(m_strEntryFormat, i + 1), "");
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // The section holds exactly the used entries, numbered from 1.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        const CString& name = m_arrNames[static_cast<size_t>(i)];
        // Entries behind an empty slot are not saved.
        if (name.IsEmpty())
            break;
        pApp->WriteProfileString(m_strSectionName, EntryName(m_strEntryFormat, i + 1), name);
    }
}
