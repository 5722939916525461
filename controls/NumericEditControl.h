// CNumericEditControl: the numeric edit cell of the system's grids (control id 20010). Typed
// text must be a number within the cell's length and decimals (user attributes 20006 to
// 20009); the shown text is the value printed with the cell's format; a stored text loses
// its currency sign and thousands separators.
#pragma once

#include "GXEditControl.h"

// The control id the grids register it under, and the user attributes it reads.
#define GX_IDS_CTRL_NUMERICEDIT 20010
#define IDS_UA_MAXVALUE 20006
#define IDS_UA_NUMFORMAT 20007
#define IDS_UA_FIELDLENGTH 20008
#define IDS_UA_DECIMALS 20009

class CNumericEditControl : public CGXEditControl {
public:
    CNumericEditControl(CGXGridCore* pGrid, UINT nID);
    ~CNumericEditControl() override;

    // Accepts a typed text by the cell's maximum, format, length and decimals; refuses it
    // when the column's and the cell's styles cannot be read.
    BOOL ValidateString(const CString& sEdit) override;
    // The value printed with the cell's format; an empty text and "<NULL>" are shown as they
    // are, a trailing K or M of the value is kept.
    BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                        const CGXStyle& style) override;
    // Stores the text without a leading currency sign and without separators; nothing for
    // an empty text or a read-only grid or cell.
    BOOL SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                        const CGXStyle* pOldStyle = nullptr) override;
    // Nothing is pasted through the open editor.
    BOOL Paste() override { return FALSE; }
    const CGXControlClass* GetControlClass() const override;

    // Whether the format is one numeric conversion a value may be printed with.
    static BOOL IsNumberFormat(const CString& format);

protected:
    BOOL AcceptsTypedText(const CString& text) override { return ValidateString(text); }

private:
    // The attribute of the cell's style, else of its column's; false when it has neither.
    bool Setting(const CGXStyle& column, const CGXStyle& cell, WORD nID, CString& value) const;
};
