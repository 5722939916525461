/*
 * Fills a list box from one of two sources and keeps what the user picks. The mode flag, set by
 * the constructor that takes lists, decides where the entries come from and whether OK records an
 * id. In both modes a change of selection by the user copies the entry's text to m_strSelection.
 */
#include "DrillIn.h"

namespace {
const int kDrillInList = 486;
const UINT kSelectPlanogramCaption = 51871;
}  // namespace

BEGIN_MESSAGE_MAP(CDrillIn, CDialog)
    ON_LBN_SELCHANGE(kDrillInList, OnSelchangeList)
    ON_LBN_DBLCLK(kDrillInList, OnDblclkList)
    ON_LBN_SETFOCUS(kDrillInList, OnListNotification)
    ON_LBN_SELCANCEL(kDrillInList, OnListNotification)
    ON_LBN_KILLFOCUS(kDrillInList, OnListNotification)
    ON_CONTROL(LBN_ERRSPACE, kDrillInList, OnListNotification)
END_MESSAGE_MAP()

CDrillIn::CDrillIn(CWnd* pParent) : CDialog(IDD, pParent) {}

CDrillIn::CDrillIn(const CList<CString, const CString&>& names, const CList<long, long>& ids, CWnd* pParent)
    : CDialog(IDD, pParent), m_bListMode(1)
{
    // CList cannot be copied as a whole, so the elements are added one by one.
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        CString name = names.GetNext(pos);
        m_Names.AddTail(name);
    }
    for (POSITION pos = ids.GetHeadPosition(); pos;)
        m_Ids.AddTail(ids.GetNext(pos));
}

void CDrillIn::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDrillInList, m_ctlList);
}

BOOL CDrillIn::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_bListMode) {
        // The count is one more than the names: with m_nCount 4, entries 0 to 2 are added. The
        // second test keeps the index inside the table.
        for (int i = 0; i < m_nCount - 1 && i < kMaxNames; ++i)
            m_ctlList.AddString(m_strNames[i]);
        return TRUE;
    }
    // The caption's buffer holds 20 characters.
    CString caption;
    caption.LoadString(kSelectPlanogramCaption);
    SetWindowText(caption.Left(19));
    POSITION idPos = m_Ids.GetHeadPosition();
    for (POSITION pos = m_Names.GetHeadPosition(); pos;) {
        const int index = m_ctlList.AddString(m_Names.GetNext(pos));
        // Ids pair with names by position; names beyond the last id get 0.
        const long id = idPos ? m_Ids.GetNext(idPos) : 0;
        // The id goes to the index AddString returned, which in a sorted list differs from the
        // adding order. A negative index means the entry was not added.
        if (index >= 0)
            m_ctlList.SetItemData(index, static_cast<DWORD_PTR>(id));
    }
    // Preselecting the first entry lets OK work without a click. SetCurSel sends no LBN_SELCHANGE,
    // so m_strSelection stays empty until the user selects something.
    m_ctlList.SetCurSel(0);
    return TRUE;
}

void CDrillIn::OnOK()
{
    if (m_bListMode) {
        const int index = m_ctlList.GetCurSel();
        // In an empty list nothing is selected and the result remains 0.
        if (index != LB_ERR)
            m_lSelection = static_cast<long>(m_ctlList.GetItemData(index));
    }
    CDialog::OnOK();
}

void CDrillIn::OnSelchangeList()
{
    const int index = m_ctlList.GetCurSel();
    if (index != LB_ERR)
        m_ctlList.GetText(index, m_strSelection);
}

void CDrillIn::OnDblclkList()
{
    // The text is taken first, while the dialog is still open.
    OnSelchangeList();
    OnOK();
}
