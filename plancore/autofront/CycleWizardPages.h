// The first two pages of the automation cycle wizard, as far as the wizard's last page reads
// them: the business period page's choices and the master assortment version page's pairs.
#pragma once

#include "afxdlgs.h"
#include "afxtempl.h"

// A business period; the first member is the period's id.
struct stBusiPeriodData {
    long nPeriodId = 0;
    CString strName;
};

// A chosen version pair of the master assortment.
struct stVersionList {
    long nPrevAssortmentId = 0;
    long nCurrAssortmentId = 0;
};

class CBusiPeriodSelDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CBusiPeriodSelDlg)
public:
    CBusiPeriodSelDlg();

    int m_nNewCycle = 0;              // 1: the chosen period starts a new cycle, confirmed
    stBusiPeriodData m_stBusiPeriod;  // the chosen period
    int m_nLayerId = 0;               // the chosen layer
};

class CMastAsstVerSelDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CMastAsstVerSelDlg)
public:
    CMastAsstVerSelDlg();

    CList<stVersionList, stVersionList&> m_VersionList;  // in the order chosen
    int m_nCameBack = 0;  // 1: Back was pressed on the last page; the choices are kept
};
