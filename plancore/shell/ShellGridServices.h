// CShellGridServices: the application's answers to the grid views' questions (CGridServices of
// the grid library): the currency-display switch, the configuration editors' sort, filter,
// highlight and Find dialogs, the header/footer editors' sub-footer and markup, and a
// distribution run's printing; and the money-plan tab grid's Find (CTabgridServices). The
// application object registers the one instance while it lives.
#pragma once

#include "GridServices.h"
#include "TabgridServices.h"

class CShellGridServices : public CGridServices, public CTabgridServices {
public:
    static CShellGridServices& Instance();

    BOOL GetCurrencyDisplay() const override;
    void SetCurrencyDisplay(BOOL bOn) override;
    int RunSortDialog(CGridCfg* pCfg) override;
    int RunFilterDialog(CSavedFilter*& pFilter, HL_TYPE level, CWnd* pParent) override;
    int RunFormatDialog(CGridFormatChoice& choice, CWnd* pParent) override;
    int RunFieldSelection(CGridSet*& pSet, HL_TYPE level, CWnd* pParent) override;
    // CEditFieldsDlg (149).
    int RunFieldDefDialog(CDC* pDC, CFieldDef* pDef, CFldList* pFieldList, CWnd* pParent) override;
    // CLegendBox (516).
    CDialog* OpenLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level, const CString& ownerName) override;
    CHighlightSet* EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, UINT cfgType, int& bShow) override;
    // None for the notification log.
    CDialog* OpenFindDialog(CTsyViewGrid* pView, HL_TYPE level) override;
    CDialog* OpenTabgridFind(CTabgridView* pView, HL_TYPE level) override;
    // CRivletApp::OnPlanDocOpen; the layout view's root and its plan grid (CLayout).
    CPlanContainer* OpenPlanDocument(const CWorkingPlanDef& plan, CView* pLayoutView, MLP_GRIDVIEW_TYPE mode) override;
    bool IsLayoutView(const CView* pView) override;
    CCubeCell* GetLayoutRoot(CView* pLayoutView) override;
    void SetLayoutPlanGrid(CView* pLayoutView, CWnd* pGrid) override;
    void SetPartnerApprovalFlag(CView* pLayoutView, int* pFlag) override;
    CString GetSubFooterText() override;
    void GetSubFooterFont(tagLOGFONTA& font) override;
    void ExpandHeaderFooterMarkup(CString& text, UINT page, UINT pages) override;
    BOOL IsDistributionPrinting() const override { return m_bDistributionPrinting; }
    CDC* GetDistributionDC() override { return m_pDistributionDC; }
    // The application's header and footer of the distribution page (GetHeaderAndFooter).
    void GetDistributionPageTexts(CString& topLeft, CString& topRight, CString& bottomLeft,
                                  CString& bottomRight) override;
    // CPogMaster::CanEditPog.
    BOOL CanEditPlanogram(long planogramId) override;
    // CPogMaster::SectionHasAssignments and SectionHasApprovedAssignments.
    BOOL SectionHasAssignments(long sectionId) override;
    BOOL SectionHasApprovedAssignments(long sectionId) override;
    // CKWRReport::RunReport (level, id, 0).
    void RunWebReports(HL_TYPE level, long id) override;
    // The main frame's CreateReport, EditReport and RunReport.
    void OpenReportForm(int kind, const CCubeCell* pCell) override;
    // CHFPreviewView.
    CRuntimeClass* GetHeaderFooterPreviewClass() override;

    // Set while a distribution run prints, with the printer DC of that run (not owned; null
    // until it has one).
    BOOL m_bDistributionPrinting = FALSE;
    CDC* m_pDistributionDC = nullptr;
};
