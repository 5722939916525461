// What the application gives the publish library's dialogs, which stand below it: the
// configuration manager, the report pages a planner may use, help, and the report page
// dialog of report page entries. The application registers its services at start-up;
// until then (and in programs without the application) there are none.
#pragma once

#include "afx.h"

class CBatchData;
class CCfgMgr;
class CFldList;
class CGridCfg;
class CSavedFilter;
class CStringArray;
class CWnd;

// A report page entry of a package as the report page dialog edits it.
struct CReportPageChoice {
    CString strReportName;   // in: the entry's report (empty for none); out: the chosen one
    long lReportId = 0;      // out
    int nOrientation = 0;    // in and out: 1 portrait, 2 landscape, 0 neither
    int nPrintOption = -1;   // in and out: 0 section, 1 segments, 2 both, -1 none
};

class CPublishServices {
public:
    virtual ~CPublishServices() = default;

    virtual CCfgMgr* GetCfgMgr() = 0;
    // The names of the report pages (saved views of view type 14) of the user, the user's
    // group and everybody.
    virtual void GetReportPageNames(CStringArray& names) = 0;
    virtual void ShowHelp() = 0;
    // Whether this program has the report page dialog; without it report page entries cannot
    // be edited.
    virtual bool CanEditReportPages() = 0;
    // The report page dialog on the entry: true when it ended with OK.
    virtual bool EditReportPage(CWnd* pParent, CReportPageChoice& choice) = 0;

    // The filter dialog on pCopy (taken over) for the level and entity kind: the edited
    // filter on OK (the caller's), null after Cancel (the copy deleted).
    virtual CSavedFilter* EditFilter(CSavedFilter* pCopy, int level, unsigned long entity, CWnd* pParent) = 0;
    // The Field Selection dialog on the layout with the fields offered (taken over): true
    // when it ended with OK, the layout then edited.
    virtual bool SelectFields(CGridCfg* pCfg, int level, CWnd* pParent, CFldList* pFields) = 0;
    // The application's list of the level's fields (the caller's).
    virtual CFldList* CreateFieldList(int level, int flag) = 0;
    // The distribution's header and footer texts of a page printed for the batch entry (its
    // view's name as the title): title, store with its codes, set date and date with page
    // number, as the application prints them on its pages; left as they are when the
    // application hides header and footer.
    virtual void GetHeaderAndFooter(const CBatchData* pEntry, CString& title, CString& storeText,
                                    CString& setDateText, CString& pageText) = 0;
};

// The services (not owned), or null before the application registered them.
void SetPublishServices(CPublishServices* pServices);
CPublishServices* GetPublishServices();
