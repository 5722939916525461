// CSmartChart: a modal chart of a grid's values: one bar per record of the field that holds
// the grid's current cell, labelled by the records' headers and titled by the field's header.
#pragma once

#include "dialog/Dialog.h"

#include "GXGridCore.h"

#include <string>
#include <vector>

class CSmartChart : public CDialog {
public:
    // The series is read at once: the records are the rows 1 to lastRecord (records in rows)
    // or the columns 1 to lastRecord (records in columns), hidden ones left out; a cell whose
    // text holds no number is left out too.
    CSmartChart(CGXGridCore& grid, BOOL bRecordsInRows, ROWCOL lastRecord, CWnd* pParent = nullptr);

    const CString& GetChartTitle() const { return m_strTitle; }
    const std::vector<CString>& GetLabels() const { return m_labels; }
    const std::vector<double>& GetValues() const { return m_values; }
    // Where the bar of a value stands in the dialog's client area (empty before it is shown).
    CRect GetBarRect(size_t index) const;

    // The number a cell text shows: grouping commas and a leading currency or other sign left
    // out; FALSE when the text holds no number or a letter comes before it.
    static BOOL ParseChartValue(const CString& text, double& value);

    static constexpr COLORREF kBarColour = RGB(0, 0, 160);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CRect PlotRect() const;

    CString m_strTitle;
    std::vector<CString> m_labels;
    std::vector<double> m_values;
};
