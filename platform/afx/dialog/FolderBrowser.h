// The shell's folder browser: SHBrowseForFolder on Qt's folder chooser (never the desktop's
// native one, so that it can be driven). The folder chosen comes back as an id list the
// caller frees with CoTaskMemFree (or ILFree); SHGetPathFromIDList gives its path.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"
#include "win32/TaskMemory.h"

#pragma pack(push, 1)
typedef struct _SHITEMID {
    USHORT cb;       // the item's size with this count
    BYTE abID[1];
} SHITEMID;
typedef struct _ITEMIDLIST {
    SHITEMID mkid;   // items one after the other; a zero count ends the list
} ITEMIDLIST, *LPITEMIDLIST;
#pragma pack(pop)
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef LPITEMIDLIST PIDLIST_ABSOLUTE;
typedef LPCITEMIDLIST PCIDLIST_ABSOLUTE;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200
#define BIF_BROWSEINCLUDEFILES 0x00004000

typedef struct _browseinfoA {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;   // where browsing starts, or null for the user's home
    LPSTR pszDisplayName;         // receives the chosen folder's name (MAX_PATH bytes)
    LPCSTR lpszTitle;             // shown above the folders
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
} BROWSEINFOA, BROWSEINFO, *LPBROWSEINFO;

// Shows the browser modally; the chosen folder's id list, or null when it was cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO lpbi);
// The path of an id list into a MAX_PATH buffer; FALSE for an empty or too long one.
BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath);
// The id list of a path (for pidlRoot), freed with CoTaskMemFree; null for no folder.
PIDLIST_ABSOLUTE ILCreateFromPath(LPCSTR pszPath);
void ILFree(PIDLIST_ABSOLUTE pidl);

#define SHBrowseForFolderA SHBrowseForFolder
#define SHGetPathFromIDListA SHGetPathFromIDList
