/*
 * Lists the segments of a run in a multiple-selection box and keeps the chosen line numbers.
 * SetParm only stores the parameters; the list is built from them when the dialog opens, either
 * from the stored segment set or by cutting the total length into equal widths. The chosen indexes
 * outlive each run of the dialog, so a later opening starts from the earlier choice.
 */
#include "SegmentPrint.h"

#include "AppOptions.h"
#include "SegmentSetSource.h"

#include <cmath>

namespace {

const int kSegmentList = 474;

}  // namespace

int SegmentCount(double length, double width)
{
    if (!(width > 0.0) || !(length > 0.0))
        return 0;
    return static_cast<int>(std::ceil(length / width - 0.001));
}

// 12.5 becomes "12.500" with four blanks before it; a longer number is never cut.
CString SegmentWidthText(double width, const CString& suffix)
{
    CString text;
    text.Format("%1.3f", width);
    while (text.GetLength() < 10)
        text = " " + text;
    return text + suffix;
}

CString SegmentListLine(const CString& name, double width, const CString& suffix)
{
    return name + "\t" + SegmentWidthText(width, suffix.IsEmpty() ? CString() : " " + suffix);
}

CSegmentPrint::CSegmentPrint(CWnd* pParent) : CDialog(IDD, pParent) {}

CSegmentPrint::~CSegmentPrint() = default;

void CSegmentPrint::SetParm(long segmentSetId, FMT_TYPE format, int variable, float segmentWidth, int segmentCount,
                            float totalLength)
{
    m_lSegmentSetId = segmentSetId;
    m_Format = format;
    m_bVariable = variable;
    m_fSegmentWidth = segmentWidth;
    m_nSegmentCount = segmentCount;
    m_fTotalLength = totalLength;
}

CString CSegmentPrint::UnitSuffix() const
{
    return CDV::GetUnitText(m_Format, CAppOptions::Metric());
}

void CSegmentPrint::BuildSegmentListBox()
{
    m_List.ResetContent();
    const CString suffix = UnitSuffix();
    if (m_bVariable) {
        ListSegmentSet(suffix);
        UpdateData(FALSE);
        return;
    }
    for (int j = 0; j < m_nSegmentCount; ++j) {
        double width = m_fSegmentWidth;
        // With a total of 10 and a width of 4, the third segment would end at 12, so it gets 10 -
        // 8 = 2.
        if (m_fTotalLength < (j + 1) * m_fSegmentWidth)
            width = m_fTotalLength - j * m_fSegmentWidth;
        CString line;
        line.Format("SEGMENT%d\t", j + 1);
        m_List.AddString(line + SegmentWidthText(width, suffix));
    }
    UpdateData(FALSE);
}

void CSegmentPrint::ListSegmentSet(const CString& suffix)
{
    CSegmentSetSource* pSource = CSegmentSetSource::FromApp();
    std::vector<CSegmentSetSource::Segment> segments;
    if (!pSource || m_lSegmentSetId == 0)
        return;
    pSource->LoadSegmentSet(m_lSegmentSetId, m_Format, segments);
    m_List.SetTabStops(80);
    for (size_t i = 0; i < segments.size(); ++i) {
        const int line = m_List.AddString(SegmentListLine(segments[i].name, segments[i].width, suffix));
        // The segment's place in its set, which the layout's print walks by.
        m_List.SetItemData(line, static_cast<DWORD_PTR>(i));
    }
}

void CSegmentPrint::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSegmentList, m_List);
}

BOOL CSegmentPrint::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base call has to come first: its data exchange attaches m_List to the list control.
    BuildSegmentListBox();
    const int count = m_List.GetCount();
    if (count == 0) {
        AfxMessageBox("No variable segments defined", MB_OK);
        return TRUE;
    }
    if (m_ChosenIndexes.GetSize() > 0) {
        for (INT_PTR i = 0; i < m_ChosenIndexes.GetSize(); ++i)
            m_List.SetSel(static_cast<int>(m_ChosenIndexes[i]), TRUE);
        return TRUE;
    }
    // With no earlier choice every line is selected and recorded at once, so a Cancel still leaves
    // them all chosen.
    for (int i = 0; i < count; ++i) {
        m_List.SetSel(i, TRUE);
        m_ChosenIndexes.Add(static_cast<UINT>(i));
    }
    return TRUE;
}

void CSegmentPrint::OnOK()
{
    m_ChosenIndexes.RemoveAll();
    const int selected = m_List.GetSelCount();
    // An OK with nothing selected leaves the array empty, and the next opening then selects every
    // line again.
    if (selected > 0) {
        CArray<int, int> indexes;
        indexes.SetSize(selected);
        m_List.GetSelItems(selected, indexes.GetData());
        for (int i = 0; i < selected; ++i)
            m_ChosenIndexes.Add(static_cast<UINT>(indexes[i]));
    }
    CDialog::OnOK();
}

void CSegmentPrint::OnCancel() { CDialog::OnCancel(); }
