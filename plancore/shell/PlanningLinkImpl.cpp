// The application core's answers to the layout planning commands (CPlanningLink of the layout
// library): the application's layer list and the planogram master rows.
#include "shell/PlanningLinkImpl.h"

#include "PlanningLink.h"

#include "lifecycle/PogMaster.h"
#include "shell/LayerData.h"
#include "shell/RivletApp.h"

#include "afxwin.h"

namespace {

class CShellPlanningLink : public CPlanningLink {
public:
    void GetLayerPeriods(std::vector<LayerPeriod>& layers) override
    {
        layers.clear();
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        if (!pApp)
            return;
        for (POSITION pos = pApp->m_LayerList.GetHeadPosition(); pos;) {
            const CLayerData& record = pApp->m_LayerList.GetNext(pos);
            LayerPeriod layer;
            record.m_Id.GetNum(&layer.layer);
            if (!record.m_TimePeriodKey.IsNull())
                layer.timeMember = record.m_TimePeriodKey.GetString();
            if (!record.m_TimeLevel.IsNull())
                record.m_TimeLevel.GetNum(&layer.timeLevel);
            layers.push_back(layer);
        }
    }
    CTime GetPlannedDate(long masterId) override
    {
        CPogMaster master;
        return master.GetPlannedDate(masterId);
    }
};

}  // namespace

void RegisterShellPlanningLink()
{
    static CShellPlanningLink link;
    CPlanningLink::Register(&link);
}
