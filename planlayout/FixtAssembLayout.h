// CFixtAssembLayout: the layout view of a fixture assembly; inside a planogram it shows the
// fixtures as its last level.
#pragma once

#include "Layout.h"

class CFixtAssembLayout : public CLayout {
    DECLARE_DYNCREATE(CFixtAssembLayout)
public:
    // A layout view with the fixture-assembly flag set.
    CFixtAssembLayout();
    ~CFixtAssembLayout() override;

protected:
    DECLARE_MESSAGE_MAP()
};
