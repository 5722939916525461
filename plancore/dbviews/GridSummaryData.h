// CGridSummaryData: the running sum and item count of one field of a grid, for its subtotal
// and totals lines; the texts are formatted by the field's format type and decimals.
#pragma once

#include "DV.h"

#include "afx.h"

class CGridSummaryData {
public:
    CGridSummaryData(WORD fieldId, DV_TYPE type, FMT_TYPE format, int decimals, double start);

    void AddVal(double value) { m_total += value; }
    void IncTotalItems() { ++m_nItems; }
    double GetTotal() const { return m_total; }
    long GetTotalItems() const { return m_nItems; }
    // The sum, and the sum divided by the item count (0 without items).
    CString GetTotalStringVal() const;
    CString GetAverageStringVal() const;
    WORD GetFieldId() const { return m_wFieldId; }
    DV_TYPE GetType() const { return m_type; }
    FMT_TYPE GetFormatType() const { return m_format; }

private:
    CString Format(double value) const;

    WORD m_wFieldId;
    DV_TYPE m_type;
    FMT_TYPE m_format;
    int m_nDecimals;
    double m_total;
    long m_nItems = 0;
};
