// What a cell adds to the view configurations that load it.
#include "CubeCell.h"
#include "ViewCfg.h"

#include "Data.h"
#include "DataDef.h"

#include "FieldIdConv.h"
#include "MapField.h"

// Builds the ids to add from the application number and the level passed in, so the rows say which
// common fields matter while the caller chooses the level they are loaded at; rows without a
// definition are skipped.
void CCubeCell::FillConfigurationWithCommonFields(CViewCfg* pCfg, HL_TYPE level) const
{
    if (!pCfg)
        return;
    for (POSITION pos = GetDataList().GetHeadPosition(); pos;) {
        const CDataDef* pDef = GetDataList().GetNext(pos)->GetDataDef();
        if (!pDef)
            continue;
        for (WORD id : pDef->GetFieldIds()) {
            const CMapField* pField = pDef->GetMapField(id);
            if (pField && CFieldIdConv::IsCommonField(pField->GetAppId()))
                pCfg->AddField(CFieldIdConv::AppField2MapField(pField->GetAppId(), level, 0));
        }
    }
}
