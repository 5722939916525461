// CAuPlgmHelper: the client side of the outside auto-planogramming component, the library
// "tsdescman.dll" loaded by name at the first run and bound by its seven entries' names. All
// its state is process-wide: how many runs the current connection has started, the component
// library and its entries, the exit event handed over at release, and the physical-placement
// option as it was when the client last started. The layout view's command sets up and starts
// runs through it; the cube document ends the connection through it (FreeDataAPI) and
// restores the option when the component reports a document done.
#pragma once

#include "afxwin.h"

class CCubeCell;
class CCubeDoc;

// What InitMgr receives: always an empty text.
struct InitDDMstruct {
    CString text;
};

// What PublishDoc receives: the root of the shown subtree and the plan roots published with it.
struct InitDocstruct {
    CCubeCell* pRootCell = nullptr;
    CPtrList* pPlanRoots = nullptr;
};

class CAuPlgmHelper {
public:
    CAuPlgmHelper() = default;
    virtual ~CAuPlgmHelper() = default;

    // Loads the component library and binds its entries; 0, with a message, when a library of
    // an earlier connection is still held or cleaning up, or the library or an entry is missing.
    static int LoadDataAPIDll();
    // The set-up and run steps, each forwarding to its entry (bound by LoadDataAPIDll).
    static int CreateAuPlgmMgr(int mode, CCubeDoc* pDoc);
    static int InitAuPlgmMgr();
    static int CreateCOMInterface();
    static int CreateAuPlgmClient();
    static int InitAuPlgmContext(CCubeCell* pRootCell, CPtrList* pPlanRoots);
    // Switches the physical-placement option off for the run (kept for ResetPhysical) and
    // starts the client.
    static int Start();
    // 1 while the component library is held (also while a released one still cleans up).
    static int IsDataAPI();
    // Ends the connection: the component is asked to release (it signals the exit event when
    // its clean-up is done) and the library is given back. 1 when there was nothing to end or
    // the component accepted; 0, with a message, when it refused (the connection stays).
    static int OnDataAPIExit();
    // Restores the physical-placement option, forgets the runs and unbinds the entries.
    static void SetFree();
    // Sets the physical-placement option back to what it was when the client started.
    static void ResetPhysical();

    static int m_times;       // runs over the current connection; 0: none set up
    static HANDLE hDllExit;   // the exit event handed over at release; null before one

    using EntryNone = int (*)();
    using EntryMgr = int (*)(int, CCubeDoc*);
    using EntryInitMgr = int (*)(InitDDMstruct*);
    using EntryInitDoc = int (*)(InitDocstruct*);
    using EntryRelease = int (*)(HANDLE);

    static HMODULE m_hDLL;    // the component library; kept stale after a release
    static int m_bPhysSystem; // the physical-placement option when the client last started
    static EntryNone pFuncCreateComInt;
    static EntryNone pFuncCreateClient;
    static EntryMgr pFuncCreateMgr;
    static EntryInitMgr pFuncInitMgr;
    static EntryInitDoc pFuncInitDoc;
    static EntryNone pFuncStart;
    static EntryRelease pFuncRelease;
};
