// What the Assign Planogram dialog's source files share: its controls' ids, field ids by
// application number, values of the cursor's current row and the date rules of its texts.
#pragma once

#include "EntityBits.h"
#include "HierarchyLevel.h"

#include "CellCursor.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"

#include "afxdb.h"
#include "core/OleDateTime.h"
#include "core/Time.h"
#include "window/MessageBox.h"

namespace planassign {

enum : int {
    kMoveAll = 20714,
    kClusterSetList = 20715,
    kStoreList = 20716,
    kDepartmentList = 20717,
    kAreaList = 20718,
    kSectionList = 20719,
    kSectionLabel = 20720,
    kAreaLabel = 20721,
    kDepartmentLabel = 20722,
    kStoreLabel = 20723,
    kClusterSetLabel = 20724,
    kRetrieve = 20725,
    kClusterList = 20726,
    kClusterLabel = 20727,
    kMoveSelected = 20731,
    kOk = 20733,
    kPogIdText = 20734,
    kRemove = 20735,
    kAssignGrid = 20738,
    kLocationGrid = 20739,
    kDateButton = 20741,
    kVersionText = 20766,
    kTab = 20770,
    kGroupList = 20772,
    kPogIdEdit = 20773,
    kVersionEdit = 20774,
    kGroupLabel = 20775,
    kPogIdLabel = 20776,
    kVersionLabel = 20777,
    kHelp = 20778,
    kRetrievePogs = 20781,
    kPogGroupBox = 20783,
    kRetrieveFromPog = 20784,
    kPogListGrid = 20785,
    kPogNameText = 20786,
};

// No choice in a filter list.
constexpr long kNone = -2;
const HL_TYPE kClusterLevel = static_cast<HL_TYPE>(21);
constexpr DWORD kClusterEntity = 0x8000;
constexpr DWORD kMemberEntity = 0x4000;
const char* const kRetrieving = "Retrieving records :";

inline WORD Field(int appField, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), static_cast<HL_TYPE>(level), entity);
}
inline WORD LocField(int appField, int level) { return Field(appField, level, ENTITY_LOCATION); }
inline WORD MasterRowField(int appField) { return Field(appField, HL_POGMASTER, ENTITY_POGMASTER); }

inline CString TextOf(const CCellCursor& cursor, WORD field)
{
    const CDV* pValue = field ? cursor.GetValue(field) : nullptr;
    return pValue ? pValue->GetString() : CString();
}

inline long NumberOf(const CCellCursor& cursor, WORD field)
{
    long number = 0;
    if (const CDV* pValue = field ? cursor.GetValue(field) : nullptr)
        pValue->GetNum(&number);
    return number;
}

// The cursor's value, null when the field is not selected.
inline CDV ValueOf(const CCellCursor& cursor, WORD field)
{
    const CDV* pValue = field ? cursor.GetValue(field) : nullptr;
    CDV value(DV_DATE);
    value.SetNull();
    return pValue ? *pValue : value;
}

inline CDV NumberValue(long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    return value;
}

// A date text of the date button read as a day (user locale) at 00:00:00: the zero time when
// it does not parse or lies outside 1970 to 18 January 2038.
inline CTime ParseDay(const CString& text)
{
    COleDateTime day;
    if (text.IsEmpty() || !day.ParseDateTime(text, VAR_DATEVALUEONLY))
        return CTime(0);
    const int year = day.GetYear();
    const bool inRange = (year >= 1970 && year <= 2037) || (year == 2038 && day.GetMonth() == 1 && day.GetDay() <= 18);
    if (!inRange)
        return CTime(0);
    return CTime(year, day.GetMonth(), day.GetDay(), 0, 0, 0);
}

// Opens the cursor; a database error shows the driver's message, traces the statement,
// closes the cursor and gives false.
inline bool OpenCursor(CCellCursor& cursor, CWnd* pFront)
{
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        if (pFront && ::IsWindow(pFront->m_hWnd))
            pFront->SetForegroundWindow();
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        e->Delete();
        cursor.Close();
        return false;
    }
    cursor.SaveSQL();
    return true;
}

}  // namespace planassign
