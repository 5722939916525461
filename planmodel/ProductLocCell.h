// CProductLocCell: a product placed on a fixture (level 10). Its size and fill axis may come
// from the dimension matrix the product names.
#pragma once

#include "LocationCell.h"

class CProductLocCell : public CLocationCell {
    DECLARE_DYNCREATE(CProductLocCell)
public:
    // Links to the product's marketing (and, with SEPARATE_MERCH_TABLE, merchandise) rows; a
    // product has no children to load.
    CProductLocCell();

    CCubeCell* NewCell() const override { return new CProductLocCell; }
    // Width, height, depth (17, 18, 19) and fill axis (452) from the dimension matrix of the
    // product's field 917, when it names one; everything else as any cell.
    BOOL GetValue(WORD appField, CDV* pValue, int lookup = 0, HL_TYPE level = HL_NONE,
                  CSectionContext* pEditor = nullptr, CSectionContext* pGrid = nullptr,
                  CSectionContext* pLayout = nullptr) const override;
    BOOL GetNumberValue(WORD appField, double& number) const override;
    PObject* CreatePObject() override;
    // An edit of a product in a BPT section resets the section's BPT record first.
    BOOL SetValue(WORD appField, CDV* pValue) override;
};
