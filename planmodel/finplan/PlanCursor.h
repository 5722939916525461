// The plan cursors: global plans (CGlbPlanCursor) and working plans (CWrkPlanCursor) between
// memory and the plan tables "TSYDATA.GLOBALPLAN" and "TSYDATA.WORKINGPLAN". A working plan
// owns its fact rows and its rows of the exception table, which its delete removes with it.
// Every operation makes its own database objects on the application's connection and
// releases them before it returns. Deletes run in one transaction: all rows go, or none.
#pragma once

#include "finplan/GlobalPlanDef.h"
#include "finplan/WorkingPlanDef.h"

#include "HierarchyLevel.h"

#include "afx.h"
#include "afxtempl.h"

class CDV;

typedef CList<CGlobalPlanDef*, CGlobalPlanDef*> CGlobalPlanList;

// Today at 00:00:00, local time, as a date value (the plans' creation dates).
CDV PlanToday();

class CGlbPlanCursor {
public:
    // Empties the list (without freeing what it held) and appends a new definition per
    // global plan, ordered by name. 1 read; 0 when the table is not mapped or the query
    // failed (shown and traced).
    int ReadGlobalPlans(CGlobalPlanList& list);
    // Inserts the definition under a new id, written into it. 1 done; 0 when the table is not
    // mapped or the row was not written.
    int SaveGlobalPlans(CGlobalPlanDef& plan);
    // Updates the row's name, description, plan type and status. 1 done; 0 as above.
    int SaveModifiedGlobalPlan(CGlobalPlanDef& plan);
    // Deletes every working plan of the global plan (with their fact rows and exceptions),
    // then its row. 1 done; 0, and nothing deleted, when a step failed.
    int DeleteGlobalPlan(CGlobalPlanDef plan);
    // Frees every definition of the list and empties it.
    void cleanup(CGlobalPlanList& list);
    // 0 when a definition of the list has the name, in any letter case.
    int isUniquePlanName(CString name, const CGlobalPlanList& list);
    // 1 when the global plan has exception rows.
    int exceptionOccuredForThisPlan(const CGlobalPlanDef* pPlan);
};

class CWrkPlanCursor {
public:
    // Empties the list (without freeing) and appends a new definition per working plan of the
    // global plan, ordered by name, each with its own copy of the global plan. The int is not
    // used. 1 read; 0 when the table is not mapped or the query failed (shown and traced).
    int ReadWorkingPlans(CWorkingPlanList& list, long lGlobalPlanId, CGlobalPlanDef plan, int unused);
    // The same with a condition as the WHERE clause: column names of the working plan table,
    // whole numbers, the comparisons = <> != < > <= >=, IN with a list of numbers, IS [NOT]
    // NULL, AND, OR, NOT and parentheses. Any other condition is refused with a message and
    // reads nothing (0). The long and the int are not used.
    int ReadWorkingPlans(CWorkingPlanList& list, CString condition, long unused, CGlobalPlanDef plan, int unusedFlag);
    // Fills the definition from the row with both ids (the last one read when several);
    // unchanged when there is none or the query fails. The global plan is left alone.
    void getWorkingPlanDef(long lGlobalPlanId, long lWorkingPlanId, CWorkingPlanDef& plan);
    // Inserts the definition under a new id, written into it. 1 done; 0 when the table is not
    // mapped or the row was not written.
    int SaveWorkingPlans(CWorkingPlanDef& plan);
    // Updates the row's status, description and modified flag. 1 done; 0 as above.
    int SaveModifiedWorkingPlan(CWorkingPlanDef& plan);
    // Deletes the plan's fact rows, its exception rows and its row. 1 done; 0, and nothing
    // deleted, when a query or a delete failed or the table is not mapped.
    int DeleteWorkingPlan(CWorkingPlanDef plan);
    // Frees every definition of the list with its global plan and empties it.
    void cleanup(CWorkingPlanList& list);
    int isUniquePlanName(CString name, const CWorkingPlanList& list);
    // 1 when an exception of the plan matches the member and level (-1 and 0: the plan's
    // from member and from level) in the merchandise or the location hierarchy; sets the
    // exception side (1 the plan is the upper plan, 2 the lower).
    int exceptionOccuredForThisPlan(const CWorkingPlanDef* pPlan, long member, HL_TYPE level);
    // 1 when the plan is the upper or the lower plan of an exception.
    int IsexceptionOccuredPlan(const CWorkingPlanDef* pPlan);
    // Deletes every exception row of the plan; nothing when the table is not mapped.
    void DeleteExceptions(const CWorkingPlanDef* pPlan);

    // 0 until exceptionOccuredForThisPlan matched; then 1 (upper) or 2 (lower).
    int GetExceptionSide() const { return m_nExceptionSide; }

private:
    friend class CGlbPlanCursor;
    // Within the caller's transaction: FALSE when a delete failed.
    BOOL DeleteWorkingPlanRows(const CWorkingPlanDef& plan);
    BOOL DeleteExceptionRows(const CWorkingPlanDef& plan);
    int ReadRows(CWorkingPlanList& list, const CString& where, long lGlobalPlanId, const CGlobalPlanDef& plan);

    int m_nExceptionSide = 0;
};
