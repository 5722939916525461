#include "FilterGrid.h"

#include "ModelServices.h"

#include "FilterExp.h"
#include "SQLOperator.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXSelfDeletingGrids.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CFilterGrid, CGXGridWnd)

BEGIN_MESSAGE_MAP(CFilterGrid, CGXGridWnd)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

const UINT kFieldHeading = 55115;
const UINT kFindValuesHeading = 55116;
const UINT kValuesHeading = 55117;
const UINT kWrongNumberOfValues = 55244;
const UINT kIllegalValue = 55245;
const COLORREF kGreyedValue = RGB(192, 192, 192);

// The leading run of the characters of the set.
CString LeadingRun(const CString& text, const char* set)
{
    int n = 0;
    while (n < text.GetLength() && std::strchr(set, text[n]))
        ++n;
    return text.Left(n);
}

// A string of the resource chain; empty when none holds it.
CString ResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Shows a message of the string table with the operator for %1 and answers 0.
int RefuseValue(UINT id, const CString& operatorName)
{
    CString message = ResourceText(id);
    message.Replace("%1", operatorName);
    AfxMessageBox(message, MB_OK);
    return 0;
}

// Trailing zeros and then a trailing decimal point removed.
CString TrimZeros(CString text)
{
    if (text.Find('.') < 0)
        return text;
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

BOOL WholeNumber(const CString& text)
{
    int i = text.GetLength() > 0 && text[0] == '-' ? 1 : 0;
    if (i >= text.GetLength())
        return FALSE;
    for (; i < text.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return FALSE;
    return TRUE;
}

// The kit's read-only lock is off while the grid changes its own cells and styles.
class ReadOnlyUnlocked {
public:
    explicit ReadOnlyUnlocked(CGXGridCore& grid) : m_grid(grid), m_bWas(grid.LockReadOnly(FALSE)) {}
    ~ReadOnlyUnlocked() { m_grid.LockReadOnly(m_bWas); }
    ReadOnlyUnlocked(const ReadOnlyUnlocked&) = delete;
    ReadOnlyUnlocked& operator=(const ReadOnlyUnlocked&) = delete;

private:
    CGXGridCore& m_grid;
    BOOL m_bWas;
};

}  // namespace

CFilterGrid::CFilterGrid() = default;

CFilterGrid::~CFilterGrid() = default;

LPCTSTR CFilterGrid::RegisterClass() { return RegisterClass(AfxGetInstanceHandle()); }

LPCTSTR CFilterGrid::RegisterClass(HINSTANCE hInstance)
{
    return GXRegisterGridClass(FILTERGRID_WNDCLASS, hInstance, GXSelfCreatingGridProc<CFilterGrid>);
}

void CFilterGrid::PostNcDestroy()
{
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}

void CFilterGrid::OnKillFocus(CWnd* pNewWnd)
{
    ROWCOL row = 0, col = 0;
    if (GetCurrentCell(row, col) && row > 0) {
        m_nLastFieldId = FieldIdOfRow(row);
        m_nLastCol = col;
    }
    CGXGridWnd::OnKillFocus(pNewWnd);
}

WORD CFilterGrid::FieldIdOfRow(ROWCOL row) const
{
    const CFieldDef* pDef = m_pCurrentCfg ? m_pCurrentCfg->GetFieldDef(static_cast<int>(row)) : nullptr;
    return pDef ? pDef->GetFieldId() : 0;
}

const CMapField* CFilterGrid::MapFieldOf(WORD fieldId) const
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices && fieldId ? pServices->GetMapField(fieldId) : nullptr;
}

void CFilterGrid::SetColumnHeading2()
{
    ReadOnlyUnlocked unlocked(*this);
    if (GetColCount() < ColValue)
        SetColCount(ColValue);
    SetValueRange(CGXRange(0, ColField), ResourceText(kFieldHeading));
    SetValueRange(CGXRange(0, ColOperator), ResourceText(kFindValuesHeading));
    SetValueRange(CGXRange(0, ColValue), ResourceText(kValuesHeading));
}

