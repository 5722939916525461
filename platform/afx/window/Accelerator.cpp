/*
 * Keeps accelerator tables behind handles and turns matching key messages into WM_COMMAND. Created
 * tables are entered in one set, and the other functions look a handle up there before reading
 * through it, so a null or already destroyed handle yields 0.
 */
#include "window/Accelerator.h"

#include "win32/Input.h"

#include <algorithm>
#include <set>
#include <vector>

struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

std::set<HACCEL>& liveTables()
{
    static std::set<HACCEL> s;
    return s;
}

BYTE modifiersNow()
{
    BYTE m = 0;
    // A negative state means the key is down.
    if (GetKeyState(VK_SHIFT) < 0)
        m |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        m |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        m |= FALT;
    return m;
}

}  // namespace

HACCEL WINAPI CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (!paccel || cAccel <= 0)
        return nullptr;
    auto* t = new HACCEL__;
    t->entries.assign(paccel, paccel + cAccel);
    liveTables().insert(t);
    return t;
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel)
{
    if (!liveTables().erase(hAccel))
        return FALSE;
    delete hAccel;
    return TRUE;
}

int WINAPI CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    if (!liveTables().count(hAccelSrc))
        return 0;
    int n = static_cast<int>(hAccelSrc->entries.size());
    // Without a destination the call only counts the entries.
    if (!lpAccelDst)
        return n;
    n = std::min(n, cAccelEntries);
    std::copy_n(hAccelSrc->entries.begin(), n, lpAccelDst);
    return n;
}

int WINAPI TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (!hWnd || !lpMsg || !liveTables().count(hAccTable))
        return 0;
    UINT m = lpMsg->message;
    bool keyDown = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    bool character = m == WM_CHAR || m == WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    BYTE mods = modifiersNow();
    for (const ACCEL& a : hAccTable->entries) {
        // Virtual keys need the exact modifiers: Ctrl+S (FCONTROL, 0x08) doesn't match while Shift
        // is down too (0x0C). Characters compare only Alt, as Shift already shaped the character.
        bool match = false;
        if (keyDown && (a.fVirt & FVIRTKEY))
            match = a.key == lpMsg->wParam && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == mods;
        else if (character && !(a.fVirt & FVIRTKEY))
            match = a.key == lpMsg->wParam && (!(a.fVirt & FALT) == !(mods & FALT));
        if (!match)
            continue;
        // The table isn't read after this send, so the command's handler may destroy it.
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
