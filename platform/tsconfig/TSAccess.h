// CTSAccess: what the logged-on user's group may use. Its rights are the group's rows of
// tsyapp.tsy_group_rights (module level, right mode, granted); the group is the one of the
// command line's user as the user's row gives it, so a group id on the command line opens
// nothing by itself. The menus and tool bars are built from the program's with the commands
// the group may use.
#pragma once

#include "afx.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include <map>
#include <set>
#include <utility>

class CLorvantiDb;
class CMenu;
class CToolBar;

class CTSAccess {
public:
    CTSAccess();
    ~CTSAccess();

    // Rights modes.
    enum { RIGHT_VIEW = 1, RIGHT_EDIT = 2 };

    // Reads the rights of the user's group on the connection (the current one when null).
    // FALSE when they could not be read (no connection, or the query failed): then nothing is
    // granted until a later call reads them.
    BOOL LoadRights(CLorvantiDb* pDb, long lUserId) const;

    // Non-zero when the user is denied the right mode (1 view, 2 edit) on the module (a level):
    // the group's row for them says not granted, or there is no user row, group or connection
    // to ask. A group without a row for them is not limited (the column's default grants).
    // The rights are read for the command line's user on first use and again when the logged-on
    // user changes.
    int GetModuleRights(int nModule, int nRight) const;

    // Fills the tool bar with the buttons of the module (1 the main window) that the user's
    // rights allow; level and group select among a module's bars (0: its first). FALSE when
    // the buttons could not be set.
    BOOL BuildToolbar(CToolBar* pToolBar, int module, int level, int group) const;
    // Appends a separator and the grid windows' group (Freeze Columns 33042, Currency Format
    // 50040, Chart 50038, Save as HTML 33130) to a bar of a grid window's own buttons, which
    // keep their places, styles and images. FALSE when the buttons or images could not be set.
    static BOOL AppendGridGroup(CToolBar* pToolBar);

    // The top-level item at the position (counted from 1) of the menu bar is enabled when
    // the group may use anything of the program's pop-up at that position, else greyed.
    // nApp and nFlags are the caller's application and option numbers (1 and 0 here).
    BOOL BuildMenubar(CMenu* pMenu, int nApp, int nFlags, int nPosition) const;
    // Fills the (emptied) pop-up with the items of the program's menu pop-up at the position
    // (counted from 1) whose command ids lie in the mask and that the group may use, sub
    // pop-ups copied likewise; separators are kept only between items. For the layout view
    // (nApp 2, kLayoutModule) and the layout editor (nApp 3, kLayoutEditorModule) nFlags is
    // the level of the object clicked and nPosition the group (12 objects, 14 overlay texts,
    // 15 overlay lines): the pop-up of that kind of the layout's context menus.
    BOOL BuildMenu(CMenu* pPopup, int nApp, int nFlags, int nPosition, UINT nMask) const;
    // The pop-up of the layout's context menus for a level and group: 0 outline, 1 fixture,
    // 2 subfixture, 3 product, 4 overlay text, 5 overlay line, 6 section.
    static int LayoutMenuKind(int level, int group);

    // The note that a level's master data changed (a database editor wrote a record of a
    // merchandise level, 11 to 19): it stands until cleared, for whoever caches that level's
    // members (the merchandise pickers and lookups read them again).
    void SetCMastChanged(int level);
    BOOL IsCMastChanged(int level) const;
    void ClearCMastChanged(int level);

    // The program's menu the bars are built from, the layout view's context menus and the
    // database editor's record menus (nApp 7; a product record: nFlags 10, nPosition 12).
    static const UINT kProgramMenu = 2;
    static const UINT kLayoutMenu = 280;
    static const UINT kDbEditorRecordMenu = 284;
    static const int kLayoutModule = 2;
    static const int kLayoutEditorModule = 3;
    static const int kDbEditorModule = 7;

private:
    // Adds the grid group's images to the bar's strip; the index of the first, -1 on failure.
    static int AddGridGroupImages(CToolBar* pToolBar);
    void EnsureRights() const;
    BOOL MayUse(UINT nCommand) const;
    // Copies the source pop-up's usable items into the target; TRUE when one was copied.
    BOOL CopyUsable(HMENU hSource, HMENU hTarget, UINT nMask) const;
    // Appends the usable items of a pop-up of one of the library's own menus to the target,
    // after a separator when asked and the target has items.
    void AppendConfigured(HMENU hTarget, UINT nMenu, int nPopup, UINT nMask, bool separated) const;

    // What was read, for which user: kept so the menus' update handlers need no query each.
    mutable BOOL m_bLoaded = FALSE;
    mutable long m_lUser = 0;
    mutable BOOL m_bHasGroup = FALSE;
    mutable std::map<std::pair<int, int>, bool> m_rights;  // (module, right) -> granted
    std::set<int> m_changedMasters;                         // levels whose master data changed
};
