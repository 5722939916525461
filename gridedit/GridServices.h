// CGridServices: what the grid views ask of the shell's configuration editors and of a
// distribution run: the sort, filter, highlight and Find dialogs, the currency-display switch,
// the sub-footer and the header/footer markup, and the printer DC and page texts of a run.
// The shell registers its services when the application object is made; without them the
// dialogs do not open and nothing is switched. CGridRecordFinder: whose record fills the
// header and footer texts of a grid of an assortment document, registered by the assortment
// library when it starts.
#pragma once

#include "HierarchyLevel.h"

#include "core/String.h"
#include "core/Types.h"

class CCubeCell;
class CDC;
class CDialog;
class CDocument;
class CFieldDef;
class CFldList;
class CGridCfg;
class CGridSet;
class CHighlightSet;
class CSavedFilter;
class CTsyViewGrid;
class CWnd;
struct CRuntimeClass;
struct tagLOGFONTA;

// The choices of the Format Spreadsheet dialog.
struct CGridFormatChoice {
    int bAcrossColumns = 1;  // records as rows ("Across Columns"), else "Down Rows"
    int bGridLines = 1;
    int bShowTotals = 0;
    int bShowSubTotals = 0;
    int bSummary = 0;
    int bAutosizeHeaders = 0;
};

class CGridServices {
public:
    virtual ~CGridServices() = default;

    // The application's currency-display switch, which the grids' currency command toggles.
    virtual BOOL GetCurrencyDisplay() const = 0;
    virtual void SetCurrencyDisplay(BOOL bOn) = 0;

    // The Sort dialog on the layout's sort keys: IDOK when they were changed in place.
    virtual int RunSortDialog(CGridCfg* pCfg) = 0;
    // The filter dialog on a filter the caller hands over (the dialog owns it from then on):
    // the dialog's result; pFilter is then the filter it ends with, the caller's to keep.
    virtual int RunFilterDialog(CSavedFilter*& pFilter, HL_TYPE level, CWnd* pParent) = 0;
    // The Highlight Editor on a copy of the set (a new set of the type when none) at the
    // level: on OK the edited set, the caller's, and its "Show Highlights" (preset by the
    // caller) in bShow; null after Cancel.
    virtual CHighlightSet* EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, UINT cfgType, int& bShow) = 0;
    // The Format Spreadsheet dialog preset with the choice: its result; on IDOK the choice
    // holds what the user chose. IDCANCEL when nothing answers.
    virtual int RunFormatDialog(CGridFormatChoice& choice, CWnd* pParent)
    {
        (void)choice;
        (void)pParent;
        return 2;
    }
    // Field Selection on a grid set (the dialog's from then on) for the level: the dialog's
    // result; pSet is then the set it ends with (another one after a change of set), the
    // caller's to keep or discard. IDCANCEL when nothing answers.
    virtual int RunFieldSelection(CGridSet*& pSet, HL_TYPE level, CWnd* pParent)
    {
        (void)pSet;
        (void)level;
        (void)pParent;
        return 2;
    }
    // The Edit Field Attributes dialog on a field definition (edited in place; the caller's
    // copy) offering the fields of the list: the dialog's result. IDCANCEL when nothing
    // answers.
    virtual int RunFieldDefDialog(CDC* pDC, CFieldDef* pDef, CFldList* pFieldList, CWnd* pParent)
    {
        (void)pDC;
        (void)pDef;
        (void)pFieldList;
        (void)pParent;
        return 2;
    }
    // The modeless Highlight Legend of the set's highlight at the level beside its owner view,
    // made and shown; the caller owns it. Null when it could not be made or nothing answers.
    virtual CDialog* OpenLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level, const CString& ownerName)
    {
        (void)pOwner;
        (void)pSet;
        (void)level;
        (void)ownerName;
        return nullptr;
    }
    // The modeless Find dialog of a grid view, shown; null when the view has no Find. It posts
    // WM_USER+35 to the view for a search and WM_USER+36 when it closes.
    virtual CDialog* OpenFindDialog(CTsyViewGrid* pView, HL_TYPE level) = 0;

    // The header/footer editors' sub-footer text and font, and a header or footer text with
    // its special markup (the date, the page) expanded for the page of pages.
    virtual CString GetSubFooterText() = 0;
    virtual void GetSubFooterFont(tagLOGFONTA& font) = 0;
    virtual void ExpandHeaderFooterMarkup(CString& text, UINT page, UINT pages) = 0;

    // A distribution run that prints: whether one is printing, its printer DC (null until it
    // has one) and the four texts of its page (top left, top right, bottom left, and bottom
    // right with the page).
    virtual BOOL IsDistributionPrinting() const = 0;
    virtual CDC* GetDistributionDC() = 0;
    virtual void GetDistributionPageTexts(CString& topLeft, CString& topRight, CString& bottomLeft,
                                          CString& bottomRight) = 0;

    // Whether the planogram (its application field 1) may be edited where an assigned
    // planogram is otherwise read-only (the planogram master's lock); no when nothing answers.
    virtual BOOL CanEditPlanogram(long planogramId)
    {
        (void)planogramId;
        return FALSE;
    }

    // Whether the section (its id) has store assignments, and assignments that are approved
    // (the planogram master's); no when nothing answers.
    virtual BOOL SectionHasAssignments(long sectionId)
    {
        (void)sectionId;
        return FALSE;
    }
    virtual BOOL SectionHasApprovedAssignments(long sectionId)
    {
        (void)sectionId;
        return FALSE;
    }

    // The web reports of an object (the report launcher's RunReport with the level, the id and
    // 0); nothing when nothing answers.
    virtual void RunWebReports(HL_TYPE level, long id)
    {
        (void)level;
        (void)id;
    }
    // The main frame's report forms for a cell: kind 0 create a new one, 1 edit, 2 run.
    virtual void OpenReportForm(int kind, const CCubeCell* pCell)
    {
        (void)kind;
        (void)pCell;
    }
    // The run-time class of the header/footer print preview view; null when there is none.
    virtual CRuntimeClass* GetHeaderFooterPreviewClass() { return nullptr; }

    // The registered services (null: none); Register(null) takes them away.
    static void Register(CGridServices* pServices);
    static CGridServices* Get();
};

class CGridRecordFinder {
public:
    virtual ~CGridRecordFinder() = default;
    // The record of the document the view shows; null when it has none.
    virtual CCubeCell* FindHeaderFooterRecord(CDocument* pDoc) = 0;

    static void Register(CGridRecordFinder* pFinder);
    static CGridRecordFinder* Get();
};
