// CTsyIntApi: the integration library's object, through which a customer's own programs join
// the system: user exits at named points, and the custom commands 40000 to 50000 (and 41001,
// 42002) that integrators add to the menus, each id running the function registered for it.
#pragma once

#include "afx.h"
#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include <functional>
#include <vector>

class CBatchData;
class CDatabase;
class CTime;
class CView;
class CWnd;

class CTsyIntApi {
public:
    // What the distribution print of one saved view is given: the view and the object it is
    // shown for, the printer device context, and the texts and entry set before the print.
    struct DistributionPrint {
        long lLocationId = 0;
        long lPogMasterId = 0;
        int nLevel = 0;
        long lBookmarkId = 0;
        long lOverlaySetId = 0;
        int nMode = 0;                           // 1 printer, 2 file, 4 web picture
        HDC hDC = nullptr;                       // the device context of SetPrinterDC
        CString strFileName;                     // a file print's output (SetDistribFileName)
        CString strFileExt;
        const CBatchData* pBatchData = nullptr;  // the run's entry, null outside a run
        CString strStoreName;
        long lLiveSection = 0;                   // the planogram shown for a section, or 0
        int nPageCount = 0;
        BOOL bPublish = FALSE;
        // Where a web picture of a section goes as PDF (SetPDF...).
        CString strPdfOutputFolderKey;
        int nPdfFolderNumber = 0;
        CString strPdfPrinterName;
        CString strPdfDriverName;
    };
    // The application that has the views prints one: the view it opened and printed (it stays
    // open until the library closes it), or null when none could be opened.
    using DistributionPrinter = std::function<CView*(const DistributionPrint& print)>;
    // Closes a view the distribution printer left open.
    using ViewCloser = std::function<void(CView* pView)>;
    static void SetDistributionPrinter(DistributionPrinter printer, ViewCloser closer);
    // Hears every distribution operation as a text such as "SetPublish(1)", in call order:
    // what the run hands the library can be followed (empty function: nobody listens).
    static void SetCallTrace(std::function<void(const CString& call)> trace);

    // A custom command's function: the command id and the two values of the call; its result.
    using ExternFunc = std::function<int(UINT id, WPARAM wParam, LPARAM lParam)>;

    CTsyIntApi();
    ~CTsyIntApi();

    // Runs the user exit of that name when the customer installed one: the program named by
    // the value of that name under kUserExitsKey (HKEY_CURRENT_USER) is started with the
    // exit's name, the number and the flag as its three arguments, and not waited for; the
    // window is the caller's and stays with it. TRUE when an exit was started; FALSE when
    // none is installed or it could not start.
    BOOL UserExit(LPCTSTR lpszName, long lValue, CWnd* pWnd, int nFlag);
    // The same with several numbers, each its own argument between the name and the flag.
    BOOL UserExit(LPCTSTR lpszName, const std::vector<long>& values, CWnd* pWnd, int nFlag);

    // Where the installed exits are kept: one text value per exit name, the program's path.
    static const char* const kUserExitsKey;

    // Registers (or with an empty function removes) the function of a custom command id.
    static void RegisterExternFunc(UINT id, ExternFunc function);
    // Runs the id's function; 0 when none is registered for it.
    int CallExternFunc(UINT id, WPARAM wParam, LPARAM lParam);

    // Opens a view of an object: the object's id and location level, the view type (the
    // application's view types: 0 layout, 1 layout grid, 2 comparative analysis, 3
    // comparative spreadsheet, ...) and two values the opener takes as it defines them.
    // The view, or null when none could be opened.
    using ViewOpener = std::function<CView*(long id, short level, int viewType, int nFlag, int nMode)>;
    // The application that has the views installs its opener (an empty function removes it).
    static void SetViewOpener(ViewOpener opener);
    // Opens the view through the installed opener; null without one, or when it opens none.
    CView* OpenTsyView(long id, short level, int viewType, int nFlag, int nMode);

