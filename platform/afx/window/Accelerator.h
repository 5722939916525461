// Accelerator tables: keys that become commands before the focus window sees them.
#pragma once

#include "win32/Messages.h"

#ifndef FVIRTKEY
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#endif

typedef struct tagACCEL {
    BYTE fVirt;   // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key;     // virtual key with FVIRTKEY, else a character
    WORD cmd;
} ACCEL, *LPACCEL;

HACCEL WINAPI CreateAcceleratorTable(LPACCEL paccel, int cAccel);
BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel);
int WINAPI CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
// A key message that matches an entry is sent to the window as WM_COMMAND (high word 1).
int WINAPI TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// An accelerator resource of the module (null: along the resource chain) as a new table.
HACCEL WINAPI LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);
