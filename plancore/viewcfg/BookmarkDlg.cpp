/*
 * Runs a modal picker built around one combo box whose item data carries the bookmark ids.
 * FillList rebuilds the box from CBookmark::GetAllBookmarks for the ticked owner boxes and decides
 * which line is shown first; the owner buttons and a completed delete run it again. Choosing a
 * bookmark stores its id and name in the members the caller reads afterwards, and OnOK stores them
 * from the current line once more. The optional prompt line sits at index 0 with the id -1, the
 * value OnOK, OnDelete and EnableDeleteForLine test for.
 */
#include "viewcfg/BookmarkDlg.h"

#include "PlancoreModule.h"
#include "viewcfg/OwnerScope.h"

#include "shell/DbWinApp.h"

#include "CfgSet.h"
#include "OwnerRights.h"
#include "LorvantiDb.h"

#include "afxdb.h"

namespace {

constexpr int kPickerTemplates = 517;
constexpr int kPickerByUser = 489;
constexpr int kPickerByGroup = 490;
constexpr int kPickerGlobal = 491;
constexpr int kPickerDelete = 530;

constexpr UINT kManageTitle = 51702;
constexpr UINT kSelectPrompt = 10034;
constexpr UINT kPleaseSelect = 10035;
constexpr UINT kUsedByPackages = 51705;
constexpr UINT kUsedByReports = 55094;

}  // namespace

IMPLEMENT_DYNAMIC(CBookmarkDlg, CDialog)

BEGIN_MESSAGE_MAP(CBookmarkDlg, CDialog)
    ON_BN_CLICKED(kPickerByUser, OnRetrieveBy)
    ON_BN_CLICKED(kPickerByGroup, OnRetrieveBy)
    ON_BN_CLICKED(kPickerGlobal, OnRetrieveBy)
    ON_BN_CLICKED(kPickerDelete, OnDelete)
    ON_CBN_SELCHANGE(kPickerTemplates, OnSelchangeTemplates)
END_MESSAGE_MAP()

CBookmarkDlg::CBookmarkDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBookmarkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPickerTemplates, m_ctlTemplates);
}

BOOL CBookmarkDlg::OnInitDialog()
{
    // Comes first because the data exchange inside it attaches m_ctlTemplates, which FillList
    // needs.
    CDialog::OnInitDialog();
    // The three ticks agree with the scope 7 passed to FillList below; change one and the other
    // has to follow.
    for (int id : {kPickerByUser, kPickerByGroup, kPickerGlobal})
        CheckDlgButton(id, BST_CHECKED);
    SetWindowText(m_strTitle.IsEmpty() ? ResourceText(kManageTitle) : m_strTitle);
    if (!m_strOKCaption.IsEmpty())
        GetDlgItem(IDOK)->SetWindowText(m_strOKCaption);
    if (!m_strCancelCaption.IsEmpty())
        GetDlgItem(IDCANCEL)->SetWindowText(m_strCancelCaption);
    GetDlgItem(kPickerDelete)->ShowWindow(m_nUseDelete);
    FillList(7);
    return TRUE;
}

void CBookmarkDlg::OnOK()
{
    const int line = m_ctlTemplates.GetCurSel();
    // Covers an empty list (no current line) as well as the prompt line, so the dialog does not
    // close with OK on something that is no bookmark.
    if (line == CB_ERR || static_cast<long>(m_ctlTemplates.GetItemData(line)) == -1) {
        AfxMessageBox(ResourceText(kPleaseSelect), MB_OK);
        return;
    }
    m_lSelectedTemplateID = static_cast<long>(m_ctlTemplates.GetItemData(line));
    m_ctlTemplates.GetLBText(line, m_strSelectedTemplateName);
    CDialog::OnOK();
}

void CBookmarkDlg::OnRetrieveBy() { FillList(ScopeOfBoxes()); }

