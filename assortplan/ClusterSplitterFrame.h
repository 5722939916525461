// CClusterSplitterFrame: the frame of one assortment plan or clustering plan. It shows one
// step window at a time and moves between them with Next and Previous: an assortment plan
// walks six steps (setup, financial plans, master assortment, clustering criteria, clusters to
// sub-assortments, sub-assortments), a clustering plan two (setup, clustering criteria); over
// the clustering step the cluster editor or the cluster analysis view can be shown instead.
// The step windows are made the first time their step is entered, by run-time class name,
// and kept for later visits; a step whose class the program lacks cannot be entered. Around
// them: a tool bar with the category box, a header bar naming the plan (dialog 468) and a
// button bar (dialog 815: Copy, Save, Previous, Next, Finish).
#pragma once

#include "afxext.h"
#include "afxwin.h"
#include "print/PreviewView.h"

class CAssortmentDoc;
class CCreateContext;

// A static splitter that deletes itself when its window is gone.
class CProductViewGrid;

class CPtrSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CPtrSplitterWnd)
protected:
    void PostNcDestroy() override;
};

class CClusterSplitterFrame : public CMDIChildWnd, public CPreviewModeFrame {
    DECLARE_DYNCREATE(CClusterSplitterFrame)
public:
    CClusterSplitterFrame();
    ~CClusterSplitterFrame() override;

    enum {
        kFirstStepId = 59664,  // the window of step i has child id 59664 + i
        kEditorIndex = 9,      // the cluster editor: 59673
        kAnalysisIndex = 10,   // the cluster analysis view: 59674
        kPreviewIndex = -16,
        kMaxSteps = 10,
        IDC_CATEGORY = 113,
        IDD_HEADER = 468,
        IDD_BUTTONS = 815,
        kCategoryEntry = 17,
    };

    // Step windows' services.
    // Ends the work on the steps after setup: with unsaved changes (and the plan not
    // read-only) asks to save first when bAsk, else saves; FALSE only when the question was
    // cancelled (nothing is destroyed then). The setup step shows again unless bStayHidden.
    BOOL DestroyViews(BOOL bAsk, BOOL bStayHidden);
    // Drops the step windows after the current one and both alternates; TRUE.
    BOOL DestroySAViews();
    void SetSPXTitle();
    void SetActiveSplitterView(int step);
    void FillComboBox();
    void EnableComboBox();
    void DisableComboBox();
    CComboBox* GetComboPtr() { return m_pCategoryBox; }
    // The Plan vs Goal dialog the grids post their goal notices to; null while there is none.
    // The dialog belongs to whoever made it; the frame forgets it when its steps end.
    CWnd* GetPopUpDlg() const { return m_pPopUpDlg; }
    void SetPopUpDlg(CWnd* pDialog) { m_pPopUpDlg = pDialog; }
    CDialogBar& GetHeaderBar() { return m_wndHeaderBar; }
    CDialogBar& GetButtonBar() { return m_wndButtonBar; }
    CToolBar& GetToolBar() { return m_wndToolBar; }
    // The plan selection form of the setup step; null before it exists.
    CWnd* GetSetupForm() const;
    // The window of the step (0 to 9) or null; the alternates by their flags.
    CWnd* GetStepWindow(int step) const { return step >= 0 && step < kMaxSteps ? m_pSteps[step] : nullptr; }
    CWnd* GetClusterEditor() const { return m_pClusterEditor; }
    CWnd* GetClusterAnalysis() const { return m_pClusterAnalysis; }
    int GetCurrentStep() const { return m_nCurrentStep; }
    int GetLastStep() const { return m_nLastStep; }
    int GetWindowCount() const { return m_nWindowCount; }
    BOOL IsEditorShowing() const { return m_bEditorShowing; }
    BOOL IsAnalysisShowing() const { return m_bAnalysisShowing; }
    // The title text of the step shown (an alternate's while it shows).
    CString StepTitle() const;

