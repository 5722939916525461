#include "reportpages/MultiPaneManager.h"

#include "reportpages/EditFieldsTextDlg.h"
#include "reportpages/MultiPaneLayout.h"

#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"
#include "viewcfg/Bookmark.h"
#include "viewcfg/BookmarkDlg.h"

#include "PlancoreModule.h"

#include "CfgSet.h"
#include "CfgSetSaveAsDlg.h"
#include "LorvantiDb.h"
#include "OwnerRights.h"
#include "TsyLogon.h"

#include "afxdlgs.h"
#include "db/FieldExchange.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum : UINT {
    kDeleteButton = 55040,
    kSaveButton = 55047,
    kReportNameCombo = 55048,
    kPortraitRadio = 55050,
    kLandscapeRadio = 55051,
    kPaneBordersCheck = 55053,
    kIncludeSegmentsCheck = 55056,
    kPageSetupArea = 55058,
    kSplitHorizontally = 55060,
    kSplitVertically = 55061,
    kSelectContentButton = 55062,
    kMergeButton = 55063,
    kContentTypeLabel = 55064,
    kClearContentButton = 55065,
    kContentTypeCombo = 55067,
    kHelpButton = 55068,
};

enum : UINT {
    kAskTypeChange = 55076,
    kNewReportName = 55077,
    kImageFileTitle = 55078,
    kTooShortToSplit = 55079,
    kTooNarrowToSplit = 55080,
    kSaveAsTitle = 55083,
    kAskSaveChanges = 55088,
    kAskReplace = 55089,
    kAskDelete = 55090,
    kPanePickerTitle = 55091,
    kPickerOK = 55092,
    kPickerCancel = 55093,
    kPageInUse = 55095,
};

// A pane below this share of the page is not split.
const double kSmallestSplit = 0.02;

const char kImageFilter[] = "All image files (*.bmp, *.jpg, *.jpeg, *.png)|*.bmp;*.jpg;*.jpeg;*.png|"
                            "Bitmap file (*.bmp)|*.bmp|"
                            "Joint Photographic Experts Group file (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
                            "Portable Network Graphics file (*.png)|*.png||";

}  // namespace

BEGIN_MESSAGE_MAP(CMultiPaneManager, CDialog)
    ON_BN_CLICKED(kPortraitRadio, OnPageOrientation)
    ON_BN_CLICKED(kLandscapeRadio, OnPageOrientation)
    ON_BN_CLICKED(kPaneBordersCheck, OnCheckPaneBorders)
    ON_BN_CLICKED(kIncludeSegmentsCheck, OnCheckIncludeSegments)
    ON_BN_CLICKED(kClearContentButton, OnClearPane)
    ON_BN_CLICKED(kSelectContentButton, OnSelectContents)
    ON_BN_CLICKED(kSplitHorizontally, OnSplitPaneHorizontally)
    ON_BN_CLICKED(kSplitVertically, OnSplitPaneVertically)
    ON_BN_CLICKED(kMergeButton, OnMergePanes)
    ON_BN_CLICKED(kSaveButton, OnSave)
    ON_BN_CLICKED(kDeleteButton, OnDelete)
    ON_CBN_SELCHANGE(kContentTypeCombo, OnSelchangeContentType)
    ON_CBN_SELCHANGE(kReportNameCombo, OnSelchangeReportName)
    ON_BN_CLICKED(kHelpButton, OnHelp)
END_MESSAGE_MAP()

CMultiPaneManager::CMultiPaneManager(CWnd* pParent)
    : CDialog(IDD, pParent), m_lOwnerUserId(AFX_RFX_LONG_PSEUDO_NULL), m_lOwnerGroupId(AFX_RFX_LONG_PSEUDO_NULL),
      m_pLayout(new CMultiPaneLayout)
{
    m_pLayout->SetPanes(DefaultPanes());
}

CMultiPaneManager::~CMultiPaneManager()
{
    // A control whose window was made deletes itself with it.
    if (!m_bLayoutWindowMade)
        delete m_pLayout;
}

std::vector<CPaneDef> CMultiPaneManager::DefaultPanes()
{
    std::vector<CPaneDef> panes(4);
    panes[0].SetRect(0, 0, 1, 0.1);
    panes[1].SetRect(0, 0.9, 1, 1);
    panes[2].SetRect(0, 0.1, 0.5, 0.9);
    panes[3].SetRect(0.5, 0.1, 1, 0.9);
    return panes;
}

