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

// What a numeric edit asks of a grid whose columns (or rows) are fields: the format type of
// the map field of a cell's field, 0 when it has none; a value of a field with a format type
// is shown with its thousands grouped. The grid views and the manager lists' grid answer it.
class CNumericEditFields {
public:
    virtual int GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol) = 0;

protected:
    ~CNumericEditFields() = default;
};

// The attribute `id` of a cell's style, else of its column's (the base style of column n,
// row 0); FALSE, value empty, when neither has it.
BOOL GetCellUserAttribute(const CGXStyle& column, const CGXStyle& cell, WORD id, CString& value);

class CNumericEditControl : public CGXEditControl {
public:
    // For a grid of plain cells: values are never grouped.
    CNumericEditControl(CGXGridCore* pGrid, UINT nID);
    // For a grid of fields, which tells the fields' format types.
    CNumericEditControl(CGXGridCore* pGrid, CNumericEditFields* pFields, UINT nID);
    ~CNumericEditControl() override;

    // Accepts a typed text by the cell's maximum, format, length and decimals; refuses it
    // when the column's and the cell's styles cannot be read.
    BOOL ValidateString(const CString& sEdit) override;
    // The value printed with the cell's format, its thousands grouped with "," when the
    // cell's field has a format type; an empty text and "<NULL>" are shown as they are, a
    // trailing K or M of the value is kept.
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
    // The integer part of a printed number with "," between each group of three digits; a
    // leading sign, currency sign or pound sign and blank, and the part from the "." on stay.
    static CString GroupThousands(const CString& number);

    CNumericEditFields* m_pFields = nullptr;  // the grid of fields it was made for; null for plain cells

protected:
    BOOL AcceptsTypedText(const CString& text) override { return ValidateString(text); }
};
