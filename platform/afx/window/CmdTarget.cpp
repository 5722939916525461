/*
 * Routes commands to handlers through message maps and ends reference-counted objects. OnCmdMsg
 * walks the maps from the object's own towards the base, searches each with AfxFindMessageEntry,
 * and either reports the entry found or runs it with dispatchCmdMsg. The empty maps defined here
 * have no base and so end such a chain. The wait cursor calls just pass a step on to
 * AfxWaitCursor.
 */
#include "window/CmdTarget.h"

#include "window/CmdUI.h"
#include "window/WaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// The null handler marks the end of a table; AfxFindMessageEntry stops there.
const AFX_MSGMAP_ENTRY g_noEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
const AFX_MSGMAP g_cmdTargetMap = {nullptr, &g_noEntries[0]};
const AFX_DISPMAP_ENTRY g_noDispEntries[] = {{nullptr, -1, nullptr, 0, nullptr}};
const AFX_DISPMAP g_cmdTargetDispMap = {nullptr, &g_noDispEntries[0]};
const AFX_INTERFACEMAP_ENTRY g_noInterfaceEntries[] = {{nullptr, nullptr}};
const AFX_INTERFACEMAP g_cmdTargetInterfaceMap = {nullptr, &g_noInterfaceEntries[0]};

// Runs a command entry; an update entry counts as handled unless it asked to go on routing.
BOOL dispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* entry, void* pExtra)
{
    AFX_MSGCALL call;
    call.message = entry->nMessage;
    call.nID = nID;
    call.nCode = nCode;
    call.pExtra = pExtra;
    if (entry->nCode == CN_UPDATE_COMMAND_UI && entry->nMessage == WM_COMMAND) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so only a handler that sets it again makes the result FALSE and
        // lets routing go on.
        pCmdUI->m_bContinueRouting = FALSE;
        entry->pfn(pTarget, call);
        return !pCmdUI->m_bContinueRouting;
    }
    return entry->pfn(pTarget, call);
}

}  // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    // ID ranges include both ends, and the first fitting entry wins, so a single ID must stand
    // before a range that covers it.
    for (; lpEntry && lpEntry->pfn; ++lpEntry)
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    return nullptr;
}

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() { return &g_cmdTargetMap; }

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_DISPMAP* PASCAL CCmdTarget::GetThisDispatchMap() { return &g_cmdTargetDispMap; }
const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const { return GetThisDispatchMap(); }
const AFX_INTERFACEMAP* PASCAL CCmdTarget::GetThisInterfaceMap() { return &g_cmdTargetInterfaceMap; }
const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const { return GetThisInterfaceMap(); }

DWORD CCmdTarget::InternalAddRef() { return static_cast<DWORD>(++m_dwRef); }

DWORD CCmdTarget::InternalRelease()
{
    // A release at zero is ignored, so the count can't wrap and OnFinalRelease isn't run again.
    if (m_dwRef == 0)
        return 0;
    // Kept in a local because the object may be deleted before the return.
    long refs = --m_dwRef;
    if (refs == 0)
        OnFinalRelease();
    return static_cast<DWORD>(refs);
}

// Needs an object made with new; others have to override this.
void CCmdTarget::OnFinalRelease() { delete this; }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The message is packed in the high word of nCode for notifications; an update is
    // CN_UPDATE_COMMAND_UI as a whole.
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    // 0x004E0005 splits into message 0x4E and code 5. A plain command has a high word of 0 and
    // becomes WM_COMMAND.
    if (code != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, nMsg, code, nID);
        if (!entry)
            continue;
        // With pHandlerInfo the caller only learns who would handle the command; nothing is run.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = entry;
            return TRUE;
        }
        // The first entry found decides: a handler returning FALSE doesn't lead on to the base
        // class's entry.
        return dispatchCmdMsg(this, nID, static_cast<int>(code), entry, pExtra);
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor() { AfxWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxWaitCursor(0); }
