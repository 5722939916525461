// CAssortmentTrigger: the Financial Planning Record Generation dialog (template 476) that the
// plan's frame shows before the master assortment step when the step data changed: the
// master assortment records are made now, in batch, updated (with or without history) or the
// existing ones used. The frame goes on only with m_bProceed 1.
#pragma once

#include "afxwin.h"

class CAssortmentDoc;
class CClusterSplitterFrame;
class CLorvantiDb;

class CAssortmentTrigger : public CDialog {
public:
    enum {
        IDD = 476,
        IDC_NOW = 567,
        IDC_BATCH = 568,
        IDC_UPDATE_NEW = 1018,
        IDC_UPDATE_HISTORY = 1019,
        IDC_EXISTING = 411,
        IDC_REASON = 1020,
    };
    // The options the master assortment procedure is run with.
    enum { optionNow = 1, optionBatch = 2, optionUpdateNew = 3, optionUpdateHistory = 4 };

    CAssortmentTrigger(CAssortmentDoc* pDoc, CClusterSplitterFrame* pFrame, CWnd* pParent = nullptr);

    // Whether the plan has master assortment records (SKU rows) already.
    static BOOL HasRecords(CLorvantiDb* pDb, long planId);

    int m_bProceed = 0;  // 1: the frame goes on to the next step
    CLorvantiDb* m_Db = nullptr;
    CAssortmentDoc* m_Doc;
    CClusterSplitterFrame* m_pFrame;
    CButton m_NowButton;
    CButton m_BatchButton;
    CButton m_UpdateNewButton;
    CButton m_UpdateHistoryButton;
    CButton m_ExistingButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    int SelectedOption() const;
};
