// CTabgridServices: what the tab grid view asks of the application, which registers it at
// start-up: the Find window of the view, made modeless and shown (null when none is made).
#pragma once

#include "HierarchyLevel.h"

class CDialog;
class CTabgridView;

class CTabgridServices {
public:
    virtual CDialog* OpenTabgridFind(CTabgridView* pView, HL_TYPE level) = 0;

    // The registered services (null: none); Register(null) takes them away.
    static void Register(CTabgridServices* pServices);
    static CTabgridServices* Get();

protected:
    ~CTabgridServices() = default;
};