std::vector<CPaneDef>& CMultiPaneManager::Panes() { return m_pLayout->GetPanes(); }

void CMultiPaneManager::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kReportNameCombo, m_cbReportName);
    DDX_Control(pDX, kContentTypeCombo, m_cbContentType);
}

BOOL CMultiPaneManager::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bLayoutWindowMade = m_pLayout->TakeOver(this, kPageSetupArea);
    PopulateReportNameCombo(m_strReportName);
    const long id = SelectReportName(m_strReportName);
    if (m_strReportName.IsEmpty()) {
        InitializeNewReport();
    } else if (OpenMultipaneReport(id)) {
        DrawPaneLayoutView();
        ShowPageSettings();
        m_bDirty = 0;
    } else {
        m_strReportName.Empty();
        SelectReportName(m_strReportName);
        InitializeNewReport();
    }
    UpdateUIForPaneSelection();
    CenterDialog(this);
    return TRUE;
}

void CMultiPaneManager::DrawPaneLayoutView()
{
    if (!m_pLayout->GetSafeHwnd())
        return;
    m_pLayout->Invalidate();
    m_pLayout->UpdateWindow();
}

void CMultiPaneManager::ShowPageSettings()
{
    CheckDlgButton(kLandscapeRadio, m_nPageOrientation != 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPortraitRadio, m_nPageOrientation == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPaneBordersCheck, m_bShowPaneBorders ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIncludeSegmentsCheck, m_PrintOption == PRINT_BOTH ? BST_CHECKED : BST_UNCHECKED);
}

void CMultiPaneManager::InitializeNewReport()
{
    m_nPageOrientation = 2;
    m_bShowPaneBorders = 0;
    m_PrintOption = PRINT_SECTION;
    ShowPageSettings();
    m_lOwnerUserId = AFX_RFX_LONG_PSEUDO_NULL;
    m_lOwnerGroupId = AFX_RFX_LONG_PSEUDO_NULL;
    m_pLayout->SetPanes(DefaultPanes());
    PopulateContentTypeCombo(CONTENT_NONE);
    UpdateUIForPaneSelection();
    m_bDirty = 0;
}

void CMultiPaneManager::PopulateReportNameCombo(const CString& name)
{
    m_cbReportName.ResetContent();
    const int entry = m_cbReportName.AddString(ResourceText(kNewReportName));
    m_cbReportName.SetItemData(entry, static_cast<DWORD_PTR>(-1));
    CObList found;
    CBookmark(nullptr, 0).GetAllBookmarks(found, 7, TSVFVIEW_REPORT_PAGE, TRUE);
    while (!found.IsEmpty()) {
        auto* pSaved = static_cast<CSavedBookmarks*>(found.RemoveHead());
        const int at = m_cbReportName.AddString(pSaved->GetName());
        m_cbReportName.SetItemData(at, static_cast<DWORD_PTR>(pSaved->GetId()));
        delete pSaved;
    }
    SelectReportName(name);
}

long CMultiPaneManager::SelectReportName(const CString& name)
{
    const CString wanted = name.IsEmpty() ? ResourceText(kNewReportName) : name;
    for (int i = 0; i < m_cbReportName.GetCount(); ++i) {
        CString text;
        m_cbReportName.GetLBText(i, text);
        if (text == wanted) {
            m_cbReportName.SetCurSel(i);
            UpdateDeleteReportAccess();
            return static_cast<long>(m_cbReportName.GetItemData(i));
        }
    }
    return -1;
}

CString CMultiPaneManager::GetReportNameFromCombo()
{
    CString text;
    const int entry = m_cbReportName.GetCurSel();
    if (entry != CB_ERR)
        m_cbReportName.GetLBText(entry, text);
    return text;
}

void CMultiPaneManager::PopulateContentTypeCombo(ContentType type)
{
    m_cbContentType.ResetContent();
    const int first = type == CONTENT_NONE ? CONTENT_NONE : CONTENT_FIELDS_TEXT;
    for (int t = first; t <= CONTENT_LAYOUT_WINDOW; ++t) {
        const int entry = m_cbContentType.AddString(GetPaneTypeName(static_cast<ContentType>(t)));
        m_cbContentType.SetItemData(entry, static_cast<DWORD_PTR>(t));
    }
    SelectContentType(type);
}

