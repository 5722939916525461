// The product grids of an assortment at level 10: the sub-assortment grid
// (CSubAssortmentGridView) and the BPT assortment layout plan (CBptAssortmentGridView).
// Opened on a starting cell they show the level of the frame's first drill plane, otherwise
// the frame's level; a saved filter the opener passes is the level's.
#pragma once

#include "TsyViewGrid.h"

class CSavedFilter;

// What both grids take from their frame.
class CAssortmentGridBase : public CTsyViewGrid {
    DECLARE_DYNAMIC(CAssortmentGridBase)
protected:
    // The level and saved filter from the frame, then the frame's bar state of the key.
    void ReadFrame(LPCTSTR barStateKey);
    void SaveBars(LPCTSTR barStateKey);
};

class CSubAssortmentGridView : public CAssortmentGridBase {
    DECLARE_DYNCREATE(CSubAssortmentGridView)
public:
    CSubAssortmentGridView();
    ~CSubAssortmentGridView() override;

    void OnInitialUpdate() override;
    // The bar state "SubAssortmentToolbars" saved.
    void OnClose() override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CBptAssortmentGridView : public CAssortmentGridBase {
    DECLARE_DYNCREATE(CBptAssortmentGridView)
public:
    CBptAssortmentGridView();
    ~CBptAssortmentGridView() override;

    void OnInitialUpdate() override;
    // The bar state "BptAssortmentToolbars" saved.
    void OnClose() override;

protected:
    DECLARE_MESSAGE_MAP()
};
