#include "autofront/CycleWizardPages.h"

IMPLEMENT_DYNCREATE(CBusiPeriodSelDlg, CPropertyPage)
IMPLEMENT_DYNCREATE(CMastAsstVerSelDlg, CPropertyPage)

CBusiPeriodSelDlg::CBusiPeriodSelDlg() : CPropertyPage(489) {}

CMastAsstVerSelDlg::CMastAsstVerSelDlg() : CPropertyPage(490) {}
