// The format pages of a product (facings, capping, stacking, nesting) and of a fixture or
// other location object (properties, justification), with the dimensions page both sheets
// show. Each follows CFormatPage's protocol.
#pragma once

#include "layoutdlgs/FormatPage.h"

#include "afxcoll.h"
#include "afxext.h"

// "Facings" (template 355): actual, minimum and maximum facings wide, deep and high.
class CFacingsPage : public CFormatPage {
public:
    enum { IDD = 355 };
    explicit CFacingsPage(const CCubeCell* pCell);
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    CString m_strText[9];  // in the order of kFields

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CEditNoEnter m_edits[9];
};

// "Capping" (template 1546): caps wide, deep and high, the capping method (a lookup) and
// fill caps deep.
class CCappingPage : public CFormatPage {
public:
    enum { IDD = 1546 };
    explicit CCappingPage(const CCubeCell* pCell);
    ~CCappingPage() override;
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    CString m_strWide, m_strDeep, m_strHigh, m_strMethod;
    int m_nFillCapsDeep = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The method-change rule.
    afx_msg void OnSelchangeMethod();
    DECLARE_MESSAGE_MAP()

private:
    void FreeLookup();

    CEditNoEnter m_editWide, m_editDeep, m_editHigh;
    CComboBox m_comboMethod;
    CMapWordToOb m_lookup;  // code -> CDV, owned
    CString m_strMethodAtOpening;
    int m_nPreviousCode = 0;
};

// "Stacking" (template 343): stacking wide, deep and high.
class CStackPage : public CFormatPage {
public:
    enum { IDD = 343 };
    explicit CStackPage(const CCubeCell* pCell);
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    int m_nWide = 0, m_nDeep = 0, m_nHigh = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// "Nesting" (template 322): nesting on or off, its direction (six bitmap buttons) and the
// visible depth.
class CNestPage : public CFormatPage {
public:
    enum { IDD = 322 };
    explicit CNestPage(const CCubeCell* pCell);
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    int m_nNesting = 0;    // radio 288 (0) / 306 (1)
    int m_nDirection = 0;  // 0 none, 1 left ... 6 back
    CString m_strVisible, m_strUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnNestOff();
    afx_msg void OnNestOn();
    afx_msg void OnNestLeft();
    afx_msg void OnNestRight();
    afx_msg void OnNestUp();
    afx_msg void OnNestDown();
    afx_msg void OnNestForward();
    afx_msg void OnNestBack();
    DECLARE_MESSAGE_MAP()

private:
    void LoadButtons();
    void UnselectButtons();
    void EnableButtons(bool enable);
    void ChooseDirection(int direction);

    CBitmapButton m_buttons[6];  // directions 1 to 6
    CEditNoEnter m_editVisible;
};

// "Properties" (template 406): the overhangs and the attach, anchor, gap and behind switches.
class COverhangPage : public CFormatPage {
public:
    enum { IDD = 406 };
    explicit COverhangPage(const CCubeCell* pCell);
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    CString m_strFront, m_strTop, m_strLeft, m_strRight;
    CString m_strFrontUnit, m_strTopUnit, m_strLeftUnit, m_strRightUnit;
    int m_nAttachable = 0, m_nAnchor = 0, m_nUseGap = 0, m_nBehind = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CEditNoEnter m_edits[4];
};

// "Dimensions" (template 425): size and position, each edit enabled by its field.
class CDimensionPage : public CFormatPage {
public:
    enum { IDD = 425 };
    explicit CDimensionPage(const CCubeCell* pCell);
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    CString m_strText[6];  // width, height, depth, x, y, z
    CString m_strUnit[6];
    bool m_bEnabled[6] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CEditNoEnter m_edits[6];
};

// "Justification" (template 424): across (field 26: 0 none, 1 left, 2 right, 3 center) and
// in depth (field 28).
class CJustifyPage : public CFormatPage {
public:
    enum { IDD = 424 };
    explicit CJustifyPage(const CCubeCell* pCell);
    int InitializeData() override;
    int GetChanges(CRequest& request, int item) override;
    int m_nX = -1;  // radio index: none, left, center, right
    int m_nZ = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
