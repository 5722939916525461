// The cell controls of the softlines sub-assortment grid: the percent edit (a share typed as a
// number up to 100, shown "7.50%"), the share check box and the drop-down lists of a block's
// fixture and presentation mode. Each hands its edit to the grid's view, which writes the
// SKU's cell of the column's sub-assortment.
#pragma once

#include "GXCheckBox.h"
#include "GXComboBoxWnd.h"
#include "GXEditControl.h"

class CSoftAssView;

class CPercentEdit : public CGXEditControl {
public:
    CPercentEdit(CGXGridCore* pGrid, UINT nID);
    ~CPercentEdit() override;
    const CGXControlClass* GetControlClass() const override;
    // The cell's value with two decimals and a percent sign; empty stays empty.
    BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                        const CGXStyle& style) override;
    // A value of at most 100 (empty or not a number counts as 0).
    BOOL ValidateString(const CString& sEdit) override;
    // The value stored into the cell is handed to the view.
    BOOL Store() override;
    // Whether a key's character may be typed: digits, control keys and the punctuation below
    // 'A' except blanks, signs and a second point.
    static BOOL AcceptsKey(UINT nChar, const CString& current);

protected:
    BOOL AcceptsTypedText(const CString& text) override;
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CTikBox : public CGXCheckBox {
public:
    explicit CTikBox(CGXGridCore* pGrid);
    ~CTikBox() override;
    const CGXControlClass* GetControlClass() const override;
    // The view flips the cell's share flag; the kit's own toggling does not run.
    void OnClickedButton(CGXChild* pChild) override;
};

class CSLComboBox : public CGXComboBoxWnd {
public:
    explicit CSLComboBox(CGXGridCore* pGrid);
    ~CSLComboBox() override;
    const CGXControlClass* GetControlClass() const override;
    // A read-only plan swallows the list's commands; otherwise its focus fills the
    // presentation modes and a choice is written by the view, then the kit shows it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL ShowEditor(LPCTSTR pszTyped) override;

    int m_nListMode = 0;  // 0 the fixture list, 1 the presentation-mode list

protected:
    CSoftAssView* View() const;
};