void CMultiPaneManager::SelectContentType(ContentType type)
{
    for (int i = 0; i < m_cbContentType.GetCount(); ++i)
        if (static_cast<int>(m_cbContentType.GetItemData(i)) == type) {
            m_cbContentType.SetCurSel(i);
            return;
        }
}

bool CMultiPaneManager::GetSingleSelectedPane(CPaneDef*& pPane, int& nIndex)
{
    const std::vector<int> selected = m_pLayout->GetSelectedPanes();
    if (selected.size() != 1)
        return false;
    nIndex = selected.front();
    pPane = &Panes()[nIndex];
    return true;
}

MBoundingRect CMultiPaneManager::GetBoundingSelectionRect()
{
    MBoundingRect bounds;
    bool first = true;
    for (const CPaneDef& pane : Panes()) {
        if (!pane.GetSelected())
            continue;
        if (first) {
            bounds = pane.m_rect;
            first = false;
            continue;
        }
        bounds.MinX() = std::min(bounds.MinX(), pane.Left());
        bounds.MinY() = std::min(bounds.MinY(), pane.Top());
        bounds.MaxX() = std::max(bounds.MaxX(), pane.Right());
        bounds.MaxY() = std::max(bounds.MaxY(), pane.Bottom());
    }
    return bounds;
}

void CMultiPaneManager::UpdateUIForPaneSelection()
{
    if (!GetSafeHwnd())
        return;
    CPaneDef* pPane = nullptr;
    int index = -1;
    const bool single = GetSingleSelectedPane(pPane, index);
    if (single)
        PopulateContentTypeCombo(pPane->m_nContentType);
    for (UINT id : {kContentTypeCombo, kContentTypeLabel, kSplitHorizontally, kSplitVertically})
        GetDlgItem(id)->EnableWindow(single);
    UpdateSelectContentAccess();
    UpdateClearPaneAccess();
    UpdateMergePanesAccess();
    UpdateDeleteReportAccess();
}

void CMultiPaneManager::UpdateSelectContentAccess()
{
    CPaneDef* pPane = nullptr;
    int index = -1;
    const bool enable = GetSingleSelectedPane(pPane, index) && pPane->m_nContentType != CONTENT_NONE;
    GetDlgItem(kSelectContentButton)->EnableWindow(enable);
}

void CMultiPaneManager::UpdateClearPaneAccess()
{
    const std::vector<CPaneDef>& panes = Panes();
    const bool enable = std::any_of(panes.begin(), panes.end(), [](const CPaneDef& pane) {
        return pane.GetSelected() && pane.m_nContentType != CONTENT_NONE;
    });
    GetDlgItem(kClearContentButton)->EnableWindow(enable);
}

void CMultiPaneManager::UpdateMergePanesAccess()
{
    bool enable = m_pLayout->GetSelectedCount() >= 2;
    if (enable) {
        const MBoundingRect bounds = GetBoundingSelectionRect();
        for (const CPaneDef& pane : Panes()) {
            // Sharing an edge is no overlap.
            const bool overlaps = pane.Left() < bounds.MaxX() && pane.Right() > bounds.MinX() &&
                                  pane.Top() < bounds.MaxY() && pane.Bottom() > bounds.MinY();
            if (!pane.GetSelected() && overlaps)
                enable = false;
        }
    }
    GetDlgItem(kMergeButton)->EnableWindow(enable);
}

void CMultiPaneManager::UpdateDeleteReportAccess()
{
    const int entry = m_cbReportName.GetCurSel();
    if (entry == CB_ERR)
        return;
    GetDlgItem(kDeleteButton)->EnableWindow(static_cast<long>(m_cbReportName.GetItemData(entry)) != -1);
}

void CMultiPaneManager::OnPageOrientation()
{
    const int orientation = IsDlgButtonChecked(kLandscapeRadio) ? 2 : 1;
    if (orientation == m_nPageOrientation)
        return;
    m_nPageOrientation = orientation;
    DrawPaneLayoutView();
    SetDirty(1);
}

