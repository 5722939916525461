// The first store's first aisle opened at the section level at a fixed size, as the tests of
// merchandise blocks and plan drops open it, and its root's active layer.
#pragma once

#include "LayoutTools.h"

namespace aislelayers {

template <class Base>
class AisleFixture : public Base {
protected:
    CLayout* OpenSizedAisle()
    {
        CLayout* pLayout = this->OpenFromCatalogue(5, "S001-A1", IDYES);
        if (!pLayout)
            return nullptr;
        this->Size(*pLayout, 720, 540);
        pLayout->Refresh();
        testsupport::PumpMessages();
        return pLayout;
    }
    // Field 80 of the view's root.
    static void SetActiveLayer(CLayout& view, long layer)
    {
        auto* pRoot = view.GetRootCell();
        CDV value(DV_LONG);
        value.SetNum(layer);
        pRoot->SetValue(CFieldIdConv::AppField2MapField(80, pRoot->GetHierarchyLevel(), ENTITY_LOCATION), &value);
    }
};

}  // namespace aislelayers
