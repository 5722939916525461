/*
 * Checks, prints and stores the numbers of grid cells, steered by user attributes that are looked
 * up in the cell's own style first and then in its column's. Typed text goes through
 * ValidateString; stored text goes through SetControlText, which strips it to a plain number;
 * shown text comes from GetControlText, which prints that number with the cell's format and groups
 * it if the grid of fields says so. The attributes are read anew on each call, so a changed style
 * counts from the next call on.
 */
#include "NumericEditControl.h"

#include "GXGridCore.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kPound = "\xc2\xa3";  // the pound sign, in UTF-8
// Caps the integer digits even where the cell sets no length of its own.
const int kMaxIntegerDigits = 17;

// at must not lie past the end of the text, because the remaining length is made unsigned before
// it is compared.
bool StartsWith(const CString& text, int at, const char* part)
{
    const size_t n = std::strlen(part);
    return static_cast<size_t>(text.GetLength() - at) >= n && std::strncmp(text.GetString() + at, part, n) == 0;
}

// The text without a leading "$" or pound sign and without ",".
CString PlainNumber(const CString& text)
{
    CString plain = text;
    // One sign at most is dropped, and only at the very front: "$1,234.50" becomes "1234.50".
    if (StartsWith(plain, 0, "$"))
        plain = plain.Mid(1);
    else if (StartsWith(plain, 0, kPound))
        plain = plain.Mid(static_cast<int>(std::strlen(kPound)));
    plain.Remove(',');
    return plain;
}

}  // namespace

BOOL GetCellUserAttribute(const CGXStyle& column, const CGXStyle& cell, WORD id, CString& value)
{
    if (!cell.GetUserAttribute(id).IsEmpty()) {
        value = cell.GetUserAttribute(id).GetValue();
        return TRUE;
    }
    if (!column.GetUserAttribute(id).IsEmpty()) {
        value = column.GetUserAttribute(id).GetValue();
        return TRUE;
    }
    // Cleared so that a value left in the variable by an earlier lookup cannot pass for this one.
    value.Empty();
    return FALSE;
}

CNumericEditControl::CNumericEditControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}

// pFields is kept as a bare pointer and not deleted here, so it must outlive the control.
CNumericEditControl::CNumericEditControl(CGXGridCore* pGrid, CNumericEditFields* pFields, UINT nID)
    : CGXEditControl(pGrid, nID), m_pFields(pFields)
{
}

CNumericEditControl::~CNumericEditControl() = default;

const CGXControlClass* CNumericEditControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CNumericEditControl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