void CFilterGrid::SetFields()
{
    ReadOnlyUnlocked unlocked(*this);
    const int count = m_pCurrentCfg ? m_pCurrentCfg->GetFieldCount() : 1;
    SetColCount(ColValue);
    SetRowCount(static_cast<ROWCOL>(count > 1 ? count - 1 : 0));
    for (int i = 1; i < count; ++i) {
        const CFieldDef* pDef = m_pCurrentCfg->GetFieldDef(i);
        const ROWCOL row = static_cast<ROWCOL>(i);
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        const DV_TYPE type = pField ? static_cast<DV_TYPE>(pField->GetDataType()) : pDef->GetFieldDataType();
        SetStyleRange(CGXRange(row, ColField),
                      CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE).SetValue(pDef->GetFieldTitle()));
        SetStyleRange(CGXRange(row, ColOperator), CGXStyle()
                                                     .SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                                                     .SetChoiceList(CSQLOperator::GetOperatorList(type)));
        SetStyleRange(CGXRange(row, ColValue), CGXStyle().SetControl(GX_IDS_CTRL_EDIT));
        HideRows(row, row, pDef->GetFieldShow() == 0);
    }
    // The title and operator columns fit their texts; the values take the rest.
    CRect client;
    GetClientRect(&client);
    int titleWidth = 60;
    CClientDC dc(this);
    for (int i = 1; i < count; ++i)
        titleWidth = std::max(titleWidth, static_cast<int>(dc.GetTextExtent(m_pCurrentCfg->GetFieldDef(i)->GetFieldTitle()).cx) + 12);
    const int operatorWidth = static_cast<int>(dc.GetTextExtent("greater than or equal to").cx) + 30;
    SetColWidth(ColField, ColField, titleWidth);
    SetColWidth(ColOperator, ColOperator, operatorWidth);
    const int rest = client.Width() - GetColWidth(0) - titleWidth - operatorWidth - 20;
    SetColWidth(ColValue, ColValue, std::max(rest, 80));
}

void CFilterGrid::SetValueCellState(ROWCOL row, const CString& operatorName)
{
    ReadOnlyUnlocked unlocked(*this);
    const BOOL noOperand = !operatorName.IsEmpty() && CSQLOperator::GetNoOperands(operatorName) == 0;
    if (noOperand)
        SetValueRange(CGXRange(row, ColValue), "");
    SetStyleRange(CGXRange(row, ColValue),
                  CGXStyle().SetEnabled(!noOperand).SetReadOnly(noOperand).SetInterior(noOperand ? kGreyedValue
                                                                                                  : RGB(255, 255, 255)));
}

void CFilterGrid::LoadData2()
{
    ReadOnlyUnlocked unlocked(*this);
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        const WORD id = FieldIdOfRow(row);
        const CString op = GetFieldOperator(id);
        SetValueRange(CGXRange(row, ColOperator), op);
        SetValueRange(CGXRange(row, ColValue), GetFieldValue(id));
        SetValueCellState(row, op);
    }
}

void CFilterGrid::StoreRow(ROWCOL row)
{
    const WORD id = FieldIdOfRow(row);
    if (!id)
        return;
    CString value = GetValueRowCol(row, ColValue);
    const CString op = GetValueRowCol(row, ColOperator);
    value.Trim();
    if (op.IsEmpty())
        m_mapOperators.erase(id);
    else
        m_mapOperators[id] = op;
    // A value-less operator keeps an empty value: it is still a condition.
    if (!op.IsEmpty() && CSQLOperator::GetNoOperands(op) == 0)
        m_mapValues[id] = "";
    else if (value.IsEmpty())
        m_mapValues.erase(id);
    else
        m_mapValues[id] = value;
    m_bModified = TRUE;
}

BOOL CFilterGrid::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    if (!CGXGridWnd::OnEndEditing(nRow, nCol))
        return FALSE;
    StoreRow(nRow);
    if (nCol == ColOperator)
        SetValueCellState(nRow, GetValueRowCol(nRow, ColOperator));
    return TRUE;
}

void CFilterGrid::StoreCellValues()
{
    TransferCurrentCell();
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row)
        StoreRow(row);
}

void CFilterGrid::SetFieldValue(WORD fieldId, const CString& value) { m_mapValues[fieldId] = value; }

