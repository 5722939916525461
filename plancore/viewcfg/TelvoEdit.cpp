/*
 * An edit control whose text can contain encoded runs of the form $#...#$, which typing must not
 * break open. m_aFieldData records where each run stands, with both ends inclusive, while the edit
 * control's selection end is exclusive. The key handlers test the selection against these
 * positions, let the control act if it is allowed, then call RecalculateFieldDetails. Code that
 * changes the text must do the same, or the next test uses old positions.
 */
#include "viewcfg/TelvoEdit.h"

#include "core/Diagnostics.h"

namespace {
constexpr UINT kDeleteKey = 46;
constexpr UINT kBackspace = 8;
}  // namespace

BEGIN_MESSAGE_MAP(CTelvoEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CTelvoEdit::CTelvoEdit() = default;

CTelvoEdit::~CTelvoEdit() { m_aFieldData.RemoveAll(); }

void CTelvoEdit::InsertRun(EncodedFieldData* pRecord, int nAt)
{
    // The record must be in the array and its run in the text before the recalculation, which sets
    // the positions and drops records it cannot find.
    m_aFieldData.Add(pRecord);
    CString text;
    GetWindowText(text);
    text.Insert(nAt, pRecord->m_strEncoded);
    SetWindowText(text);
    RecalculateFieldDetails();
}

void CTelvoEdit::RecalculateFieldDetails()
{
    Trace_m_aFieldData_Details();
    CString text;
    GetWindowText(text);
    for (int i = 0; i < m_aFieldData.GetSize(); ++i)
        FieldAt(i)->m_bFound = 0;

    const int length = text.GetLength();
    bool inside = false;
    CString accumulated;
    int start = -1;
    for (int j = 0; j < length; ++j) {
        const char ch = text[j];
        // Collecting before the tests below puts the closing # into the text but not the opening
        // one. In ab$#X#$ the run opens with start 2, X# is collected, and at index 5 the run is
        // rebuilt as $#X#$ with end 6.
        if (inside)
            accumulated += ch;
        if (ch == '#' && j > 0 && text[j - 1] == '$') {
            inside = true;
            start = j - 1;
        } else if (ch == '#' && j + 1 < length && text[j + 1] == '$') {
            inside = false;
            const int end = j + 1;
            const CString run = "$#" + accumulated + "$";
            for (int i = 0; i < m_aFieldData.GetSize(); ++i) {
                EncodedFieldData* pField = FieldAt(i);
                if (pField->m_strEncoded == run) {
                    pField->m_nStart = start;
                    pField->m_nEnd = end;
                    pField->m_bFound = 1;
                }
            }
            accumulated.Empty();
        }
    }
    // The index stays put after a removal because the next record moves into its place.
    for (int i = 0; i < m_aFieldData.GetSize();) {
        if (FieldAt(i)->m_bFound == 0)
            m_aFieldData.RemoveAt(i);
        else
            ++i;
    }
    Trace_m_aFieldData_Details();
}

BOOL CTelvoEdit::WholeTextSelected(int nStart, int nEnd)
{
    CString text;
    GetWindowText(text);
    // Trailing blanks do not count towards the length: abc followed by two blanks is wholly
    // selected by 0 to 3.
    text.TrimRight();
    // A selection that starts past the end of the text has no first character to match.
    if (nStart < 0 || nStart >= text.GetLength())
        return FALSE;
    return text.GetLength() == nEnd - nStart && text[nStart] == text[0];
}

BOOL CTelvoEdit::CursorIsOnEditableText(UINT nChar, int nStart, int nEnd)
{
    int s = nStart;
    int e = nEnd;
    if (nChar == kDeleteKey && !(s == 0 && e == 0) && WholeTextSelected(s, e))
        return TRUE;
    // Turns the selection into the first and last character to be deleted. A caret at 5 becomes 4
    // to 4, and a selection 2 to 7 becomes 2 to 6, which matches a run at 2 to 6 exactly.
    if (nChar == kBackspace) {
        if (s == e)
            --s;
        --e;
    }
    const bool printable = (nChar >= 32 && nChar <= 126 && nChar != kDeleteKey) || nChar == 10 || nChar == 13;
    for (int i = 0; i < m_aFieldData.GetSize(); ++i) {
        const EncodedFieldData* pField = FieldAt(i);
        const int runStart = pField->m_nStart;
        const int runEnd = pField->m_nEnd;
        if (nChar == kBackspace && s != e && s == runStart && e == runEnd)
            return TRUE;
        if (nChar == kDeleteKey && s != e && s == runStart && e - 1 == runEnd)
            return TRUE;
        // A caret directly before a run may take typed text, which pushes the run along. This must
        // come before the caret test below, which refuses that position.
        if (printable && s == runStart && e != runEnd)
            return TRUE;
        // With a run at 2 to 6, typing is refused at carets 3 to 6 and free at 7. Backspace at 7
        // has become 6 and is refused, so it cannot bite off the closing sign.
        if (s == e && runStart <= s && s <= runEnd)
            return FALSE;
        if (runStart <= s && s <= runEnd)
            return FALSE;
        if (runStart < e && e <= runEnd)
            return FALSE;
        if (s <= runStart && e >= runEnd)
            return FALSE;
    }
    return TRUE;
}

// The test for a right click, where no key is known. The end stays exclusive, hence e - 1, and a
// caret directly before a run is refused here.
BOOL CTelvoEdit::CheckCursorIsOnEditableText(int nStart, int nEnd)
{
    const int s = nStart;
    const int e = nEnd;
    if (WholeTextSelected(s, e))
        return TRUE;
    for (int i = 0; i < m_aFieldData.GetSize(); ++i) {
        const EncodedFieldData* pField = FieldAt(i);
        const int runStart = pField->m_nStart;
        const int runEnd = pField->m_nEnd;
        if (s != e && s == runStart && e - 1 == runEnd)
            return TRUE;
        if (s == e && runStart <= s && s <= runEnd)
            return FALSE;
        if (runStart <= s && s <= runEnd)
            return FALSE;
        if (runStart < e && e <= runEnd)
            return FALSE;
        if (s < runStart && e > runEnd)
            return FALSE;
    }
    return TRUE;
}

void CTelvoEdit::FlushFields()
{
    CString text;
    GetWindowText(text);
    CString flushed;
    bool flushedOne = false;
    const int length = text.GetLength();
    for (int j = 0; j < length; ++j) {
        if (text[j] == '$' && j + 1 < length && text[j + 1] == '#') {
            // The search starts behind the opening, so its # cannot also serve as the start of the
            // close.
            const int close = text.Find("#$", j + 2);
            if (close >= 0) {
                flushedOne = true;
                // Lands on the closing $, and the loop steps past it: in ab$#X#$cd the close is at
                // 5, j becomes 6, and abcd remains.
                j = close + 1;
                continue;
            }
            // An opening without its close is ordinary text up to the end.
        }
        flushed += text[j];
    }
    SetWindowText(flushed);
    if (flushedOne)
        AfxMessageBox("All dynamic fields has been flushed out.", MB_OK);
    m_aFieldData.SetSize(0);
}

void CTelvoEdit::OnBadInput() { ::MessageBeep(0xFFFFFFFF); }

void CTelvoEdit::Trace_m_aFieldData_Details()
{
    for (int i = 0; i < m_aFieldData.GetSize(); ++i) {
        const EncodedFieldData* pField = FieldAt(i);
        TRACE("encoded field %d: %s id %d at %d..%d\n", i, pField->m_strEncoded.GetString(), pField->m_nFieldId,
              pField->m_nStart, pField->m_nEnd);
    }
}

void CTelvoEdit::OnChar(UINT nChar, UINT, UINT)
{
    int start = 0;
    int end = 0;
    // The selection is read before Default, since the key will move it. Returning without Default
    // swallows the character.
    GetSel(start, end);
    if (!CursorIsOnEditableText(nChar, start, end)) {
        OnBadInput();
        return;
    }
    Default();
    RecalculateFieldDetails();
}

void CTelvoEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Delete produces no WM_CHAR, so it is checked here; characters, Backspace included, are
    // checked in OnChar.
    if (nChar != VK_DELETE) {
        Default();
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (CursorIsOnEditableText(kDeleteKey, start, end)) {
        Default();
        RecalculateFieldDetails();
        return;
    }
    OnBadInput();
    AfxMessageBox("Not Valid Selection", MB_OK);
}

void CTelvoEdit::OnRButtonDown(UINT nFlags, CPoint)
{
    // The flags must be the right button alone; with Ctrl, Shift or another button held the click
    // is ignored.
    if (nFlags != MK_RBUTTON)
        return;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // A paste or a new window text does not pass through the key handlers, so the positions are
    // refreshed before they are tested.
    RecalculateFieldDetails();
    if (CheckCursorIsOnEditableText(start, end)) {
        Default();
        RecalculateFieldDetails();
        return;
    }
    OnBadInput();
    AfxMessageBox("Not Valid Selection", MB_OK);
}
