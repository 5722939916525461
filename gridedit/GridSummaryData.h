// CGridSummaryData: the summary of one field of a grid over its records, for the totals and
// subtotal lines: the running total and the number of values added, and the texts of the
// total and the average formatted by the field's type, format type and decimals.
#pragma once

#include "DV.h"

#include "afx.h"

class CGridSummaryData : public CObject {
public:
    // The summary of a field; itemCount values counted already, total 0 and no text.
    CGridSummaryData(WORD fieldId = 0, DV_TYPE type = static_cast<DV_TYPE>(0), FMT_TYPE format = static_cast<FMT_TYPE>(0),
                     int decimals = 0, double itemCount = 0.0);
    // A copy of another item, its last text included.
    explicit CGridSummaryData(const CGridSummaryData* pOther);
    ~CGridSummaryData() override = default;

    WORD GetFieldId() const { return m_wFieldId; }
    void SetFieldId(WORD fieldId) { m_wFieldId = fieldId; }
    // The total.
    double GetValue() const { return m_dTotal; }
    void SetValue(double total) { m_dTotal = total; }
    void AddVal(double value) { m_dTotal += value; }
    double GetTotalItems() const { return m_dItems; }
    void SetTotalItems(double items) { m_dItems = items; }
    void IncTotalItems() { m_dItems += 1; }
    DV_TYPE GetType() const { return m_type; }
    void SetType(DV_TYPE type) { m_type = type; }
    FMT_TYPE GetFormatType() const { return m_format; }
    void SetFormatType(FMT_TYPE format) { m_format = format; }

    // The item's text set to the total formatted (types 2 to 5 and 11), else empty.
    CString& GetTotalStringVal() const;
    // The same for the total divided by the item count; the total itself without items.
    CString& GetAverageStringVal() const;

    // The value as the summary cells show it: by the format type a currency
    // amount with its symbol, scaled to thousands or millions while the currency display is
    // on, a grouped number, a percentage or the plain number, with the item's decimals (3 for
    // none unless ALLOW_ZERO_DECIMALS, read once, allows them). The text, returned.
    CString& GetFormattedText(double value) const;
    // The next GetFormattedText reads ALLOW_ZERO_DECIMALS again.
    static void ForgetPreferences();

private:
    // The text of a number of a numeric type, else empty.
    CString& FormatText(double value) const;

    WORD m_wFieldId;
    DV_TYPE m_type;
    FMT_TYPE m_format;
    int m_nDecimals;
    double m_dTotal = 0.0;
    double m_dItems;
    mutable CString m_strText;  // the buffer the formatters fill
};
