#include "managers/GridFormView.h"

#include "dbviews/DatabaseDoc.h"

#include <algorithm>

namespace {
const int kMargin = 15;
const int kGap = 10;
}  // namespace

IMPLEMENT_DYNCREATE(CGridFormView, CFormView)

BEGIN_MESSAGE_MAP(CGridFormView, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CGridFormView::CGridFormView() : CFormView(static_cast<UINT>(IDD)) {}

CGridFormView::CGridFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

CGridFormView::~CGridFormView() { delete m_pGrid; }

BOOL CGridFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    CGXGridWnd::RegisterClass();
    return CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CGridFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (!m_pGrid) {
        m_pGrid = new CMyGridCtrl(this);
        if (m_pGrid->SubclassDlgItem(kGridId, this)) {
            m_pGrid->Initialize();
            m_pGrid->SetFocus();
        }
    }
    m_pDoc = dynamic_cast<CDatabaseDoc*>(GetDocument());
    if (!m_pDoc)
        AfxMessageBox("No Document", MB_OK);
    m_bFieldsAcross = TRUE;
    m_bGridLines = TRUE;
    m_bShowTotals = FALSE;
    m_nSavedLeftCol = 0;
    UpdateData(FALSE);
    m_bInitialized = TRUE;
    RepositionControls();
}

CWnd* CGridFormView::GetCommandButton(int n) const
{
    if (n < 0 || n >= kMaxButtons || !m_hWnd)
        return nullptr;
    return GetDlgItem(kFirstButton + n);
}

BOOL CGridFormView::SetCommandButtons(const UINT* pStringIds, int count)
{
    CStringArray captions;
    for (int i = 0; i < count; ++i) {
        CString caption;
        if (!caption.LoadString(pStringIds[i]))
            return FALSE;
        captions.Add(caption);
    }
    return SetCommandButtonTexts(captions);
}

BOOL CGridFormView::SetCommandButtonTexts(const CStringArray& captions)
{
    if (captions.GetSize() > kMaxButtons) {
        m_nButtons = 0;
        return FALSE;
    }
    const int count = static_cast<int>(captions.GetSize());
    for (int i = 0; i < kMaxButtons; ++i) {
        CWnd* pButton = GetCommandButton(i);
        if (!pButton)
            continue;
        if (i < count)
            pButton->SetWindowText(captions[i]);
        pButton->ShowWindow(i < count ? SW_SHOW : SW_HIDE);
    }
    m_nButtons = count;
    RepositionControls();
    return TRUE;
}

void CGridFormView::SetMinButtonsPerRow(int n)
{
    if (n < 1 || n > kMaxButtons)
        return;
    m_nMinButtonsPerRow = n;
    RepositionControls();
}

void CGridFormView::RepositionControls()
{
    if (!m_bInitialized || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // One button's size serves all, taken once.
    static CSize s_button;
    if (m_nButtons > 0 && s_button.cx == 0)
        if (CWnd* pFirst = GetCommandButton(0)) {
            CRect rect;
            pFirst->GetWindowRect(&rect);
            s_button = rect.Size();
        }
    const int buttonWidth = static_cast<int>(s_button.cx);
    const int buttonHeight = static_cast<int>(s_button.cy);
    const int width = client.Width();
    const int height = client.Height();
    if (m_nButtons > 0 && width < (buttonWidth + kGap) * m_nMinButtonsPerRow + kMargin)
        return;
    ShowWindow(SW_HIDE);
    SetScrollSizes(MM_TEXT, client.Size(), client.Size(), CSize(std::max(1, width / 50), std::max(1, height / 50)));
    int top = 0;
    if (m_nButtons > 0) {
        const int perRowAtMost = std::max(1, (width - kMargin) / (buttonWidth + kGap));
        const int rows = (m_nButtons + perRowAtMost - 1) / perRowAtMost;
        const int base = m_nButtons / rows;
        const int longer = m_nButtons % rows;  // the first rows take one more
        int button = 0;
        for (int row = 0; row < rows; ++row) {
            const int inRow = base + (row < longer ? 1 : 0);
            const int y = kMargin + row * (buttonHeight + kGap);
            for (int i = 0; i < inRow; ++i, ++button)
                if (CWnd* pButton = GetCommandButton(button))
                    pButton->MoveWindow(kMargin + i * (buttonWidth + kGap), y, buttonWidth, buttonHeight);
            top = y + buttonHeight;
        }
    }
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->MoveWindow(kMargin, top + kMargin, std::max(0, width - 2 * kMargin),
                            std::max(0, height - kMargin - (top + kMargin)));
    ShowWindow(SW_SHOW);
}

void CGridFormView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    RepositionControls();
}
