// Command targets and message maps: numbered messages and commands reach handler methods.
#pragma once

#include "core/Object.h"
#include "win32/ControlNotify.h"
#include "win32/Messages.h"

#include <memory>

class CCmdTarget;
class CCmdUI;
struct IUnknown;
struct IDispatch;
struct DISPPARAMS;
struct tagVARIANT;

// What a map entry's handler receives, and where it leaves its result.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;           // command or control id of a command entry
    int nCode = 0;          // notification code of a command entry
    void* pExtra = nullptr; // CCmdUI* of an update entry, AFX_NOTIFY* of a notify entry
    LRESULT result = 0;
};

// Calls the handler on the target; FALSE only where the handler declines (ON_COMMAND_EX).
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // WM_COMMAND / WM_NOTIFY for commands and notifications
    UINT nCode;             // notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;               // first command or control id (0 for window messages)
    UINT nLastID;           // last id of a range
    const UINT* pnRegisteredMessage;   // the number of a registered message entry
    AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled in by OnCmdMsg when a caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

struct AFX_NOTIFY {
    LRESULT* pResult;
    struct tagNMHDR* pNMHDR;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define AFX_REGISTERED_MESSAGE 0xC000u   // nMessage of an ON_REGISTERED_MESSAGE entry

// Automation: a target's dispatch map lists its methods and properties for IDispatch. An
// entry's thunk converts the call's arguments, calls the member and stores its result
// (the dispatch macros of platform/ole's afxdisp.h write them).
struct AFX_DISPMAP_ENTRY;
typedef HRESULT (*AFX_DISPTHUNK)(CCmdTarget* pTarget, const AFX_DISPMAP_ENTRY* pEntry, WORD wFlags,
                                 DISPPARAMS* pDispParams, tagVARIANT* pResult, UINT* puArgErr);
struct AFX_DISPMAP_ENTRY {
    LPCTSTR lpszName;           // the member's name for GetIDsOfNames; null ends the map
    long lDispID;               // an explicit dispatch id, or -1: the entry's place in its map
    const char* pbParams;       // parameter types (VTS_...) of a method
    WORD vt;                    // result type of a method, value type of a property
    AFX_DISPTHUNK pfn;
};
struct AFX_DISPMAP {
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};
// An interface map answers QueryInterface: an interface id and the part that implements it.
struct AFX_INTERFACEMAP_ENTRY {
    const void* piid;           // const IID*; null ends the map
    IUnknown* (*pfnGetPart)(CCmdTarget* pTarget);
};
struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// The COM side of an automation-enabled target (its IDispatch), made by EnableAutomation.
class CCmdTargetDispatchPart {
public:
    virtual ~CCmdTargetDispatchPart() = default;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Automation. The reference count starts at 1; the release that takes it to 0 calls
    // OnFinalRelease, which deletes the object. EnableAutomation, GetIDispatch,
    // FromIDispatch and the QueryInterface members live in platform/ole.
    void EnableAutomation();
    // The object's IDispatch (null unless automation is enabled), with a reference when asked.
    IDispatch* GetIDispatch(BOOL bAddRef);
    // The target behind one of its own IDispatch pointers; null for any other.
    static CCmdTarget* PASCAL FromIDispatch(IDispatch* lpDispatch);
    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD ExternalAddRef() { return InternalAddRef(); }
    DWORD ExternalRelease() { return InternalRelease(); }
    // piid is a const IID*; E_NOINTERFACE (as a DWORD) for an interface the object lacks.
    DWORD InternalQueryInterface(const void* piid, void** ppvObj);
    DWORD ExternalQueryInterface(const void* piid, void** ppvObj) { return InternalQueryInterface(piid, ppvObj); }
    // Called when the last reference goes.
    virtual void OnFinalRelease();
    // Setters and getters of read-only and write-only properties in dispatch maps.
    void SetNotSupported() {}
    void GetNotSupported() {}

    long m_dwRef = 1;

    // Looks for a handler of the command (nCode packs the message in its high word for
    // notifications) in this target's message map and runs it; TRUE when one handled it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_DISPMAP* PASCAL GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;

    std::unique_ptr<CCmdTargetDispatchPart> m_pDispatchPart;

    friend class CWnd;
    friend class COleDispatchImpl;
};

// Runs the first entry of a map chain that matches; used by CCmdTarget and CWnd.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);

#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();       \
    const AFX_MSGMAP* GetMessageMap() const override;          \
                                                               \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                              \
    {                                                                                   \
        using ThisClass [[maybe_unused]] = theClass;                                    \
        using TheBaseClass = baseClass;                                                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                               \
        {0, 0, 0, 0, nullptr, nullptr}};                                                \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                             \
    }

// One entry whose handler body sees `self` (the target as its class) and `call`.
#define AFX_MSG_ENTRY(msg, code, id, lastId, reg, body)                                           \
    {msg, code, id, lastId, reg, [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {            \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(pTarget_);                  \
         (void)call;                                                                              \
         body;                                                                                    \
         return TRUE;                                                                             \
     }},

// Commands and their update handlers
#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, self->memberFxn())
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, self->memberFxn(call.nID))
// The handler returns FALSE to let routing go on to the next target.
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, return self->memberFxn(call.nID))
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, return self->memberFxn(call.nID))
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                           \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr, \
                  self->memberFxn(static_cast<CCmdUI*>(call.pExtra)))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                 \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), nullptr, \
                  self->memberFxn(static_cast<CCmdUI*>(call.pExtra)))

// Control notifications by WM_COMMAND code
// Notification codes are kept as the 16 bits a WM_COMMAND or WM_NOTIFY lookup compares, so
// the negative codes (CBN_ERRSPACE, NM_CLICK, TVN_SELCHANGED ...) match as the positive ones do.
#define AFX_NOTIFY_CODE(wNotifyCode) ((UINT)(WORD)(wNotifyCode))
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, AFX_NOTIFY_CODE(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, self->memberFxn())
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, AFX_NOTIFY_CODE(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr, self->memberFxn(call.nID))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)

// WM_NOTIFY notifications: handler (NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                       \
    AFX_MSG_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                 \
                  self->memberFxn(static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR,                  \
                                  static_cast<AFX_NOTIFY*>(call.pExtra)->pResult))
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                         \
    AFX_MSG_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,             \
                  self->memberFxn(call.nID, static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR,        \
                                  static_cast<AFX_NOTIFY*>(call.pExtra)->pResult))
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                    \
    AFX_MSG_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                 \
                  return self->memberFxn(call.nID, static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR, \
                                         static_cast<AFX_NOTIFY*>(call.pExtra)->pResult))

// User and registered messages: LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY((UINT)(message), 0, 0, 0, nullptr, call.result = self->memberFxn(call.wParam, call.lParam))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                  \
    AFX_MSG_ENTRY(AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable),                    \
                  call.result = self->memberFxn(call.wParam, call.lParam))
#define ON_THREAD_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY((UINT)(message), 0, 0, 0, nullptr, self->memberFxn(call.wParam, call.lParam))