void CFilterGrid::SetFieldOperator(WORD fieldId, const CString& operatorName)
{
    if (operatorName.IsEmpty())
        m_mapOperators.erase(fieldId);
    else
        m_mapOperators[fieldId] = operatorName;
}

CString CFilterGrid::GetFieldValue(WORD fieldId) const
{
    auto it = m_mapValues.find(fieldId);
    return it == m_mapValues.end() ? CString() : it->second;
}

CString CFilterGrid::GetFieldOperator(WORD fieldId) const
{
    auto it = m_mapOperators.find(fieldId);
    return it == m_mapOperators.end() ? CString() : it->second;
}

BOOL CFilterGrid::HasValues() const { return !m_mapValues.empty(); }

void CFilterGrid::ClearValues()
{
    ReadOnlyUnlocked unlocked(*this);
    m_mapValues.clear();
    m_mapOperators.clear();
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        SetValueRange(CGXRange(row, ColOperator), "");
        SetValueRange(CGXRange(row, ColValue), "");
        SetValueCellState(row, "");
    }
    m_bModified = TRUE;
}

void CFilterGrid::UpdateFilterExpr()
{
    auto listed = [this](WORD id) {
        for (int i = 1; m_pCurrentCfg && i < m_pCurrentCfg->GetFieldCount(); ++i)
            if (m_pCurrentCfg->GetFieldDef(i)->GetFieldId() == id)
                return true;
        return false;
    };
    for (auto it = m_mapValues.begin(); it != m_mapValues.end();)
        it = listed(it->first) ? std::next(it) : m_mapValues.erase(it);
    for (auto it = m_mapOperators.begin(); it != m_mapOperators.end();)
        it = listed(it->first) ? std::next(it) : m_mapOperators.erase(it);
}

CString CFilterGrid::QuoteSqlText(const CString& text)
{
    CString inside = text;
    inside.Trim();
    BOOL keepDoubled = FALSE;
    if (inside.GetLength() >= 3 && inside[0] == '\'' && inside[inside.GetLength() - 1] == '\'') {
        inside = inside.Mid(1, inside.GetLength() - 2);
        keepDoubled = TRUE;
    }
    CString quoted = "'";
    for (int i = 0; i < inside.GetLength(); ++i) {
        if (inside[i] != '\'') {
            quoted += inside[i];
            continue;
        }
        quoted += "''";
        if (keepDoubled && i + 1 < inside.GetLength() && inside[i + 1] == '\'')
            ++i;
    }
    return quoted + "'";
}

void CFilterGrid::SplitValueList(const CString& value, CStringArray& pieces)
{
    pieces.RemoveAll();
    CString piece;
    for (int i = 0; i <= value.GetLength(); ++i) {
        const char c = i < value.GetLength() ? value[i] : ',';
        if (c == '=' || c == ',' || c == ' ' || c == '\t') {
            if (!piece.IsEmpty())
                pieces.Add(piece);
            piece.Empty();
        } else {
            piece += c;
        }
    }
}

