// CExecStoreProc: runs the automation cycle's database procedures on a connection of its own.
// Every call blocks until its procedure ends; a database error is raised as _com_error with
// the driver's text as its description.
#pragma once

#include "OleVariant.h"

#include <memory>

class CDatabase;

class CExecStoreProc {
public:
    CExecStoreProc();
    ~CExecStoreProc();
    CExecStoreProc(const CExecStoreProc&) = delete;
    CExecStoreProc& operator=(const CExecStoreProc&) = delete;

    // Opens the runner's connection: 0 when open, a negative value when it could not be made.
    long ConnectDB(const wchar_t* pszDSN, const wchar_t* pszUser, const wchar_t* pszPassword);

    // Each procedure answers 0 when it ran, a negative value when it could not run (no
    // connection, or no cycle set up).
    // The current assortments of the cycle against the ones they replace, one comparison row
    // per store of the current assortment; *pnRows receives the rows written.
    long execsp_AssortCompare(long* pnRows);
    // The results of the compared stores take the cycle's period and start over as new.
    long execsp_InitAutoOutcome();
    // Each merchandise's results take the lowest KPI profile any of its results carries.
    long execsp_BestKPIProfile();
    // The recommended facings of the modeling targets of the compared merchandise are reset.
    long execsp_CalcRecFacings();
    // Results whose store and merchandise changed assortment are marked for re-plan.
    long execsp_Compare();
    // The cycle is marked as run: the configuration's init flag goes back to 0.
    long ResetAutoCycleInitFlag();

private:
    long Run(const char* pszSQL);
    std::unique_ptr<CDatabase> m_db;
};
