// The fields of the planogram master rows and of their neighbours as the planogram master
// service addresses them, for its source files only.
#pragma once

#include "EntityBits.h"
#include "HierarchyLevel.h"

#include "DV.h"
#include "Data.h"

#include "FieldIdConv.h"

#include "CellCursor.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include "afxcoll.h"
#include "core/Time.h"

namespace pogmaster {

// The master rows' table: level and entity of its fields.
const DWORD kMasterEntity = ENTITY_POGMASTER;
const int kMasterTable = 23;

// Application fields of a master row.
const WORD kMasterId = 894;
const WORD kPlanogram = 895;
const WORD kPlanogramUserId = 892;
const WORD kVersion = 2;
const WORD kSection = 896;
const WORD kStore = 7;
const WORD kPlannedStart = 897;
const WORD kActualStart = 898;
const WORD kEndDate = 899;
const WORD kApprovalStatus = 904;
const WORD kMovementApplied = 902;
const WORD kApprovedBy = 888;
const WORD kApprovalDate = 889;
const WORD kApprovalException = 890;
const WORD kAutoApproved = 887;
// The planogram record (level 7, location entity): its status, 3 available, and auto-split flag.
const int kPlanogramStatus = 81;
const long kAvailable = 3;
const int kAutoSplit = 313;
// The store record (level 4, location entity): key and close date.
const int kStoreKey = 1;
const int kCloseDate = 84;

inline WORD MasterField(WORD appField)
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

// A number field of a row; 0 when missing or null.
inline long RowNumber(const CData* pRow, WORD appField)
{
    const CDV* pValue = pRow->Field(MasterField(appField));
    long number = 0;
    if (pValue && !pValue->IsNull())
        pValue->GetNum(&number);
    return number;
}

// A date field of a row; false when missing or null.
inline bool RowDate(const CData* pRow, WORD appField, CTime& date)
{
    const CDV* pValue = pRow->Field(MasterField(appField));
    return pValue && !pValue->IsNull() && pValue->GetDate(date);
}

inline void SetRowNumber(CData* pRow, WORD appField, long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    pRow->SetValue(MasterField(appField), &value, nullptr, 0);
}

inline void SetRowNull(CData* pRow, WORD appField)
{
    CDV value(DV_LONG);
    value.SetNull();
    pRow->SetValue(MasterField(appField), &value, nullptr, 0);
}

inline void SetRowValue(CData* pRow, WORD appField, const CDV& value)
{
    pRow->SetValue(MasterField(appField), &value, nullptr, 0);
}

// Opens the cursor (of the type given, else the default); a database error shows the
// driver's text and gives false. The statement goes to the SQL trace either way.
inline bool OpenGuarded(CCellCursor& cursor, UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE)
{
    try {
        if (!cursor.Open(nOpenType))
            return false;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        e->Delete();
        return false;
    }
    cursor.SaveSQL();
    return true;
}

}  // namespace pogmaster
