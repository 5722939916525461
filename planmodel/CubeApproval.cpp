// The cube's check, before a save, that none of its changed planograms is already assigned
// and approved.
#include "Cube.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "StoredCellList.h"

#include "DV.h"

#include "Preference.h"

#include "afxwin.h"

namespace {

// "You are saving a planogram that has already been assigned and approved."
const UINT kSavingApprovedPlanogram = 52012;

// The field of a cell that holds its planogram: the section's own id at the section level,
// the id of the section the fixture or product stands in elsewhere.
WORD PlanogramField(HL_TYPE level)
{
    return level == HL_SECTION ? 1 : 10;
}

}  // namespace

int CCube::CheckAssignApprove(HL_TYPE level)
{
    if (!CPreference::GetSetting("SAVE_PROMPT", 0))
        return 0;
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CModelServices* pApp = CModelServices::FromApp();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal)
        return 0;
    const WORD field = PlanogramField(level);
    POSITION listPos = m_cellLists.GetStartPosition();
    while (listPos) {
        DWORD entity = 0;
        void* pList = nullptr;
        m_cellLists.GetNextAssoc(listPos, entity, pList);
        const auto* pCells = static_cast<const CStoredCellList*>(pList);
        for (POSITION pos = pCells->GetStartPosition(); pos;) {
            const CCubeCell* pCell = pCells->GetNext(pos);
            if (!pCell || pCell->GetCellState() == CELL_UNCHANGED)
                continue;
            CDV value;
            long planogramId = 0;
            if (!pCell->GetValue(field, &value) || value.IsNull() || !value.GetNum(&planogramId))
                continue;
            if (pGlobal->PreviouslyChecked(planogramId))
                continue;
            pGlobal->AddCheckedPOG(planogramId);
            if (pApp->IsPlanogramApproved(planogramId)) {
                AfxMessageBox(kSavingApprovedPlanogram, MB_OK | MB_ICONINFORMATION);
                return 1;
            }
        }
    }
    return 0;
}