    afx_msg void OnNext();
    afx_msg void OnPrevious();
    afx_msg void OnFinish();
    afx_msg void OnSave();
    afx_msg void OnSaveAs();
    afx_msg void OnSpxTimeFrames();
    afx_msg void OnSpxPopup();
    afx_msg void OnCriticalDates();
    afx_msg void OnSkuReplacement();
    // Assortment (800), Clearance (801), Forecast (803), Add Item (804) and Copy Item (805):
    // the master assortment grid's own commands while it is the step shown; nothing otherwise.
    afx_msg void OnAssortment();
    afx_msg void OnClearance();
    afx_msg void OnForecast();
    afx_msg void OnAddItem();
    afx_msg void OnCopyItem();
    // The step shown when it is the master assortment grid; null otherwise.
    CProductViewGrid* CurrentMasterGrid() const;
    void OnClustering();
    void OnClusterGrid();
    BOOL AxisLaunchValidation();
    void OnResetCurrentCell();

    int m_bRecordsPrompt = 1;  // the records dialog runs before the master assortment step
    int m_bBucket = 1;         // the master assortment grid shows its assortment bucket

    // Run-time class names of the step windows; a name the program lacks is a step that
    // cannot be entered.
    static const char* const kSetupForm;
    static const char* const kScopeForm;
    static const char* const kTargetsGrid;
    static const char* const kMasterGrid;
    static const char* const kAxisForm;
    static const char* const kSubAssortView;
    static const char* const kSoftlineGrid;
    static const char* const kHardlineGrid;
    static const char* const kClusterGrid;
    static const char* const kClusterView;
    // Whether the window's class is, or derives from, the class of that name.
    static BOOL IsKindOfName(const CWnd* pWnd, LPCSTR lpszClassName);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The preview of a step window takes the place of the window shown (its id the state's
    // main pane), without the button bar; afterwards the same window shows again.
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;

    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnUpdateNext(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevious(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFinish(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSaveAs(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTimeFrames(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSpxPopup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMasterGridCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAssortment(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSkuReplacement(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCriticalDates(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditMode(CCmdUI* pCmdUI);
    afx_msg void OnEditAddnew(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditReplace(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // A static splitter of two panes with child id 59664 + layout index; null on failure.
    CPtrSplitterWnd* Create2Views(CRuntimeClass* pFirst, CRuntimeClass* pSecond, CCreateContext* pContext,
                                  BOOL bSideBySide);
    // The window class of the step about to be made (null: none, or the program lacks it) and
    // the name it should have had.
    CRuntimeClass* NextStepClass(int windowCount, CString& name, BOOL& bSplitter) const;
    CRect LayoutRect() const;
    void PlaceWindow(CWnd* pWnd) const;
    void ShowWindowAsCurrent(CWnd* pWnd);
    void DestroyAlternates();
    BOOL IsMasterGrid(const CWnd* pWnd) const { return IsKindOfName(pWnd, kMasterGrid); }
    BOOL IsReadOnly() const;
    CWnd* ShownWindow() const;
    BOOL CreateToolBar();

    CWnd* m_pSteps[kMaxSteps] = {};
    int m_nCurrentStep = 0;
    int m_nWindowCount = 0;
    CWnd* m_pClusterEditor = nullptr;
    CWnd* m_pClusterAnalysis = nullptr;
    BOOL m_bEditorShowing = FALSE;
    BOOL m_bAnalysisShowing = FALSE;
    CAssortmentDoc* m_pDoc = nullptr;
    CToolBar m_wndToolBar;
    CDialogBar m_wndButtonBar;
    CDialogBar m_wndHeaderBar;
    CComboBox* m_pCategoryBox = nullptr;  // owned
    CWnd* m_pPopUpDlg = nullptr;          // borrowed
    BOOL m_bPopUpAsked = FALSE;           // the targets grid was asked for its edited goals
    int m_nLastStep = 5;
    int m_nLayoutIndex = 0;
    BOOL m_bInRecalcLayout = FALSE;
};
