// The wait cursor shown during long operations.
#pragma once

#include "core/Types.h"

// 1 shows (nested calls count), -1 takes one back, 0 shows it again if it should be showing.
void AFXAPI AfxWaitCursor(int nCode);

class CWaitCursor {
public:
    CWaitCursor() { AfxWaitCursor(1); }
    ~CWaitCursor() { AfxWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxWaitCursor(0); }
};