void CMultiPaneManager::OnCheckPaneBorders()
{
    m_bShowPaneBorders = IsDlgButtonChecked(kPaneBordersCheck) ? 1 : 0;
    DrawPaneLayoutView();
    SetDirty(1);
}

void CMultiPaneManager::OnCheckIncludeSegments()
{
    m_PrintOption = IsDlgButtonChecked(kIncludeSegmentsCheck) ? PRINT_BOTH : PRINT_SECTION;
    SetDirty(1);
}

void CMultiPaneManager::ChangePaneType(CPaneDef& pane, ContentType type)
{
    pane.m_nContentType = type;
    UpdateSelectContentAccess();
    UpdateClearPaneAccess();
    SetDirty(1);
}

void CMultiPaneManager::ClearPaneContents(CPaneDef& pane)
{
    if (!pane.m_bHasContent)
        return;
    pane.m_bHasContent = 0;
    switch (pane.m_nContentType) {
    case CONTENT_FIELDS_TEXT:
        pane.m_strText.Empty();
        pane.ResetEncodedFields();
        break;
    case CONTENT_IMAGE: pane.m_strImagePath.Empty(); break;
    case CONTENT_LAYOUT_EDITOR:
    case CONTENT_LAYOUT_WINDOW:
        pane.m_strBookmarkName.Empty();
        pane.m_strBookmarkId.Empty();
        pane.m_strTextRecordId.Empty();
        break;
    default: break;
    }
    SetDirty(1);
}

void CMultiPaneManager::OnClearPane()
{
    const std::vector<int> selected = m_pLayout->GetSelectedPanes();
    for (int index : selected) {
        CPaneDef& pane = Panes()[index];
        ClearPaneContents(pane);
        if (pane.m_nContentType != CONTENT_NONE)
            SetDirty(1);
        pane.m_nContentType = CONTENT_NONE;
    }
    if (selected.size() == 1)
        PopulateContentTypeCombo(CONTENT_NONE);
    UpdateClearPaneAccess();
    UpdateSelectContentAccess();
    DrawPaneLayoutView();
}

