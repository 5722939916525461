// The outside helper objects the application creates at start-up and keeps in the running
// object table, and the object its single-instance guard registers there. They offer no
// members: their presence in the table is all that is asked of them.
#include "afxdisp.h"

class CShellCompanion1 : public CCmdTarget {
    DECLARE_DYNCREATE(CShellCompanion1)
public:
    CShellCompanion1() { EnableAutomation(); }
    DECLARE_OLECREATE(CShellCompanion1)
};

class CShellCompanion2 : public CCmdTarget {
    DECLARE_DYNCREATE(CShellCompanion2)
public:
    CShellCompanion2() { EnableAutomation(); }
    DECLARE_OLECREATE(CShellCompanion2)
};

class CSingleInstanceMarker : public CCmdTarget {
    DECLARE_DYNCREATE(CSingleInstanceMarker)
public:
    CSingleInstanceMarker() { EnableAutomation(); }
    DECLARE_OLECREATE(CSingleInstanceMarker)
};

IMPLEMENT_DYNCREATE(CShellCompanion1, CCmdTarget)
IMPLEMENT_DYNCREATE(CShellCompanion2, CCmdTarget)
IMPLEMENT_DYNCREATE(CSingleInstanceMarker, CCmdTarget)

// {0555A221-990D-11D3-802D-0050DA1A8E8C}
IMPLEMENT_OLECREATE(CShellCompanion1, nullptr, 0x0555A221, 0x990D, 0x11D3, 0x80, 0x2D, 0x00, 0x50, 0xDA, 0x1A, 0x8E,
                    0x8C)
// {503B9177-B217-45D1-9FE3-4F80ED753125}
IMPLEMENT_OLECREATE(CShellCompanion2, nullptr, 0x503B9177, 0xB217, 0x45D1, 0x9F, 0xE3, 0x4F, 0x80, 0xED, 0x75, 0x31,
                    0x25)
// {68722CE3-D2C4-11D4-805F-0050DA2062EF}
IMPLEMENT_OLECREATE(CSingleInstanceMarker, nullptr, 0x68722CE3, 0xD2C4, 0x11D4, 0x80, 0x5F, 0x00, 0x50, 0xDA, 0x20,
                    0x62, 0xEF)

IMPLEMENT_OLE_SERVER_LIBRARY()
