// CRivletApp: the application object of the program, on the database application base. It
// keeps the switches that the libraries' statements and prompts follow: the sub-assortment
// and BPT assortment grid contexts (set and reset by those grids), select-distinct and silent
// mode.
#pragma once

#include "shell/DbWinApp.h"

class CRivletApp : public CDbWinApp {
    DECLARE_DYNAMIC(CRivletApp)
public:
    // type: the application type the program constructs it with (2).
    explicit CRivletApp(int type = 2);

    // The switches below, as the data model reads them.
    CModelContext GetModelContext() const override;

    int m_bSubAssortContext = 0;     // sub-assortment grid context active
    long m_lSubAssortPogLocId = 0;   // planogram location id of that context
    char m_cSubAssortKind = 0;       // kind of that context ('D' selects model results)
    long m_lModelResultsId = 0;      // model results id of kind 'D'
    int m_bBptAssortContext = 0;     // BPT assortment grid context active
    long m_lBptPogLocId = 0;         // its planogram location id
    int m_bSelectDistinct = 0;       // every cell cursor statement selects DISTINCT while set
    int m_bSilentMode = 0;           // no prompts while set
    int m_AppType;
};
