// Plan exceptions: a fact cell whose working value differs from an upper or a lower plan's
// beyond the global plan's tolerance (CExceptionItem), and the cursor of the exception table
// "TSYDATA.FP_EXCEPTION" (CExceptionCursor). An exception relates an upper plan and a lower
// plan; values are always given upper first.
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"
#include "afxtempl.h"

class CWorkingPlanDef;

class CExceptionItem {
public:
    CExceptionItem() = default;
    // Copies carry every field but the reference number and the note: a copy made by
    // construction has none, an assigned item keeps its own.
    CExceptionItem(const CExceptionItem& other);
    CExceptionItem& operator=(const CExceptionItem& other);

    long m_lLocationId = -1;
    HL_TYPE m_locationLevel = HL_NONE;
    long m_lMerchId = 0;  // 0 for the merchandise root
    HL_TYPE m_merchLevel = HL_NONE;
    long m_lGlobalPlanId = -1;
    long m_lUpperPlanId = -1;
    long m_lLowerPlanId = -1;
    long m_lTimeId = -1;
    HL_TYPE m_timeLevel = HL_NONE;
    CString m_strLocationName;
    CString m_strMerchName;
    long m_lReferenceNo = -1;
    CString m_strNote;
    float m_fUpperMeasure1 = 0, m_fLowerMeasure1 = 0;
    float m_fUpperMeasure2 = 0, m_fLowerMeasure2 = 0;
    float m_fUpperMeasure3 = 0, m_fLowerMeasure3 = 0;
    float m_fVariance = 0;  // percent of the other plan's measure 1; not stored
    int m_nKind = 0;        // 1 location exception, 0 merchandise exception

private:
    void CopyValues(const CExceptionItem& other);
};

typedef CArray<CExceptionItem, CExceptionItem&> CExceptionArray;
typedef CList<CExceptionItem*, CExceptionItem*> CExceptionList;

class CExceptionCursor {
public:
    // Empties the array and reads into it the rows of the worksheet (where it is the upper
    // plan, and when a top-down plan is given also where that plan is the upper plan and the
    // worksheet the lower), or without a worksheet every row of the global plan. 1 read; 0
    // when the table is not mapped or the query failed (shown and traced).
    int ReadExceptions(CExceptionArray& items, const CWorkingPlanDef* pWorksheet, long lGlobalPlanId,
                       const CWorkingPlanDef* pTopDownPlan);
    // Every row in which the worksheet is the upper or the lower plan.
    int ReadThisPlanExceptions(CExceptionArray& items, const CWorkingPlanDef* pWorksheet);
    // Replaces the worksheet's rows (those ReadExceptions finds with the top-down plan) by
    // the items of the list (null or empty: none), in one transaction: all of it or nothing.
    // 1 done; 0 when the table is not mapped, the earlier rows could not be read (nothing
    // written then) or a write failed (everything taken back). The items stay the caller's.
    int SaveExceptions(const CExceptionList* pItems, const CWorkingPlanDef* pWorksheet,
                       const CWorkingPlanDef* pTopDownPlan);

    // The exception table's number; 0 when the map does not know it.
    static int TableNo();
    // The table's field of an application field (871 to 891).
    static WORD Field(int appField);
};
