/*
 * Turns a running total, or its average over the counted items, into text in the field's format.
 */
#include "dbviews/GridSummaryData.h"

CGridSummaryData::CGridSummaryData(WORD fieldId, DV_TYPE type, FMT_TYPE format, int decimals, double start)
    : m_wFieldId(fieldId), m_type(type), m_format(format), m_nDecimals(decimals), m_total(start)
{
}

CString CGridSummaryData::Format(double value) const
{
    // Whole-number types count and add as doubles but show as numbers of their own kind.
    CDV holder(m_type == DV_LONG || m_type == DV_SHORT ? DV_DOUBLE : m_type, m_format);
    CString number;
    // With 2 decimals 3.14159 gives "3.14", which is also returned when the holder cannot take or
    // format it.
    number.Format("%.*f", m_nDecimals, value);
    CString text;
    if (!holder.SetText(number) || !holder.GetFormatedText(text, m_format, m_nDecimals))
        return number;
    return text;
}

CString CGridSummaryData::GetTotalStringVal() const { return Format(m_total); }

// No items gives 0.0 instead of dividing by zero.
CString CGridSummaryData::GetAverageStringVal() const { return Format(m_nItems ? m_total / m_nItems : 0.0); }
