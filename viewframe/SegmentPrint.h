// CSegmentPrint: the dialog in which the user chooses the segments of a fixture run that a
// layout printed segment by segment prints. The layout's print dialog holds one; the layout
// fills it before the print dialog runs and reads the chosen indexes after printing.
#pragma once

#include "afxwin.h"

#include "DV.h"

// The number of segments of the width that cover the length, rounded up with a tolerance of
// a thousandth of a segment, so that an exact multiple gets no extra sliver; 0 for a width of
// 0 or below.
int SegmentCount(double length, double width);

// A line of a segment list: its width as "%1.3f" padded with blanks on the left to 10
// characters, then the unit suffix.
CString SegmentWidthText(double width, const CString& suffix);
// A line of a list of named segments: the name, a tab, the width as above, and a blank and
// the suffix when there is one.
CString SegmentListLine(const CString& name, double width, const CString& suffix);

class CSegmentPrint : public CDialog {
public:
    enum { IDD = 449 };

    explicit CSegmentPrint(CWnd* pParent = nullptr);
    ~CSegmentPrint() override;

    // What the list shows: variable 1 lists the segments of the segment set; 0 lists count
    // equal fixed segments of the width, the last one cut to what remains of the length.
    // Widths and length are in the unit format.
    void SetParm(long segmentSetId, FMT_TYPE format, int variable, float segmentWidth, int segmentCount,
                 float totalLength);
    // Fills the list from the parameters.
    void BuildSegmentListBox();

    // The indexes of the chosen lines, ascending; read by the layout's print.
    CUIntArray m_ChosenIndexes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // "(mm.)", "(in.)", "(m.)", "(ft.)" or "" for the unit format.
    CString UnitSuffix() const;
    // Lists the segments of the segment set, one line each.
    void ListSegmentSet(const CString& suffix);

    CListBox m_List;
    FMT_TYPE m_Format = FMT_GENERAL;
    long m_lSegmentSetId = 0;
    int m_bVariable = 0;
    float m_fSegmentWidth = 0.0f;
    int m_nSegmentCount = 0;
    float m_fTotalLength = 0.0f;
};