// Walks the text once and refuses it at the first character that breaks a rule. AcceptsTypedText
// hands over unfinished input too, so a lone "-" has to pass, and "12." where decimals are
// allowed.
BOOL CNumericEditControl::ValidateString(const CString& sEdit)
{
    CGXGridCore* pGrid = Grid();
    if (!pGrid)
        return FALSE;
    CGXStyle column;
    CGXStyle cell;
    const BOOL haveColumn = pGrid->GetStyleRowCol(0, GetCol(), column, gxCopy, -1);
    const BOOL haveCell = pGrid->GetStyleRowCol(GetRow(), GetCol(), cell, gxCopy, 0);
    if (!haveColumn && !haveCell)
        return FALSE;

    CString value;
    // Without the attribute there are no decimals and "." is refused; a negative setting counts as
    // 2.
    int decimals = GetCellUserAttribute(column, cell, IDS_UA_DECIMALS, value) ? std::atoi(value) : 0;
    if (decimals < 0)
        decimals = 2;
    // 0 or no attribute leaves the length open up to kMaxIntegerDigits; a negative setting counts
    // as 3.
    int length = GetCellUserAttribute(column, cell, IDS_UA_FIELDLENGTH, value) ? std::atoi(value) : 0;
    if (length < 0)
        length = 3;
    CString format;
    GetCellUserAttribute(column, cell, IDS_UA_NUMFORMAT, format);
    CString maximum;
    if (GetCellUserAttribute(column, cell, IDS_UA_MAXVALUE, maximum) && std::atof(sEdit) > std::atof(maximum))
        return FALSE;

    bool point = false;
    bool pound = false;
    int integerDigits = 0;
    int decimalDigits = 0;
    const int n = sEdit.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = sEdit[i];
        if (c == '-') {
            if (i != 0 || format.Find('u') >= 0)
                return FALSE;
        } else if (c == '.') {
            if (point || decimals == 0)
                return FALSE;
            point = true;
        } else if (c >= '0' && c <= '9') {
            // With length 3 and 2 decimals "123.45" passes, while "1234" fails at its fourth digit
            // and "1.234" at its third decimal.
            if (!point) {
                ++integerDigits;
                if ((length > 0 && integerDigits > length) || integerDigits > kMaxIntegerDigits)
                    return FALSE;
            } else if (++decimalDigits > decimals) {
                return FALSE;
            }
        } else if (c == '$' && i == 0) {
        } else if (i == 0 && StartsWith(sEdit, 0, kPound)) {
            pound = true;
            // The pound sign takes two bytes. This skips one and the loop's ++i the other, so the
            // next turn looks at index 2, the one place where a blank is allowed.
            i += static_cast<int>(std::strlen(kPound)) - 1;
        } else if (c == '%' && i == n - 1) {
            return TRUE;
        } else if (c == ',' && length > 3) {
        } else if (c == ' ' && pound && i == static_cast<int>(std::strlen(kPound))) {
        } else {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CNumericEditControl::IsNumberFormat(const CString& format)
{
    // "%", flags, width, precision and one of d, i, u, f, e, g (and a literal "%%" nowhere).
    const char* p = format.GetString();
    const char* percent = std::strchr(p, '%');
    // A second conversion would make Format read an argument that nobody passes, so a second "%"
    // is refused outright.
    if (!percent || std::strchr(percent + 1, '%'))
        return FALSE;
    const char* q = percent + 1;
    while (*q && std::strchr("-+ #0", *q))
        ++q;
    while (*q >= '0' && *q <= '9')
        ++q;
    if (*q == '.') {
        ++q;
        while (*q >= '0' && *q <= '9')
            ++q;
    }
    // *q is tested first because strchr also finds the terminating zero, which would let "%5"
    // through.
    return *q && std::strchr("diufeEgG", *q) != nullptr;
}

BOOL CNumericEditControl::GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                                         const CGXStyle& style)
{
    CGXEditControl::GetControlText(strResult, nRow, nCol, pszRawValue, style);
    if (strResult.IsEmpty() || strResult == "<NULL>")
        return TRUE;
    CGXStyle column;
    if (Grid())
        Grid()->GetStyleRowCol(0, nCol, column, gxCopy, -1);
    CString format;
    GetCellUserAttribute(column, style, IDS_UA_NUMFORMAT, format);
    // A format that is not one numeric conversion would print anything: the value stays.
    if (!IsNumberFormat(format))
        return TRUE;
    const CString plain = PlainNumber(strResult);
    // Noted before printing, because atoi and atof stop at the letter: "1.5k" with "%.2f" prints
    // as "1.50" and gets its "K" back below.
    const char last = plain.IsEmpty() ? '\0' : plain[plain.GetLength() - 1];
    CString shown;
    if (format.FindOneOf("dui") >= 0)
        shown.Format(format, std::atoi(plain));
    else
        shown.Format(format, std::atof(plain));
    if (m_pFields && m_pFields->GetNumericFieldFormat(nRow, nCol) != 0)
        shown = GroupThousands(shown);
    if (last == 'k' || last == 'K')
        shown += 'K';
    else if (last == 'm' || last == 'M')
        shown += 'M';
    strResult = shown;
    return TRUE;
}

// Finds the run of integer digits and puts a comma wherever a multiple of three digits is left. In
// "-1234567.50" the run is 1 to 8 (end excluded); commas go in before index 2 (6 left) and index 5
// (3 left), giving "-1,234,567.50".
CString CNumericEditControl::GroupThousands(const CString& number)
{
    int start = 0;
    if (StartsWith(number, start, "-"))
        ++start;
    if (StartsWith(number, start, "$"))
        ++start;
    else if (StartsWith(number, start, kPound))
        start += static_cast<int>(std::strlen(kPound));
    if (StartsWith(number, start, " "))
        ++start;
    // A format such as "$%d" prints the minus after the currency sign, as in "$-1234", hence the
    // second look.
    if (StartsWith(number, start, "-"))
        ++start;
    int end = start;
    while (end < number.GetLength() && number[end] >= '0' && number[end] <= '9')
        ++end;
    CString grouped = number.Left(start);
    for (int i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0)
            grouped += ',';
        grouped += number[i];
    }
    return grouped + number.Mid(end);
}

BOOL CNumericEditControl::SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags,
                                         const CGXStyle* pOldStyle)
{
    if (str.IsEmpty() || IsCellReadOnly(nRow, nCol))
        return FALSE;
    return CGXEditControl::SetControlText(nRow, nCol, PlainNumber(str), nFlags, pOldStyle);
}