void CMultiPaneManager::OnSelchangeContentType()
{
    const int entry = m_cbContentType.GetCurSel();
    const std::vector<int> selected = m_pLayout->GetSelectedPanes();
    if (entry == CB_ERR || selected.empty())
        return;
    CPaneDef& pane = Panes()[selected.front()];
    const auto type = static_cast<ContentType>(static_cast<int>(m_cbContentType.GetItemData(entry)));
    if (type == pane.m_nContentType)
        return;
    if (pane.m_bHasContent) {
        if (AfxMessageBox(kAskTypeChange, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            SelectContentType(pane.m_nContentType);
            return;
        }
        for (int index : selected)
            ClearPaneContents(Panes()[index]);
    }
    ChangePaneType(pane, type);
    PopulateContentTypeCombo(type);
    DrawPaneLayoutView();
}

bool CMultiPaneManager::SelectImageFile(CString& path)
{
    CFileDialog dialog(TRUE, nullptr, path, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kImageFilter, this);
    const CString title = ResourceText(kImageFileTitle);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

bool CMultiPaneManager::SelectLayoutContents(CPaneDef& pane)
{
    CBookmarkDlg picker(this);
    picker.SetDialogTitle(ResourceText(kPanePickerTitle));
    picker.SetOKCaption(ResourceText(kPickerOK));
    picker.SetCancelCaption(ResourceText(kPickerCancel));
    picker.SetUseDelete(SW_HIDE);
    picker.SetInitialTemplateName(pane.m_strBookmarkName);
    picker.SetUsePrompt(TRUE);
    picker.SetTemplateType(pane.m_nContentType == CONTENT_LAYOUT_EDITOR ? TSVFVIEW_LAYOUT_GRID : TSVFVIEW_LAYOUT);
    picker.SetIncludeType(1);
    if (picker.DoModal() != IDOK)
        return false;
    pane.m_strBookmarkName = picker.GetSelectedTemplateName();
    pane.m_strBookmarkId.Format("%ld", picker.GetSelectedTemplateID());
    return true;
}

void CMultiPaneManager::OnSelectContents()
{
    const std::vector<int> selected = m_pLayout->GetSelectedPanes();
    if (selected.empty())
        return;
    CPaneDef& pane = Panes()[selected.front()];
    bool chosen = false;
    switch (pane.m_nContentType) {
    case CONTENT_FIELDS_TEXT: {
        CEditFieldsTextDlg dialog(&pane, this);
        chosen = dialog.DoModal() == IDOK;
        break;
    }
    case CONTENT_IMAGE: chosen = SelectImageFile(pane.m_strImagePath); break;
    case CONTENT_LAYOUT_EDITOR:
    case CONTENT_LAYOUT_WINDOW: chosen = SelectLayoutContents(pane); break;
    default: break;
    }
    if (chosen) {
        pane.m_bHasContent = 1;
        SetDirty(1);
        UpdateClearPaneAccess();
    }
    DrawPaneLayoutView();
}

void CMultiPaneManager::SplitPane(bool bHorizontally)
{
    CPaneDef* pPane = nullptr;
    int index = -1;
    if (!GetSingleSelectedPane(pPane, index))
        return;
    if ((bHorizontally ? pPane->Height() : pPane->Width()) < kSmallestSplit) {
        AfxMessageBox(bHorizontally ? kTooShortToSplit : kTooNarrowToSplit, MB_OK);
        DrawPaneLayoutView();
        return;
    }
    CPaneDef half;
    if (bHorizontally) {
        const double middle = (pPane->Top() + pPane->Bottom()) / 2;
        half.SetRect(pPane->Left(), middle, pPane->Right(), pPane->Bottom());
        pPane->SetRect(pPane->Left(), pPane->Top(), pPane->Right(), middle);
    } else {
        const double middle = (pPane->Left() + pPane->Right()) / 2;
        half.SetRect(middle, pPane->Top(), pPane->Right(), pPane->Bottom());
        pPane->SetRect(pPane->Left(), pPane->Top(), middle, pPane->Bottom());
    }
    pPane->SetSelected(0);
    Panes().push_back(half);
    DrawPaneLayoutView();
    UpdateUIForPaneSelection();
    SetDirty(1);
}

void CMultiPaneManager::OnSplitPaneHorizontally() { SplitPane(true); }

void CMultiPaneManager::OnSplitPaneVertically() { SplitPane(false); }

void CMultiPaneManager::OnMergePanes()
{
    const MBoundingRect bounds = GetBoundingSelectionRect();
    std::vector<CPaneDef>& panes = Panes();
    // Without a primary pane the first selected one keeps the area, so no gap is left.
    int keeper = -1;
    for (int i = static_cast<int>(panes.size()) - 1; i >= 0; --i)
        if (panes[i].GetSelected() && panes[i].GetPrimary())
            keeper = i;
    if (keeper < 0)
        for (int i = static_cast<int>(panes.size()) - 1; i >= 0; --i)
            if (panes[i].GetSelected())
                keeper = i;
    if (keeper < 0)
        return;
    for (int i = static_cast<int>(panes.size()) - 1; i >= 0; --i) {
        if (i == keeper) {
            panes[i].SetRect(bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY());
            panes[i].SetSelected(0);
        } else if (panes[i].GetSelected()) {
            panes.erase(panes.begin() + i);
        }
    }
    DrawPaneLayoutView();
    UpdateUIForPaneSelection();
    SetDirty(1);
}

void CMultiPaneManager::OnSelchangeReportName()
{
    if (m_cbReportName.GetCurSel() == CB_ERR)
        return;
    UpdateDeleteReportAccess();
    const CString picked = GetReportNameFromCombo();
    if (picked == m_strReportName)
        return;
    if (m_bDirty) {
        const CString shown = m_strReportName.IsEmpty() ? ResourceText(kNewReportName) : m_strReportName;
        const int answer = AfxMessageBox(ResourceText(kAskSaveChanges) + " " + shown + "?", MB_YESNOCANCEL);
        if (answer == IDCANCEL) {
            SelectReportName(m_strReportName);
            DrawPaneLayoutView();
            return;
        }
        if (answer == IDYES) {
            long id = -1;
            CString name;
            SaveToDB(true, id, name);
            if (m_bDirty) {
                SelectReportName(m_strReportName);
                return;
            }
        }
    }
    // A save may have refilled the list: the picked page is found again by its text.
    const long id = SelectReportName(picked);
    if (id == -1) {
        InitializeNewReport();
        DrawPaneLayoutView();
        m_strReportName.Empty();
        return;
    }
    if (OpenMultipaneReport(id)) {
        m_strReportName = picked;
        DrawPaneLayoutView();
        ShowPageSettings();
        m_bDirty = 0;
    } else {
        SelectReportName(m_strReportName);
    }
}

bool CMultiPaneManager::SaveToDB(bool bAskName, long& lId, CString& name)
{
    if (!ValidatePaneContents()) {
        DrawPaneLayoutView();
        return false;
    }
    CStringArray names;
    CollectReportNames(names);
    CString chosen;
    int scope = 0;
    if (bAskName || m_strReportName.IsEmpty()) {
        CStringList taken;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            taken.AddTail(names[i]);
        CCfgSetSaveAsDlg saveAs(m_strReportName, taken, ResourceText(kSaveAsTitle), this);
        if (saveAs.DoModal() != IDOK)
            return false;
        chosen = saveAs.GetName();
        scope = saveAs.GetPrivs();
    } else {
        chosen = m_strReportName;
        scope = ScopeOfOwners();
        if (scope == 0)
            return false;
    }
    if (!m_strReportName.IsEmpty() && chosen == m_strReportName && !m_bDirty)
        return !bAskName;
    // The page replaced is the one of that exact name in the chosen scope: another owner's
    // page of the same name is never touched.
    const long replaceId = FindStoredPage(chosen, scope);
    bool known = false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        known = known || names[i] == chosen;
    if (chosen != m_strReportName && known) {
        CString question;
        question.Format(ResourceText(kAskReplace), chosen.GetString());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) {
            DrawPaneLayoutView();
            return false;
        }
    }
    if (!StoreReportPage(chosen, scope, replaceId))
        return false;
    PopulateReportNameCombo(chosen);
    m_strReportName = chosen;
    m_lOwnerUserId = AFX_RFX_LONG_PSEUDO_NULL;
    m_lOwnerGroupId = AFX_RFX_LONG_PSEUDO_NULL;
    if (scope == 1)
        m_lOwnerUserId = std::atol(CTsyLogon::GetUserId());
    else if (scope == 2)
        m_lOwnerGroupId = std::atol(CTsyLogon::GetGroupId());
    m_bDirty = 0;
    lId = m_lReportID;
    name = chosen;
    return true;
}

void CMultiPaneManager::OnSave()
{
    long id = -1;
    CString name;
    SaveToDB(true, id, name);
}

void CMultiPaneManager::OnOK()
{
    long id = -1;
    CString name;
    if (SaveToDB(false, id, name))
        EndDialog(IDOK);
}

void CMultiPaneManager::OnCancel() { EndDialog(IDCANCEL); }

void CMultiPaneManager::OnDelete()
{
    const int entry = m_cbReportName.GetCurSel();
    if (entry == CB_ERR)
        return;
    const long id = static_cast<long>(m_cbReportName.GetItemData(entry));
    if (id == -1)
        return;
    CString sql;
    sql.Format("SELECT DISTINCT ps.name FROM tsyapp.printsets ps, tsyapp.printviews pv, tsyapp.bookmark bm WHERE "
               "bm.bookmark_id = pv.bookmark_id AND ps.printsets_id = pv.printsets_id AND bm.bookmark_id = %d",
               static_cast<int>(id));
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;
    try {
        if (CCfgSet::CheckDatabaseDependencies(pDb, sql, kPageInUse)) {
            DrawPaneLayoutView();
            return;
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return;
    }
    if (AfxMessageBox(kAskDelete, MB_YESNO) != IDYES) {
        DrawPaneLayoutView();
        return;
    }
    if (!DeleteReportPage(id)) {
        DrawPaneLayoutView();
        return;
    }
    PopulateReportNameCombo("");
    m_strReportName.Empty();
    InitializeNewReport();
    DrawPaneLayoutView();
}

void CMultiPaneManager::OnHelp()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnHelp();
}

BOOL CMultiPaneManager::PreTranslateMessage(MSG* pMsg)
{
    // Escape while an edge is dragged ends the drag, not the dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pLayout->CancelDrag())
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
