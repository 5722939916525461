/*
 * Translates between an order code and the dialog's controls. The code less 1 is a sum: 1 for
 * vertical first, 2 for bottom to top, 4 for right to left and 8 for separate pegs and shelves.
 * OnInitDialog splits the code into control states, and each click rebuilds it from them and
 * refreshes the example rows.
 */
#include "ItemIndexDlg.h"

#include "IndexItems.h"

namespace {

const int kLeftToRight = 508, kRightToLeft = 509, kTopToBottom = 510, kBottomToTop = 511;
const int kHorizontalFirst = 512, kVerticalFirst = 513, kSeparatePegShelf = 514;
const int kExampleRow1 = 515, kExampleRow2 = 516;

// Eight items in two rows, numbered in each base order: row 1, row 2.
const char* const kExamples[8][2] = {
    {" 1  2  3  4", " 5  6  7  8"}, {" 1  3  5  7", " 2  4  6  8"}, {" 5  6  7  8", " 1  2  3  4"},
    {" 2  4  6  8", " 1  3  5  7"}, {" 4  3  2  1", " 8  7  6  5"}, {" 7  5  3  1", " 8  6  4  2"},
    {" 8  7  6  5", " 4  3  2  1"}, {" 8  6  4  2", " 7  5  3  1"},
};

}  // namespace

// The range covers ids 508 to 514, so these controls must keep consecutive ids.
BEGIN_MESSAGE_MAP(CItemIndexDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kLeftToRight, kSeparatePegShelf, OnOrderClicked)
END_MESSAGE_MAP()

CItemIndexDlg::CItemIndexDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CItemIndexDlg::ExampleRow(int code, int row)
{
    // Without this test code 0 would give the index -1, and row 3 would read past the pair.
    if (!IsIndexOrder(code) || row < 1 || row > 2)
        return CString();
    // The peg and shelf choice does not alter the example: codes 3 and 11 both use entry 2.
    return kExamples[(code - 1) % 8][row - 1];
}

void CItemIndexDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLeftToRight, m_LeftToRight);
    DDX_Control(pDX, kRightToLeft, m_RightToLeft);
    DDX_Control(pDX, kTopToBottom, m_TopToBottom);
    DDX_Control(pDX, kBottomToTop, m_BottomToTop);
    DDX_Control(pDX, kHorizontalFirst, m_HorizontalFirst);
    DDX_Control(pDX, kVerticalFirst, m_VerticalFirst);
    DDX_Check(pDX, kSeparatePegShelf, m_bSeparatePegShelf);
    DDX_Control(pDX, kExampleRow1, m_Row1);
    DDX_Control(pDX, kExampleRow2, m_Row2);
}

BOOL CItemIndexDlg::OnInitDialog()
{
    if (!IsIndexOrder(m_nIndexOrder))
        m_nIndexOrder = 3;
    // Code 14 gives base 6 with the box ticked: right to left, top to bottom, vertical first.
    const int base = (m_nIndexOrder - 1) % 8 + 1;
    // Set before the base call, whose data exchange ticks the box from it and attaches the buttons
    // checked below.
    m_bSeparatePegShelf = m_nIndexOrder > 8;
    CDialog::OnInitDialog();
    m_LeftToRight.SetCheck(base <= 4);
    m_RightToLeft.SetCheck(base > 4);
    const bool topToBottom = base == 1 || base == 2 || base == 5 || base == 6;
    m_TopToBottom.SetCheck(topToBottom);
    m_BottomToTop.SetCheck(!topToBottom);
    m_HorizontalFirst.SetCheck(base % 2 == 1);
    m_VerticalFirst.SetCheck(base % 2 == 0);
    ShowExamples();
    return TRUE;
}

int CItemIndexDlg::CodeOfControls()
{
    const bool rightToLeft = m_RightToLeft.GetCheck() == BST_CHECKED;
    const bool bottomToTop = m_BottomToTop.GetCheck() == BST_CHECKED;
    const bool verticalFirst = m_VerticalFirst.GetCheck() == BST_CHECKED;
    // Right to left, top to bottom and vertical first give 1 + 4 + 0 + 1 = 6; the ticked box makes
    // it 14.
    const int base = 1 + (rightToLeft ? 4 : 0) + (bottomToTop ? 2 : 0) + (verticalFirst ? 1 : 0);
    // The box is read from its window because a click does not update m_bSeparatePegShelf by
    // itself.
    return base + (IsDlgButtonChecked(kSeparatePegShelf) == BST_CHECKED ? 8 : 0);
}

void CItemIndexDlg::ShowExamples()
{
    m_Row1.SetWindowText(ExampleRow(m_nIndexOrder, 1));
    m_Row2.SetWindowText(ExampleRow(m_nIndexOrder, 2));
}

void CItemIndexDlg::OnOrderClicked(UINT)
{
    // The code changes at each click, not at OK, so after Cancel it may differ from what the
    // caller set.
    m_nIndexOrder = CodeOfControls();
    m_bSeparatePegShelf = m_nIndexOrder > 8;
    ShowExamples();
}
