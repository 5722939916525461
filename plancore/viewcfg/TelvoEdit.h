// CTelvoEdit: the edit control of texts that hold encoded field runs ("$#" field name "#$",
// filled with the printed object's value when printed). Text can be typed around the runs;
// a run goes only as a whole and no keystroke changes its inside.
#pragma once

#include "EncodedFieldData.h"

#include "afxwin.h"

class CTelvoEdit : public CEdit {
public:
    CTelvoEdit();
    // Destroys the array only: its owner deletes the records.
    ~CTelvoEdit() override;

    // The runs of the text. The owner allocates, appends and deletes the records; the
    // control only drops pointers of runs that left the text.
    CObArray m_aFieldData;

    // Reads the text again and places every record on its run; drops records whose run is
    // gone (without deleting them). Owners call it after they change the text or the array.
    void RecalculateFieldDetails();
    // Lists the record (owned by the caller) and puts its run into the text at nAt, then
    // places every run again.
    void InsertRun(EncodedFieldData* pRecord, int nAt);
    // Whether the character (a WM_CHAR code, or 46 for the Delete key) may reach the edit
    // with the selection s..e. Owners ask with 'X' and an empty selection whether a run may
    // be inserted at the caret.
    BOOL CursorIsOnEditableText(UINT nChar, int nStart, int nEnd);
    // Whether a right click may act on the selection s..e.
    BOOL CheckCursorIsOnEditableText(int nStart, int nEnd);
    // Removes every run from the text and empties the array.
    void FlushFields();
    // A keystroke or click was refused: the simple beep.
    virtual void OnBadInput();
    // Diagnostic walk over the records; no effect.
    void Trace_m_aFieldData_Details();

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    EncodedFieldData* FieldAt(int i) const { return static_cast<EncodedFieldData*>(m_aFieldData.GetAt(i)); }
    // Whether the selection covers the whole text up to its last non-blank character.
    BOOL WholeTextSelected(int nStart, int nEnd);
};