void CBookmarkDlg::OnDelete()
{
    const int line = m_ctlTemplates.GetCurSel();
    if (line == CB_ERR)
        return;
    m_lSelectedTemplateID = static_cast<long>(m_ctlTemplates.GetItemData(line));
    if (AfxMessageBox("Do you want to delete the package template?", MB_YESNO) != IDYES)
        return;
    // The prompt line stands for no bookmark: nothing to delete.
    if (m_lSelectedTemplateID == -1)
        return;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;
    CString sql;
    sql.Format("select distinct tsyapp.printsets.name, tsyapp.printviews.bookmark_id from "
               "tsyapp.printsets,tsyapp.printviews,tsyapp.bookmark where tsyapp.bookmark.bookmark_id = "
               "tsyapp.printviews.bookmark_id and tsyapp.printsets.printsets_id = tsyapp.printviews.printsets_id "
               "and tsyapp.bookmark.bookmark_id = %ld",
               m_lSelectedTemplateID);
    if (CCfgSet::CheckDatabaseDependencies(pDb, sql, kUsedByPackages))
        return;
    // A report page is itself a bookmark row: the join on report_id fetches the page's name, while
    // the pane's bookmark_id is the one about to be deleted.
    sql.Format("SELECT DISTINCT bm.mark_name FROM tsyapp.bookmark bm, tsyapp.printpanes pp WHERE pp.report_id = "
               "bm.bookmark_id and pp.bookmark_id = %ld",
               m_lSelectedTemplateID);
    if (CCfgSet::CheckDatabaseDependencies(pDb, sql, kUsedByReports))
        return;
    // A group or global bookmark needs the right the configuration sets need; the delete
    // names the owner it was checked for.
    CRecordset owner(pDb);
    sql.Format("select tsy_user_id, tsy_group_id from tsyapp.bookmark where bookmark_id = %ld", m_lSelectedTemplateID);
    owner.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    const bool found = !owner.IsEOF();
    CString userId, groupId;
    if (found) {
        // The cast picks the overload that takes a column index; a plain 0 could equally be a null
        // column name and would not compile.
        owner.GetFieldValue(static_cast<short>(0), userId);
        owner.GetFieldValue(static_cast<short>(1), groupId);
    }
    owner.Close();
    if (!found)
        return;
    const int scope = UserGroupOwnerScope(userId, groupId);
    if (!MayChangeOwnerScope(scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    sql.Format("delete from tsyapp.bookmark where bookmark_id = %ld and ", m_lSelectedTemplateID);
    // The scope checked above goes into the where clause, so a row that changed its owner since it
    // was read matches nothing and stays.
    pDb->ExecuteSQL(sql + UserGroupOwnerCondition(scope));
    FillList(ScopeOfBoxes());
}

// Drops the prompt line as soon as a real bookmark is chosen, so the user cannot go back to it.
// Choosing the prompt line itself leaves the stored id and name alone.
void CBookmarkDlg::OnSelchangeTemplates()
{
    const int line = m_ctlTemplates.GetCurSel();
    if (line == CB_ERR)
        return;
    const BOOL prompt = HasPromptLine();
    if (line != 0 || !prompt) {
        m_lSelectedTemplateID = static_cast<long>(m_ctlTemplates.GetItemData(line));
        m_ctlTemplates.GetLBText(line, m_strSelectedTemplateName);
    }
    if (prompt && line > 0) {
        m_ctlTemplates.DeleteString(0);
        m_ctlTemplates.SetCurSel(line - 1);
    }
    EnableDeleteForLine();
}

int CBookmarkDlg::ScopeOfBoxes()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kPickerByUser) == BST_CHECKED, IsDlgButtonChecked(kPickerByGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kPickerGlobal) == BST_CHECKED);
}

