// CRkRun: one run of a form: the entries the application fills, the rows it handed over
// (texts, and pictures drawn through the application's callback), and the report window
// that shows them when the run ends. CRkReportFrame and CRkReportView are that window.
#pragma once

#include "RkForm.h"

#include "afxwin.h"

#include <memory>
#include <string>
#include <vector>

class CRkReportFrame;
class CRkRun;

// Ends the run of the handle (the kit keeps its runs by handle).
void RkForgetRun(long handle);
// The run of the handle, or null when it ended.
CRkRun* RkFindRun(long handle);

class CRkRun {
public:
    struct Cell {
        std::string text;
        std::unique_ptr<CBitmap> picture;  // picture fields
    };
    using Row = std::vector<Cell>;

    CRkRun(CRkForm form, const RkRunBlock& block, long handle);
    ~CRkRun();

    long Handle() const { return m_handle; }
    const CRkForm& Form() const { return m_form; }
    std::vector<StrField>& Fields() { return m_fields; }
    std::vector<StrField>& Sorts() { return m_sorts; }
    const std::vector<Row>& Rows() const { return m_rows; }

    // Takes the entries' current values as the next row; true when the form wants no more.
    bool TakeRow();
    // Shows the report window (when the block asked for it); the run then lives until the
    // window closes.
    void Show();
    // The report window, or null before Show.
    CRkReportFrame* Frame() const { return m_pFrame; }
    // The window went: the application is asked to close its report.
    void FrameClosed();

    static constexpr int kPictureSize = 48;

private:
    Cell CellOf(int index, const StrField& field);

    CRkForm m_form;
    RkRunBlock m_block;
    long m_handle;
    std::vector<StrField> m_fields;
    std::vector<StrField> m_sorts;
    std::vector<std::unique_ptr<char[]>> m_buffers;
    std::vector<Row> m_rows;
    CRkReportFrame* m_pFrame = nullptr;  // destroys itself
};

// The finished report: the form's title, its field names as column heads, a line per row.
class CRkReportView : public CView {
public:
    explicit CRkReportView(const CRkRun* pRun) : m_pRun(pRun) {}
    void OnDraw(CDC* pDC) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Printing goes on while the page before left rows over.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    // Draws the rows first to last into the area from its top; the row after the last that fit.
    size_t DrawRows(CDC* pDC, CRect area, size_t first, bool printing);
    size_t DrawRowsInFont(CDC* pDC, CRect area, size_t first, bool printing);
    // A line of text (the title, the heads); a row, which pictures make taller.
    static int LineHeight(CDC* pDC);
    int RowHeight(CDC* pDC, bool printing) const;
    // The left edge of each column and the right edge of the last, in the area.
    std::vector<int> ColumnLefts(CDC* pDC, const CRect& area, bool printing) const;

    const CRkRun* m_pRun;
    std::vector<size_t> m_pageStarts;  // first row of each printed page
};

class CRkReportFrame : public CFrameWnd {
public:
    // The window of the run, shown; null when it cannot be made.
    static CRkReportFrame* Open(CRkRun* pRun, const RkRunBlock& block);
    CRkReportView* GetReportView() const { return m_pView; }
    // The run ended elsewhere: the window goes without telling the run.
    void Detach() { m_pRun = nullptr; }

protected:
    void PostNcDestroy() override;

private:
    explicit CRkReportFrame(CRkRun* pRun) : m_pRun(pRun) {}
    BOOL CreateFor(const RkRunBlock& block);

    CRkRun* m_pRun;
    CRkReportView* m_pView = nullptr;
};