    // Opens the view a saved bookmark (package template) describes: the bookmark's id and
    // two values the opener takes as it defines them.
    using BookmarkOpener = std::function<CView*(long bookmarkId, int nFlag, int nMode)>;
    static void SetBookmarkOpener(BookmarkOpener opener);
    // Opens the bookmark's view through the installed opener; null without one, or when it
    // opens none.
    CView* OpenTsyView(long bookmarkId, int nFlag, int nMode);

    // The connection the library reads and writes planogram lists on; whoever drives a
    // distribution hands it its own (null: none).
    static void SetDb(CDatabase* pDatabase);
    static CDatabase* GetDb();

    // Chooses the planograms of a section (level 7) for a distribution and leaves them as rows
    // of tsydata.pogitem_pog (list id, planogram master, planogram, actual start) under a new
    // list id, which it returns (0 when there is no connection or the rows cannot be written).
    // Masters whose section is the section, with their planned start between the dates when
    // both are set; by the status: 1 assigned (not approved), 2 approved, 4 current (started,
    // not ended), 6 approved and changed since the approval, 7 approved and unchanged; other
    // values take every master; for a web layout 8 the current and later-starting masters, 10
    // the later-starting only, 9 as 8 with current ones only when changed since the approval
    // (the dates are not looked at). cMode is kept for the callers ('N').
    long GetDistPlanograms(long lSectionId, int nLevel, const CTime& from, const CTime& to, int nStatus, char cMode);
    // The same selection for a location at any level (1 to 7): the masters whose live
    // section lies under the location, by the date method as GetDistPlanograms takes the
    // status (0 all, 1 assigned, 2 approved, 4 current). The list id, 0 when nothing could be
    // written.
    long GetPlanograms(long lLocationId, int nLevel, const CTime& from, const CTime& to, int nDateMethod, char cMode);
    // Removes the rows of a list.
    void DeletePogitemPog(long lListId);

    // The distribution's session with the library: once before the first store, once after
    // the last (which closes every view still open).
    BOOL OpenTSXCon();
    void CloseTSXCon();
    // 1 while a view of a distribution prints, 0 after.
    void SetPublish(int nPublish);
    // The entry the next view takes its location, view and page values from (null after it).
    void SetBatchData(const CBatchData* pBatchData);
    // A printer device context of the printer for the page layout (0 portrait, 1 landscape);
    // for a file print named by SetDistribFileName and SetDistribFileExt it writes that file
    // (a bare name goes into the capture printer's output folder). FALSE when the printer
    // cannot be opened.
    BOOL SetPrinterDC(LPCTSTR lpszDriverName, LPCTSTR lpszPrinterName, int nPageLayout, HDC& hDC);
    void DeletePrinterDC(HDC hDC);
    void SetLiveSection(long lPogId);
    void SetStoreName(LPCTSTR lpszStoreName);
    void SetPageCount(int nPageCount);
    void SetDistribFileName(LPCTSTR lpszFileName);
    void SetDistribFileExt(LPCTSTR lpszFileExt);
    // Where a web picture is captured: the converter's output folder key and folder value
    // number, and its printer and driver.
    void SetPDFOutputFolderKey(LPCTSTR lpszKey);
    void SetPDFFolderNumber(int nNumber);
    void SetPDFPrinterDriver(LPCTSTR lpszPrinterName, LPCTSTR lpszDriverName);
    // Opens the saved view for the location (and planogram master) and prints it on the
    // device context: mode 1 on the printer, 2 into the distribution file, 4 as the web page's
    // picture into the folder and title of the entry's page texts. Views the last print left
    // open are closed first. Null when it fails.
    CView* OpenTsyView(long lLocationId, long lPogMasterId, int nLevel, long lBookmarkId, long lOverlaySetId,
                       int nReserved, int nMode);
    // Closes up to that many views the prints left open, the latest first.
    void CloseViews(int nCount);

private:
    void Trace(const CString& call) const;
    void CloseKeptViews(int nCount);

    BOOL m_bConnected = FALSE;
    DistributionPrint m_print;
    CString m_strPdfOutputFolderKey;
    int m_nPdfFolderNumber = 0;
    CString m_strPdfPrinterName;
    CString m_strPdfDriverName;
    std::vector<CView*> m_keptViews;
};
