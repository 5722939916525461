// CAffinityLocationPicker: how the new-group dialog lets the user pick a location. The picker
// is the application's location hierarchy dialog, which lives above this library; the
// application registers it at start.
#pragma once

#include "core/String.h"

class CWnd;

class CAffinityLocationPicker {
public:
    virtual ~CAffinityLocationPicker() = default;

    // Runs the location picker from nLevel (0: the whole hierarchy). TRUE when the user
    // picked a location: its level (1 or more), id and name.
    virtual BOOL PickLocation(int nLevel, CWnd* pParent, int& nPickedLevel, int& nPickedId, CString& strName) = 0;

    // The picker the application registered (null: none; the Location button then does nothing).
    static CAffinityLocationPicker* Registered();
    // Registers the picker (not owned; null unregisters).
    static void Register(CAffinityLocationPicker* pPicker);
};
