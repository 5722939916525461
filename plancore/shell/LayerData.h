// CLayerData: one layer of TSYAPP.LAYER_LKUP as the application's layer list keeps it: the
// table's values, whether the user shows the layer, its place in the list and the command
// ids of its items in a layer menu and in the layout view's item-layer commands.
#pragma once

#include "DV.h"

class CLayerData {
public:
    // Id 0, empty name and merchandise level, time period key and time level 0; the loaders
    // set the display flag, order and ids.
    CLayerData();
    // A shown layer without automation values.
    CLayerData(int id, const CString& name, unsigned order, unsigned menuId, unsigned popupId);
    // A shown layer with its automation values.
    CLayerData(int id, const CString& name, const CString& merchLevel, int timePeriodKey, int timeLevel,
               unsigned order, unsigned menuId, unsigned popupId);
    CLayerData(const CLayerData& other) = default;
    CLayerData& operator=(const CLayerData& other) = default;
    ~CLayerData() = default;

    int IsDispInView() const { return m_bDispInView; }
    void SetDispInView(int show) { m_bDispInView = show; }
    unsigned GetSeqDispOrder() const { return m_nSeqDispOrder; }
    void SetSeqDispOrder(unsigned order) { m_nSeqDispOrder = order; }
    unsigned GetMenuId() const { return m_nMenuId; }
    void SetMenuId(unsigned id) { m_nMenuId = id; }
    unsigned GetPopupId() const { return m_nPopupId; }
    void SetPopupId(unsigned id) { m_nPopupId = id; }

    CDV m_Id;             // numeric layer id (application field 920)
    CDV m_Name;           // its name (921)
    CDV m_MerchLevel;     // merchandise level the layer belongs to (933)
    CDV m_TimePeriodKey;  // key of the time period it covers (960)
    CDV m_TimeLevel;      // hierarchy level of that period (362)

private:
    int m_bDispInView = 0;       // non-zero: shown, with menu items
    unsigned m_nSeqDispOrder = 0;
    unsigned m_nMenuId = 0;      // 5101 onward; 0 when none
    unsigned m_nPopupId = 0;     // 5151 onward; 0 when none
};