int CFilterGrid::FormatSqlValue(int nOperands, WORD fieldId, CString& value, BOOL bNotFirst)
{
    const CMapField* pField = MapFieldOf(fieldId);
    if (!pField)
        return 1;
    if (value.GetLength() > 0 && value[0] == '#') {
        // Taken as written: only a plain value may pass (see GridToFilterExpr).
        value = value.Mid(1);
        return 1;
    }
    CString result = bNotFirst ? ", " : "";
    CString text = value;
    text.TrimLeft();
    const int type = pField->GetDataType();
    const FMT_TYPE format = static_cast<FMT_TYPE>(pField->GetFormatType());
    if (type == DV_TEXT && nOperands == 2) {
        int close = -1;
        if (text.GetLength() > 1 && text[0] == '\'') {
            for (int i = 1; i < text.GetLength(); ++i) {
                if (text[i] != '\'')
                    continue;
                if (i + 1 < text.GetLength() && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                close = i;
                break;
            }
        }
        if (close > 0) {
            CString rest = text.Mid(close + 1);
            rest.TrimLeft();
            if (rest.IsEmpty() || rest[0] != '-')
                return 0;
            result += QuoteSqlText(text.Left(close + 1)) + "-" + QuoteSqlText(rest.Mid(1));
        } else {
            const int hyphen = text.GetLength() > 1 ? text.Find('-', 1) : -1;
            if (hyphen < 0)
                return 0;
            result += QuoteSqlText(text.Left(hyphen)) + "-" + QuoteSqlText(text.Mid(hyphen + 1));
        }
    } else if (type == DV_TEXT && nOperands == 3) {
        CString items;
        int i = 0;
        const int n = text.GetLength();
        while (i < n) {
            while (i < n && text[i] == ' ')
                ++i;
            if (i >= n)
                break;
            CString item;
            if (text[i] == '\'') {
                int j = i + 1;
                for (; j < n; ++j) {
                    if (text[j] != '\'')
                        continue;
                    if (j + 1 < n && text[j + 1] == '\'') {
                        ++j;
                        continue;
                    }
                    break;
                }
                if (j >= n)
                    return 0;
                item = text.Mid(i, j - i + 1);
                i = j + 1;
                while (i < n && text[i] == ' ')
                    ++i;
                if (i < n && text[i] != ',')
                    return 0;
                ++i;
            } else {
                int comma = text.Find(',', i);
                if (comma < 0)
                    comma = n;
                item = text.Mid(i, comma - i);
                i = comma + 1;
            }
            if (!items.IsEmpty())
                items += ",";
            items += QuoteSqlText(item);
        }
        items.TrimRight(',');
        result += items;
    } else if (type == DV_TEXT) {
        result += QuoteSqlText(text);
    } else if (type == DV_DATE) {
        COleDateTime date;
        text.Trim();
        if (text.CompareNoCase("SYSDATE") == 0)
            date = COleDateTime::GetCurrentTime();
        else if (!date.ParseDateTime(text, VAR_DATEVALUEONLY) || date.GetStatus() != COleDateTime::valid)
            return 0;  // a date that cannot be read would leave the comparison without a value
        result += "{d" + date.Format("'%Y-%m-%d'") + "}";
    } else if (type == DV_SHORT || type == DV_LONG) {
        const CString run = LeadingRun(text, "0123456789-");
        if (!WholeNumber(run))
            return 0;
        result += run;
    } else if (type == DV_FLOAT || type == DV_DOUBLE || type == DV_DECIMAL) {
        CString run = LeadingRun(text, "0123456789-.,");
        run.Remove(',');
        char* end = nullptr;
        const double number = run.IsEmpty() ? 0.0 : std::strtod(run, &end);
        if (run.IsEmpty() || !end || *end != '\0')
            return 0;
        CString written;
        if (type == DV_FLOAT) {
            float meters = 0.0f;
            CDV::ConvertToMeters(static_cast<float>(number), format, meters);
            written.Format("%.6f", static_cast<double>(meters));
        } else {
            double meters = 0.0;
            CDV::ConvertToMeters(number, format, meters);
            written.Format("%1.9lf", meters);
        }
        result += written;
    } else if (type == DV_TIME) {
        // Hours and minutes, seconds optional, and nothing else: the time escape holds the
        // value alone.
        text.Trim();
        int hours = -1, minutes = -1, seconds = 0, used = 0;
        if (std::sscanf(text, "%2d:%2d:%2d%n", &hours, &minutes, &seconds, &used) != 3) {
            seconds = 0;
            used = 0;
            if (std::sscanf(text, "%2d:%2d%n", &hours, &minutes, &used) != 2)
                return 0;
        }
        if (used != text.GetLength() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
            seconds > 59)
            return 0;
        CString written;
        written.Format("{t '%02d:%02d:%02d'}", hours, minutes, seconds);
        result += written;
    } else {
        return 0;  // no other type has a form its text could be written in
    }
    value = result;
    return 1;
}

BOOL CFilterGrid::FormatBetweenValue(WORD fieldId, const CString& value, CString& condition)
{
    CString left, right;
    if (value.Find("BETWEEN") >= 0) {
        CString stored = value;
        stored.Replace("BETWEEN", "");
        stored.Replace("AND", ",");
        stored.Remove(' ');
        const int comma = stored.Find(',');
        left = comma < 0 ? stored : stored.Left(comma);
        right = comma < 0 ? CString() : stored.Mid(comma + 1);
    } else {
        for (int i = 1; i < value.GetLength(); ++i) {
            if (value[i] == '-' && std::isdigit(static_cast<unsigned char>(value[i - 1]))) {
                left = value.Left(i);
                right = value.Mid(i + 1);
                break;
            }
        }
    }
    left.Trim();
    right.Trim();
    if (left.IsEmpty() || right.IsEmpty())
        return FALSE;  // one bound is no range
    if (!FormatSqlValue(1, fieldId, left, FALSE) || !FormatSqlValue(1, fieldId, right, FALSE))
        return FALSE;
    left.Remove('=');
    right.Remove('=');
    if (left.IsEmpty() || right.IsEmpty())
        return FALSE;
    condition = left + " - " + right + " ";
    return TRUE;
}

int CFilterGrid::GridToFilterExpr(CFilterExp& filter)
{
    if (!m_pCurrentCfg)
        return 1;
    const HL_TYPE level = static_cast<HL_TYPE>(m_pCurrentCfg->GetLevel());
    if (!HasValues())
        return 1;
    for (int i = 1; i < m_pCurrentCfg->GetFieldCount(); ++i) {
        const WORD fieldId = m_pCurrentCfg->GetFieldDef(i)->GetFieldId();
        auto found = m_mapValues.find(fieldId);
        if (found == m_mapValues.end())
            continue;
        CString value = found->second;
        value.Trim();
        CString operatorName = GetFieldOperator(fieldId);
        // A value without an operator compares for equality: without one the value alone
        // would stand where the comparison belongs.
        if (operatorName.IsEmpty() && CSQLOperator::GetSize() > 0)
            operatorName = CSQLOperator::GetName("=");
        const int n = CSQLOperator::GetNoOperands(operatorName);
        const CMapField* pField = MapFieldOf(fieldId);
        const int type = pField ? pField->GetDataType() : DV_TEXT;
        if (((n == 1 || n == 2) && type != DV_TEXT && value.Find(',') >= 0) ||
            (n == 2 && (value.GetLength() < 2 || value.Find('-', 1) < 0)))
            return RefuseValue(kWrongNumberOfValues, operatorName);

        CString condition;
        const BOOL numericOrDate = (type >= 2 && type <= 6) || type == DV_DECIMAL;
        if (n == 0) {
            condition.Empty();
        } else if (numericOrDate && value.Find(',') >= 0) {
            CStringArray pieces;
            SplitValueList(value, pieces);
            for (INT_PTR p = 0; p < pieces.GetSize(); ++p) {
                CString piece = pieces[p];
                if (!FormatSqlValue(1, fieldId, piece, FALSE))
                    return RefuseValue(kIllegalValue, operatorName);
                condition += piece + ",";
            }
            condition.Replace("= ", "");
            condition = condition.Left(condition.GetLength() - 1);
            if (condition.IsEmpty())
                continue;
        } else if (numericOrDate) {
            if (n == 2) {
                if (!FormatBetweenValue(fieldId, value, condition))
                    return RefuseValue(kIllegalValue, operatorName);
            } else {
                condition = value;
                if (!FormatSqlValue(1, fieldId, condition, FALSE))
                    return RefuseValue(kIllegalValue, operatorName);
            }
        } else {
            condition = value;
            if (!FormatSqlValue(n, fieldId, condition, FALSE))
                return RefuseValue(kIllegalValue, operatorName);
        }
        // Whatever was typed (a value taken as written among it) enters the statement only
        // as values.
        if (!CSavedFilter::IsPlainCondition(condition))
            return RefuseValue(kIllegalValue, operatorName);
        filter.AddFieldExpression(CFieldIdConv::AppField2MapField(fieldId, level, 0), level, condition,
                                  operatorName);
    }
    return 1;
}

CString CFilterGrid::SqlToDisplayValue(WORD fieldId, const CString& value)
{
    const CMapField* pField = MapFieldOf(fieldId);
    if (!pField)
        return value;
    CString text = value;
    text.Trim();
    const FMT_TYPE format = static_cast<FMT_TYPE>(pField->GetFormatType());
    switch (pField->GetDataType()) {
    case DV_FLOAT: {
        float shown = 0.0f;
        CDV::ConvertFromMeters(static_cast<float>(std::atof(text)), format, shown);
        CString written;
        written.Format("%.6f", static_cast<double>(shown));
        return TrimZeros(written);
    }
    case DV_DOUBLE:
    case DV_DECIMAL: {
        double shown = 0.0;
        CDV::ConvertFromMeters(std::atof(text), format, shown);
        // The value is typed again into the same cell: no currency or percent sign that the
        // typed form would not read.
        const int decimals = pField->GetDecimals();
        CString written;
        if (decimals >= 0 && decimals <= 9)
            written.Format("%1.*f", decimals, shown);
        else
            written.Format("%1.3f", shown);
        return decimals > 0 ? TrimZeros(written) : written;
    }
    case DV_DATE: {
        int y = 0, m = 0, d = 0;
        const int start = text.Find('\'');
        if (start < 0 || std::sscanf(text.Mid(start + 1), "%d%*c%d%*c%d", &y, &m, &d) != 3)
            return text;
        COleDateTime date(y, m, d, 0, 0, 0);
        return date.GetStatus() == COleDateTime::valid ? date.Format(VAR_DATEVALUEONLY) : text;
    }
    default: return text;
    }
}

void CFilterGrid::FilterExprToGrid(const CFilterExp& filter)
{
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = static_cast<HL_TYPE>(0);
    CString value, operatorName;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, operatorName); more;
         more = filter.GetNextFieldExp(pos, field, level, value, operatorName)) {
        const CMapField* pField = MapFieldOf(field);
        if (!pField)
            continue;
        const int type = pField->GetDataType();
        CString text = value;
        const CString symbol = CSQLOperator::GetSymbol(operatorName);
        if (type == DV_DATE) {
            // Inside the date literals "/" so that the range's "-" is the only one.
            BOOL inBraces = FALSE;
            for (int i = 0; i < text.GetLength(); ++i) {
                if (text[i] == '{')
                    inBraces = TRUE;
                else if (text[i] == '}')
                    inBraces = FALSE;
                else if (inBraces && text[i] == '-')
                    text.SetAt(i, '/');
            }
        }
        const BOOL valueLess = text.CompareNoCase("IS NULL") == 0 || text.CompareNoCase("IS NOT NULL") == 0;
        if (!valueLess && (type == 3 || type == 4 || type == 5 || type == 6 || type == 11)) {
            if (symbol == "BETWEEN") {
                const int hyphen = text.GetLength() > 1 ? text.Find('-', 1) : -1;
                if (hyphen > 0)
                    text = SqlToDisplayValue(field, text.Left(hyphen)) + " - " +
                           SqlToDisplayValue(field, text.Mid(hyphen + 1));
            } else if (symbol == "IN") {
                text.Replace("IN ( ", "");
                text.Replace(" )", "");
                CString items;
                int start = 0;
                while (start <= text.GetLength()) {
                    int comma = text.Find(',', start);
                    if (comma < 0)
                        comma = text.GetLength();
                    if (!items.IsEmpty())
                        items += ",";
                    items += SqlToDisplayValue(field, text.Mid(start, comma - start));
                    start = comma + 1;
                }
                text = items;
            } else {
                text = SqlToDisplayValue(field, text);
            }
        }
        SetFieldValue(field, text.Trim());
        SetFieldOperator(field, operatorName);
    }
}

void CFilterGrid::SetFocusToFirstValueCell()
{
    const ROWCOL rows = GetRowCount();
    for (ROWCOL row = 1; row <= rows; ++row) {
        if (IsRowHidden(row))
            continue;
        SetFocus();
        SetCurrentCell(row, ColValue);
        return;
    }
}

void CFilterGrid::SetFocusToValueCell()
{
    const ROWCOL rows = GetRowCount();
    if (m_nLastFieldId && GetColCount() == ColValue) {
        for (ROWCOL row = 1; row <= rows; ++row) {
            if (!IsRowHidden(row) && FieldIdOfRow(row) == m_nLastFieldId) {
                SetFocus();
                SetCurrentCell(row, m_nLastCol ? m_nLastCol : static_cast<ROWCOL>(ColValue));
                return;
            }
        }
    }
    SetFocusToFirstValueCell();
}
