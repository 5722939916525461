#include "GridSummaryData.h"

CGridSummaryData::CGridSummaryData(WORD fieldId, DV_TYPE type, FMT_TYPE format, int decimals, double itemCount)
    : m_wFieldId(fieldId), m_type(type), m_format(format), m_nDecimals(decimals), m_dItems(itemCount)
{
}

CString& CGridSummaryData::FormatText(double value) const
{
    m_strText.Empty();
    if (!CDV::IsNumericType(m_type))
        return m_strText;
    // Whole-number types add up as doubles but show as numbers of their own kind.
    CDV holder(m_type == DV_LONG || m_type == DV_SHORT ? DV_DOUBLE : m_type, m_format);
    CString number;
    number.Format("%.*f", m_nDecimals, value);
    if (!holder.SetText(number) || !holder.GetFormatedText(m_strText, m_format, m_nDecimals))
        m_strText = number;
    return m_strText;
}

CString& CGridSummaryData::GetTotalStringVal() const { return FormatText(m_dTotal); }

CString& CGridSummaryData::GetAverageStringVal() const
{
    return FormatText(m_dItems > 0 ? m_dTotal / m_dItems : m_dTotal);
}
