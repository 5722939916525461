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
    // Numbers written to fields (application ids) of a section-level cell in one change.
    static void Set(const CCubeCell* pCell, const std::vector<std::pair<int, double>>& values)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        for (const auto& [app, value] : values) {
            CDV dv(DV_DOUBLE);
            dv.SetNum(value);
            request.SetNewValue(item, CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION), &dv);
        }
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    // A new block under the view's root, a copy of the template cell with the numbers written
    // (application ids) and on no section (field 999 empty); null when the add is refused.
    static const CCubeCell* AddBlockOf(CLayout& view, const CCubeCell* pTemplate,
                                       const std::vector<std::pair<int, double>>& values)
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CRequest request(pDoc);
        request.SetRootContainer(view.GetRootCell());
        const int item = request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pTemplate, 0);
        if (item < 0)
            return nullptr;
        for (const auto& [app, value] : values) {
            CDV dv(DV_DOUBLE);
            dv.SetNum(value);
            request.SetNewValue(item, CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION), &dv);
        }
        CDV none(DV_TEXT);
        none.SetNull();
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(999, HL_SECTION, ENTITY_LOCATION), &none);
        const CCubeCell* pNew = request.GetNewCell(item);
        return pDoc->RequestApply(request) == 1 ? pNew : nullptr;
    }
    // The centre of the cell's object in the view's window.
    static CPoint CentreOf(CLayout& view, const CCubeCell& cell)
    {
        CRect rect;
        view.WorldToWindow(view.GetViewPort()->GetBoundingRect(cell), rect, 0);
        rect.NormalizeRect();
        return rect.CenterPoint();
    }
};

}  // namespace aislelayers
