/*
 * Extends the framework's print dialog with a choice of how products are drawn, a choice of
 * section, segments or both, and two check boxes. Each choice is held twice: as an option number
 * for the caller and as a radio index for the data exchange. The setters bring the two together
 * and belong before the dialog is shown, since its initialization moves the radio indexes to the
 * buttons. From then on the click handlers set the option numbers.
 */
#include "PrintLayoutDlg.h"

namespace {

const int kPrintBlock = 411;
const int kPrintImage = 412;
const int kPrintFrame = 413;
const int kPrintLineShape = 414;
const int kPrintPattern = 530;
const int kSegmentsSection = 429;
const int kSegmentsSegments = 430;
const int kSegmentsBoth = 431;
const int kFillPage = 481;
const int kSideView = 51717;

}  // namespace

BEGIN_MESSAGE_MAP(CPrintLayoutDlg, CPrintDialog)
    ON_BN_CLICKED(kPrintBlock, OnPrintBlock)
    ON_BN_CLICKED(kPrintFrame, OnPrintFrame)
    ON_BN_CLICKED(kPrintImage, OnPrintImage)
    ON_BN_CLICKED(kPrintLineShape, OnPrintLineShape)
    ON_BN_CLICKED(kPrintPattern, OnPrintPattern)
    ON_BN_CLICKED(kSegmentsSection, OnSegmentsSection)
    ON_BN_CLICKED(kSegmentsSegments, OnSegmentsSegments)
    ON_BN_CLICKED(kSegmentsBoth, OnSegmentsBoth)
END_MESSAGE_MAP()

CPrintLayoutDlg::CPrintLayoutDlg(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd)
{
}

CPrintLayoutDlg::~CPrintLayoutDlg() = default;

void CPrintLayoutDlg::AllowSegments(int bAllow)
{
    m_bAllowSegments = bAllow;
    // Starts with both (2) when segments are allowed and with the section alone (0) when not.
    m_nSegmentsOption = bAllow ? 2 : 0;
    m_nSegmentsRadio = static_cast<int>(m_nSegmentsOption);
}

void CPrintLayoutDlg::SetPrintViewOption(UINT option)
{
    m_nPrintViewOption = option;
    m_nPrintViewRadio = static_cast<int>(option);
}

void CPrintLayoutDlg::SetSegmentsOption(UINT option)
{
    m_nSegmentsOption = option;
    // The group has three buttons, 0 to 2. A higher option, say 5, is kept as the option but
    // leaves the radio index as it was.
    if (option <= 2)
        m_nSegmentsRadio = static_cast<int>(option);
}

void CPrintLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CPrintDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSegmentsSection, m_btnSection);
    DDX_Control(pDX, kSegmentsSegments, m_btnSegments);
    DDX_Control(pDX, kSegmentsBoth, m_btnBoth);
    // DDX_Radio takes the first button of a group and counts on from it, so the order of buttons
    // in the dialog template must match the option numbers.
    DDX_Radio(pDX, kSegmentsSection, m_nSegmentsRadio);
    DDX_Radio(pDX, kPrintBlock, m_nPrintViewRadio);
    DDX_Check(pDX, kFillPage, m_bFillPage);
    DDX_Check(pDX, kSideView, m_bPrintSideView);
}

BOOL CPrintLayoutDlg::OnInitDialog()
{
    // Comes first because it runs the data exchange that attaches the three button members enabled
    // or disabled below.
    CPrintDialog::OnInitDialog();
    const BOOL segments = m_bAllowSegments != 0;
    m_btnSection.EnableWindow(segments);
    m_btnSegments.EnableWindow(segments);
    m_btnBoth.EnableWindow(segments);
    // GetDlgItem gives null when the dialog has no such control, and the step is then left out.
    if (CWnd* pSideView = GetDlgItem(kSideView))
        pSideView->EnableWindow(segments);
    if (CWnd* pFillPage = GetDlgItem(kFillPage))
        pFillPage->ShowWindow(m_bShowFillPage ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CPrintLayoutDlg::OnOK() { CPrintDialog::OnOK(); }

void CPrintLayoutDlg::TakePrintView(UINT option)
{
    // Brings all exchanged members up to date with the controls, check boxes included, not just
    // the option clicked.
    UpdateData(TRUE);
    m_nPrintViewOption = option;
}

void CPrintLayoutDlg::OnPrintBlock() { TakePrintView(0); }

// Frame is 2 and image is 1, whatever the order of these handlers.
void CPrintLayoutDlg::OnPrintFrame() { TakePrintView(2); }

void CPrintLayoutDlg::OnPrintImage() { TakePrintView(1); }

void CPrintLayoutDlg::OnPrintLineShape() { TakePrintView(3); }

void CPrintLayoutDlg::OnPrintPattern() { TakePrintView(4); }

void CPrintLayoutDlg::OnSegmentsSection() { m_nSegmentsOption = 0; }

void CPrintLayoutDlg::OnSegmentsSegments()
{
    m_nSegmentsOption = 1;
    // Opens at each click on this button; its result is not looked at, so the option stays 1
    // however it is closed.
    m_SegmentPrint.DoModal();
}

void CPrintLayoutDlg::OnSegmentsBoth() { m_nSegmentsOption = 2; }
