/*
 * Draws a bar chart from a snapshot of grid cells. The constructor copies the title, labels and
 * numbers and keeps no reference to the grid, so later edits there don't show. Painting takes the
 * plot area from PlotRect and each bar from GetBarRect, which work them out anew from the current
 * client area. The label and value lists are filled together and share one index.
 */
#include "SmartChart.h"

#include "resources/SmartChartIds.h"

#include "afxwin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

const int kChartMargin = 10;
const int kChartTitleHeight = 20;
const int kChartLabelHeight = 16;

// The library's own resources (the chart's template) join the chain once.
void JoinCellobjectsResources()
{
    // Set only once the module is found, so a call made before the library is loaded leaves the
    // next one to try again.
    static bool joined = false;
    if (joined)
        return;
    if (HINSTANCE module = ::GetModuleHandle("cellobjects.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CSmartChart, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSmartChart::CSmartChart(CGXGridCore& grid, BOOL bRecordsInRows, ROWCOL lastRecord, CWnd* pParent)
    : CDialog(IDD_SMART_CHART, pParent)
{
    // The dialog template is looked up when the dialog is created, so its module has to be in the
    // resource chain by then.
    JoinCellobjectsResources();
    ROWCOL row = 1, col = 1;
    if (!grid.GetCurrentCell(row, col)) {
        row = 1;
        col = 1;
    }
    // With records in rows and the current cell at row 4, column 3, the field is column 3: the
    // title comes from (0, 3), the values from (record, 3) and the labels from (record, 0).
    const ROWCOL field = bRecordsInRows ? col : row;
    m_strTitle = bRecordsInRows ? grid.GetValueRowCol(0, field) : grid.GetValueRowCol(field, 0);
    const ROWCOL count = bRecordsInRows ? grid.GetRowCount() : grid.GetColCount();
    lastRecord = std::min(lastRecord, count);
    for (ROWCOL record = 1; record <= lastRecord; ++record) {
        if (bRecordsInRows ? grid.IsRowHidden(record) : grid.IsColHidden(record))
            continue;
        double value = 0;
        if (!ParseChartValue(bRecordsInRows ? grid.GetValueRowCol(record, field) : grid.GetValueRowCol(field, record),
                             value))
            continue;
        m_values.push_back(value);
        m_labels.push_back(bRecordsInRows ? grid.GetValueRowCol(record, 0) : grid.GetValueRowCol(0, record));
    }
}

BOOL CSmartChart::ParseChartValue(const CString& text, double& value)
{
    std::string digits;
    const char* p = text;
    // For "$1,234.50" this skips the "$", the next loop drops the comma, and strtod reads 1234.50.
    // Text after the number is ignored, so "12 kg" gives 12.
    for (; *p && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '.'; ++p)
        if (std::isalpha(static_cast<unsigned char>(*p)))
            return FALSE;  // a text, not a number with a sign before it
    for (; *p; ++p)
        if (*p != ',')
            digits += *p;
    if (digits.empty())
        return FALSE;
    char* end = nullptr;
    const double parsed = std::strtod(digits.c_str(), &end);
    // Rejects text with no leading number and overflow such as "1e400"; value is written only on
    // success.
    if (end == digits.c_str() || !std::isfinite(parsed))
        return FALSE;
    value = parsed;
    return TRUE;
}

BOOL CSmartChart::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText("Chart - " + m_strTitle);
    return TRUE;
}

CRect CSmartChart::PlotRect() const
{
    if (!GetSafeHwnd())
        return CRect();
    CRect client;
    GetClientRect(&client);
    int bottom = client.bottom - kChartMargin;
    if (CWnd* pOk = GetDlgItem(IDOK)) {
        CRect ok;
        pOk->GetWindowRect(&ok);
        ScreenToClient(&ok);
        // In a 300 by 200 client area with OK's top at 170, bottom becomes 160 and the plot runs
        // from (10, 30) to (290, 144), leaving 16 pixels for labels.
        bottom = ok.top - kChartMargin;
    }
    return CRect(client.left + kChartMargin, client.top + kChartMargin + kChartTitleHeight,
                 client.right - kChartMargin, bottom - kChartLabelHeight);
}

CRect CSmartChart::GetBarRect(size_t index) const
{
    const CRect plot = PlotRect();
    if (plot.IsRectEmpty() || index >= m_values.size())
        return CRect();
    // Starting both at zero keeps the baseline inside the scale, even when the values are all
    // positive or all negative.
    double top = 0, low = 0;
    for (double value : m_values) {
        top = std::max(top, value);
        low = std::min(low, value);
    }
    // Happens only when every value is zero; without it y would divide by zero.
    if (top == low)
        top = 1;
    const int slot = std::max(1, plot.Width() / static_cast<int>(m_values.size()));
    const int gap = slot > 4 ? slot / 5 : 0;
    // Values 30 and -10 in a plot 80 high with its bottom at 100 put zero at 80, so the bars span
    // 20 to 80 and 80 to 100.
    const auto y = [&](double value) { return plot.bottom - static_cast<int>((value - low) / (top - low) * plot.Height()); };
    const int zero = y(0);
    const int end = y(m_values[index]);
    const int left = plot.left + static_cast<int>(index) * slot + gap / 2;
    return CRect(left, std::min(zero, end), left + slot - gap, std::max(zero, end));
}

void CSmartChart::OnPaint()
{
    CPaintDC dc(this);
    const CRect plot = PlotRect();
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(plot.left, kChartMargin, m_strTitle);
    if (m_values.empty()) {
        dc.TextOut(plot.left, plot.top, CString("No values to chart"));
        return;
    }
    dc.FillSolidRect(&plot, RGB(255, 255, 255));
    for (size_t i = 0; i < m_values.size(); ++i) {
        const CRect bar = GetBarRect(i);
        dc.FillSolidRect(&bar, kBarColour);
        dc.TextOut(bar.left, plot.bottom + 2, m_labels[i]);
    }
}
