#include "lifecycle/PogMaster.h"

#include "shell/DbWinApp.h"

#include "CellCursor.h"

#include "DV.h"

#include "FieldIdConv.h"

#include "Preference.h"

#include "afxcoll.h"

namespace {

// The master rows' table: level and entity of its fields.
const DWORD kMasterEntity = 0x1000;

// Application fields of a master row.
const WORD kPlanogram = 895;
const WORD kApprovalStatus = 904;

WORD MasterField(WORD appField)
{
    return CFieldIdConv::AppField2MapField(appField, HL_POGMASTER, kMasterEntity);
}

// Values of a lookup, freed when the list goes.
struct OwnedValues {
    CPtrList list;
    ~OwnedValues()
    {
        while (!list.IsEmpty())
            delete static_cast<CDV*>(list.RemoveHead());
    }
};

}  // namespace

CPogMaster::CPogMaster()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    m_bApprovalDate = CPreference::GetSetting("APPROVAL_DATE", 1);
}

int CPogMaster::IsApproved(long planogramId)
{
    if (!m_pDb)
        return 0;
    CDV key(DV_LONG);
    key.SetNum(planogramId);
    OwnedValues statuses;
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.DBLookupValues(MasterField(kPlanogram), &key, MasterField(kApprovalStatus), statuses.list,
                          MasterField(kApprovalStatus), 0);
    for (POSITION pos = statuses.list.GetHeadPosition(); pos;) {
        const auto* pStatus = static_cast<const CDV*>(statuses.list.GetNext(pos));
        long status = 0;
        if (!pStatus->IsNull() && pStatus->GetNum(&status) && status != 0)
            return 1;
    }
    return 0;
}
