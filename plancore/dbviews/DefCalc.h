// The Define Calculation dialog (CDefCalc, template 130): the expression of one calculated
// field built with buttons as a strip of boxed items (CCalcExprField) in a child window
// (CCalcWnd), written on OK as the calculated-field text ("{id} " for a field, every other
// item as its text) into the field's schema-map entry, which is then saved.
#pragma once

#include "afxwin.h"

class CDefCalc;
class CFieldDef;
class CFldList;

// One item of an expression.
class CCalcExprField : public CObject {
    DECLARE_DYNAMIC(CCalcExprField)
public:
    enum Kind { kField = 0, kValue = 1, kOpenParen = 2, kCloseParen = 3, kFunction = 4, kOperator = 5 };

    CCalcExprField(int kind, WORD fieldId, const CString& text, int position, CWnd* pOwner)
        : m_nKind(kind), m_nFieldId(fieldId), m_strText(text), m_nPosition(position), m_pOwner(pOwner)
    {
    }

    int m_nKind;
    WORD m_nFieldId;    // the schema map's field id of a field item; 0 for the others
    CString m_strText;  // the field's name, the value, "(" or ")", the function or operator
    int m_nPosition;    // the index in the list when added
    CWnd* m_pOwner;     // the expression window
    CRect m_rect;       // where the item was drawn last
};

// The expression window: the items in order, the selected one framed.
class CCalcWnd : public CWnd {
public:
    explicit CCalcWnd(CDefCalc* pOwner) : m_pOwner(pOwner) {}
    ~CCalcWnd() override;

    // Each adds an item, or replaces the selected one's text (and a field's id).
    void AddField(const CString& name, WORD fieldId);
    void AddValue(const CString& text);
    void AddFunction(const CString& name);
    // "(" and ")" are parentheses, any other text an operator.
    void AddSymbol(const CString& text);
    void ReplaceSelected(const CString& text, WORD fieldId, BOOL bField);
    // Selects the item (-1: none) and sets the buttons by it.
    void SelectItem(int index);
    void RemoveLast();
    int HitTest(CPoint point) const;
    // The items written as the calculated-field text.
    CString GetExpressionText() const;

    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    CCalcExprField* GetItem(int index) const { return static_cast<CCalcExprField*>(m_items.GetAt(index)); }
    int GetSelected() const { return m_nSelected; }
    int GetDepth() const { return m_nDepth; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Append(int kind, WORD fieldId, const CString& text);
    // The buttons after an item of the kind was added.
    void EnableAfterAdding(int kind);

    CDefCalc* m_pOwner;  // not owned
    int m_nSelected = -1;
    CObArray m_items;    // CCalcExprField, owned
    int m_nX = 0, m_nY = 0;
    int m_nDepth = 0;    // open parentheses not yet closed
};

class CDefCalc : public CDialog {
public:
    enum { IDD = 130 };
    enum {
        kName = 205, kTitle = 119, kWidth = 186, kDataType = 369, kFormats = 190, kShow = 189, kHide = 188,
        kNoSummary = 403, kTotals = 395, kAverages = 397, kField = 193, kValue = 194, kFunction = 198,
        kPlus = 195, kMinus = 199, kTimes = 200, kDivide = 201, kLess = 346, kGreater = 390, kEqual = 391,
        kNotEqual = 392, kComma = 393, kOpen = 196, kClose = 197, kClear = 170, kArea = 344, kExpressionWnd = 175,
    };

    CDefCalc(CFieldDef* pFieldDef, CFldList* pFieldList, CWnd* pParent = nullptr);
    ~CDefCalc() override;

    void EnableOperators(BOOL bOn);
    void EnableOperands(BOOL bOn);
    void EnableFunction(BOOL bOn);
    void EnableOpenParen(BOOL bOn);
    // On only while a parenthesis is open.
    void EnableCloseParen(BOOL bOn);
    // The stored calculation of the field as items.
    void LoadCalculation();

    CCalcWnd* GetExpressionWnd() const { return m_pCalcWnd; }

    int m_nShowHide = -1;  // 0 "Show", 1 "Hide"
    CString m_strDataType;
    int m_nWidth = 0;
    CString m_strTitle;
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnFieldButton();
    afx_msg void OnValueButton();
    afx_msg void OnFunctionButton();
    afx_msg void OnSymbolButton(UINT id);
    afx_msg void OnClear();
    afx_msg void OnNoSummary();
    afx_msg void OnShowTotals();
    afx_msg void OnShowAverages();
    DECLARE_MESSAGE_MAP()

private:
    void EnableButtons(const UINT* ids, int count, BOOL bOn);
    void DestroyExpressionWnd();

    CFieldDef* m_pFieldDef;    // not owned
    CFldList* m_pFieldList;    // not owned
    CCalcWnd* m_pCalcWnd = nullptr;  // owned
};

// The pickers of the Define Calculation dialog.
// A list picker: a double click, or OK on a selected entry, takes the entry's text and item
// data; OK without a selection does nothing.
class CCalcListDlg : public CDialog {
public:
    CString m_strName;
    DWORD_PTR m_nData = 0;

    // The list control (attached while the dialog runs).
    CListBox* GetList() { return m_ctlList.GetSafeHwnd() ? &m_ctlList : nullptr; }

protected:
    CCalcListDlg(UINT idTemplate, int listId, CWnd* pParent) : CDialog(idTemplate, pParent), m_nListId(listId) {}
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnDblClkListRange(UINT) { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    int m_nListId;
    CListBox m_ctlList;
};

// A field of the list (template 428), placed with its top-left corner at a screen point; the
// chosen field's id in m_nFieldId.
class CFieldListDlg : public CCalcListDlg {
public:
    enum { IDD = 428, kList = 154 };
    CFieldListDlg(CFldList* pFieldList, int x, int y, CWnd* pParent = nullptr);

    WORD m_nFieldId = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CFldList* m_pFieldList;
    int m_nX, m_nY;
};

// A typed value (template 435), centred over a window.
class CEnterValue : public CDialog {
public:
    enum { IDD = 435, kEdit = 388 };
    explicit CEnterValue(CWnd* pCentreOver);

    CString m_strValue;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CWnd* m_pCentreOver;
};

// An operator or function name (template 437), centred over a window.
class CFunctionDlg : public CCalcListDlg {
public:
    enum { IDD = 437, kList = 389 };
    explicit CFunctionDlg(CWnd* pCentreOver);

protected:
    BOOL OnInitDialog() override;

private:
    CWnd* m_pCentreOver;
};