void CBookmarkDlg::FillList(int scope)
{
    m_ctlTemplates.ResetContent();
    CObList bookmarks;
    CBookmark lister(nullptr, 0);
    // Without a wanted type the condition is turned round: everything that is not a report page.
    // m_bIncludeType counts only when a type is set.
    if (m_TemplateType == TSVFVIEW_NONE)
        lister.GetAllBookmarks(bookmarks, scope, TSVFVIEW_REPORT_PAGE, FALSE);
    else
        lister.GetAllBookmarks(bookmarks, scope, m_TemplateType, m_bIncludeType);
    while (!bookmarks.IsEmpty()) {
        // The listing hands over ownership of its entries, so each is deleted once its name and id
        // are in the combo box.
        auto* pEntry = static_cast<CSavedBookmarks*>(bookmarks.RemoveHead());
        // The id goes to the index AddString returns, because a sorted box may place the name
        // somewhere other than at the end.
        const int line = m_ctlTemplates.AddString(pEntry->GetName());
        m_ctlTemplates.SetItemData(line, static_cast<DWORD_PTR>(pEntry->GetId()));
        delete pEntry;
    }
    if (m_ctlTemplates.GetCount() == 0) {
        m_ctlTemplates.EnableWindow(FALSE);
        EnableDeleteForLine();
        return;
    }
    m_ctlTemplates.EnableWindow(TRUE);
    // The whole list is searched for the selected name before the initial name gets its turn. A
    // match returns at once, so the prompt line is added only when neither name is listed.
    for (const CString* pName : {&m_strSelectedTemplateName, &m_strInitialTemplateName}) {
        for (int line = 0; line < m_ctlTemplates.GetCount(); ++line) {
            CString text;
            m_ctlTemplates.GetLBText(line, text);
            if (!pName->IsEmpty() && text == *pName) {
                m_ctlTemplates.SetCurSel(line);
                EnableDeleteForLine();
                return;
            }
        }
    }
    if (m_bUsePrompt) {
        m_ctlTemplates.InsertString(0, ResourceText(kSelectPrompt));
        m_ctlTemplates.SetItemData(0, static_cast<DWORD_PTR>(-1));
    }
    // Setting the selection from code sends no change notification, so OnSelchangeTemplates does
    // not run and the Delete button has to be updated here.
    m_ctlTemplates.SetCurSel(0);
    EnableDeleteForLine();
}

void CBookmarkDlg::EnableDeleteForLine()
{
    CWnd* pDelete = GetDlgItem(kPickerDelete);
    const int line = m_ctlTemplates.GetCurSel();
    if (!pDelete || line == CB_ERR) {
        if (pDelete)
            pDelete->EnableWindow(FALSE);
        return;
    }
    const long id = static_cast<long>(m_ctlTemplates.GetItemData(line));
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    BOOL allowed = TRUE;  // the prompt line: Delete asks and deletes nothing
    if (id != -1 && pDb) {
        CString sql;
        sql.Format("select tsy_user_id, tsy_group_id from tsyapp.bookmark where bookmark_id = %ld", id);
        // A database error is dropped and leaves allowed at TRUE, as does a row that no longer
        // exists.
        try {
            CRecordset owner(pDb);
            owner.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            if (!owner.IsEOF()) {
                CString userId, groupId;
                owner.GetFieldValue(static_cast<short>(0), userId);
                owner.GetFieldValue(static_cast<short>(1), groupId);
                allowed = MayChangeOwnerScope(UserGroupOwnerScope(userId, groupId));
            }
            owner.Close();
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    // Greyed only as a hint: Delete asks the right again before it deletes.
    pDelete->EnableWindow(allowed);
}

// Recognises the prompt line by its text, so the same resource string must be used here and in
// FillList.
BOOL CBookmarkDlg::HasPromptLine()
{
    if (m_ctlTemplates.GetCount() == 0)
        return FALSE;
    CString first;
    m_ctlTemplates.GetLBText(0, first);
    return first == ResourceText(kSelectPrompt);
}
