// CPlanningLink: what the layout planning commands ask of the application core: the
// application's layer list with the periods of its layers and the planogram master rows'
// planned dates. The core registers its implementation at start-up; this library needs none
// of the core's code.
#pragma once

#include "core/String.h"
#include "core/Time.h"
#include "core/Types.h"

#include <vector>

class CPlanningLink {
public:
    virtual ~CPlanningLink() = default;

    // A layer of the application's layer list: its id and, when the list was loaded with the
    // automation values, the time member and time level of its period (empty member, level 0
    // when not).
    struct LayerPeriod {
        long layer = 0;
        CString timeMember;
        long timeLevel = 0;
    };
    // The application's layer list in its order.
    virtual void GetLayerPeriods(std::vector<LayerPeriod>& layers) = 0;
    // The planned date of the planogram master row of the key; a time of zero when the row
    // is unknown.
    virtual CTime GetPlannedDate(long masterId) = 0;

    // The registered implementation; null before the core registers one.
    static CPlanningLink* Get();
    static void Register(CPlanningLink* pLink);
};
