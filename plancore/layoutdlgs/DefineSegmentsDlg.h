// CDefineSegmentsDlg: the "Define Segment" dialog, in which a section is divided either into
// segments of one fixed width or into a list of named segments of their own widths (a
// fixture segment set, which it holds and saves). CEditSegDlg: one segment's description
// and width. Widths are shown in the unit of a length format and handed over in metres.
#pragma once

#include "afxwin.h"

#include "DV.h"
#include "DragListBox.h"

class CSegmentDefinition;

class CEditSegDlg : public CDialog {
public:
    enum { IDD = 443 };

    explicit CEditSegDlg(const CString& caption);
    ~CEditSegDlg() override;

    CString m_strWidth;
    CString m_strDescription;
    CString m_strWidthCaption;
    CString m_strCaption;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

class CDefineSegmentsDlg : public CDialog {
public:
    enum { IDD = 442 };

    explicit CDefineSegmentsDlg(CWnd* pParent = nullptr);
    ~CDefineSegmentsDlg() override;

    INT_PTR DoModal() override;
    // Attaches the stored set of the id in the format (the set attached before is saved and
    // dropped). 1, or 0 when loading failed.
    int Attach(long setId, FMT_TYPE format);
    // 1: the dialog starts with a fixed width, 0 with variable segments.
    void SetSegmentFixed(int fixed) { m_bFixed = fixed; }
    int IsSegmentFixed() const { return m_bFixed; }
    // Saves the attached set: its id, or 0 when none is attached or it could not be saved.
    long Save();
    // The fixed width typed, in metres (0 for text that is no number).
    void GetFixedWidth(float& width) const;
    // The format of every width shown and the fixed width in metres (empty when 0).
    void SetFixedWidth(FMT_TYPE format, float width);
    void SetSectionWidth(const CString& width) { m_strSectionWidth = width; }
    // The unit suffix of the format ("(mm.)" ...): 1, or 0 with the text emptied.
    int GetFormatSuffix(CString& suffix) const;
    // The attached set; null while none is.
    CSegmentDefinition* GetSegmentSet() const { return m_pSet; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSegmentFixed();
    afx_msg void OnSegmentVariable();
    afx_msg void OnNewSegment();
    afx_msg void OnEditSegment();
    afx_msg void OnVarSegChange();
    afx_msg void OnRemoveSegment();
    afx_msg LRESULT OnUpdateItemOrders(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelcancelVarlist(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void RebuildSegmentListBox();
    // The width caption of the segment dialogs: "Width", the suffix, ":".
    CString WidthCaption(const char* caption) const;
    void EnableControl(int id, BOOL enable);

    CStatic m_ctlSectionWidthLabel;
    CStatic m_ctlSectionWidth;
    int m_nMode = 0;
    CStatic m_ctlWidthLabel;
    CButton m_btnNew;
    CButton m_btnEdit;
    CButton m_btnRemove;
    CStatic m_ctlTotalLabel;
    CStatic m_ctlTotal;
    CDragListBox1 m_lbSegments;
    CEdit m_edFixedWidth;
    CString m_strFixedWidth;
    CString m_strTotal;
    CString m_strSectionWidth;
    CString m_strSectionWidthCaption;
    int m_bFixed = 1;
    FMT_TYPE m_Format = FMT_GENERAL;
    CSegmentDefinition* m_pSet = nullptr;
};

