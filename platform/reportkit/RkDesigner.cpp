/*
 * Edits one report form in a modal dialog, changing m_form in memory until OK writes it out. The
 * constructor copies the file and level from the caller's block, OnInitDialog loads the form and
 * fills the controls, and the button handlers change m_form and then rebuild both lists from it. A
 * selected list row is used directly as an index into m_form.fields or m_form.sorts, so the list
 * boxes must keep insertion order. Sorts are tied to fields by name, and a sort goes when its
 * field does. The block is borrowed and must outlive the dialog.
 */
#include "RkDesigner.h"

#include "resources/ReportKitIds.h"

#include "afxdlgs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The kit's own resources (the designer) join the chain once.
void JoinReportKitResources()
{
    // Set only once the module is found, so a designer made before that tries again the next time.
    static bool joined = false;
    if (joined)
        return;
    if (HINSTANCE module = ::GetModuleHandle("reportkit.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}

CString RkSortText(const StrField& sort)
{
    // Only 2 reads as descending; any other direction a file may hold is shown as ascending.
    return CString(sort.name) + (sort.sortDirection == 2 ? " (descending)" : " (ascending)");
}

}  // namespace

BEGIN_MESSAGE_MAP(CRkDesigner, CDialog)
    ON_BN_CLICKED(IDC_RK_ADDFIELD, OnAddField)
    ON_BN_CLICKED(IDC_RK_REMOVEFIELD, OnRemoveField)
    ON_BN_CLICKED(IDC_RK_SORTUP, OnSortUp)
    ON_BN_CLICKED(IDC_RK_SORTDOWN, OnSortDown)
    ON_BN_CLICKED(IDC_RK_REMOVESORT, OnRemoveSort)
END_MESSAGE_MAP()

CRkDesigner::CRkDesigner(RkDesignBlock* pBlock)
    : CDialog(IDD_RK_DESIGNER, pBlock->parent ? CWnd::FromHandle(pBlock->parent) : nullptr), m_pBlock(pBlock)
{
    JoinReportKitResources();
    // strnlen stops at the array's size, so a path that fills formFile without a terminator is not
    // read past its end.
    m_formFile.assign(pBlock->formFile, strnlen(pBlock->formFile, sizeof pBlock->formFile));
    m_form.level.assign(pBlock->levelName, strnlen(pBlock->levelName, sizeof pBlock->levelName));
}

BOOL CRkDesigner::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctlFields.SubclassDlgItem(IDC_RK_FIELDS, this);
    m_ctlSorts.SubclassDlgItem(IDC_RK_SORTS, this);
    // Loading comes before the controls are filled, because it supplies the title, the row limit
    // and the note.
    if (!m_formFile.empty())
        LoadForm();
    SetDlgItemText(IDC_RK_TITLE, m_form.title.c_str());
    SetDlgItemText(IDC_RK_LEVEL, m_form.level.c_str());
    SetDlgItemInt(IDC_RK_MAXROWS, UINT(m_form.maxRows), FALSE);
    SetDlgItemText(IDC_RK_NOTE, m_strNote);
    for (int id : {IDC_RK_ADDFIELD, IDC_RK_REMOVEFIELD})
        GetDlgItem(id)->EnableWindow(m_pBlock->allowFields);
    for (int id : {IDC_RK_SORTUP, IDC_RK_SORTDOWN, IDC_RK_REMOVESORT})
        GetDlgItem(id)->EnableWindow(m_pBlock->allowSorts);
    GetDlgItem(IDOK)->EnableWindow(m_pBlock->allowSave);
    FillLists();
    return TRUE;
}

void CRkDesigner::LoadForm()
{
    CRkForm read;
    if (read.Read(m_formFile) != CRkForm::Ok) {
        // m_form now holds just the level, but m_formFile is kept, so OK writes the new form over
        // this same path.
        m_strNote = "The form could not be read; it is saved anew.";
        return;
    }
    // The level stays the block's: a form is designed for the level it is opened for.
    read.level = m_form.level;
    int index = 0;
    // The index counts entries as they stood in the file, removed ones included: when the second
    // of three is unknown, the third is still asked about as 2. The callback gets the entry itself
    // and may change it.
    auto unknown = [&](StrField& field) {
        if (m_pBlock->verifyField && m_pBlock->verifyField(GetSafeHwnd(), &field, index++))
            return false;
        m_strNote += (m_strNote.IsEmpty() ? "Not found: " : ", ") + CString(field.name);
        return true;
    };
    std::erase_if(read.fields, unknown);
    // Has to follow the field pass, since a sort stays only if its field survived that.
    std::erase_if(read.sorts, [&](const StrField& sort) {
        return std::none_of(read.fields.begin(), read.fields.end(),
                            [&](const StrField& f) { return std::strcmp(f.name, sort.name) == 0; });
    });
    m_form = std::move(read);
}

void CRkDesigner::FillLists()
{
    auto* pFields = &m_ctlFields;
    auto* pSorts = &m_ctlSorts;
    pFields->ResetContent();
    for (const StrField& field : m_form.fields)
        pFields->AddString(field.name);
    pSorts->ResetContent();
    for (const StrField& sort : m_form.sorts)
        pSorts->AddString(RkSortText(sort));
}

void CRkDesigner::OnAddField()
{
    if (!m_pBlock->userFieldSelection)
        return;
    StrField field;
    if (!m_pBlock->userFieldSelection(GetSafeHwnd(), &field, int(m_form.fields.size())))
        return;
    // The callback filled the name, so it is terminated here before strcmp reads it.
    field.name[sizeof field.name - 1] = '\0';
    const bool listed = std::any_of(m_form.fields.begin(), m_form.fields.end(),
                                    [&](const StrField& f) { return std::strcmp(f.name, field.name) == 0; });
    if (listed || !field.name[0])
        return;
    field.text = nullptr;
    m_form.fields.push_back(field);
    FillLists();
}

void CRkDesigner::OnRemoveField()
{
    const int index = m_ctlFields.GetCurSel();
    if (index < 0 || index >= int(m_form.fields.size()))
        return;
    // A copy, because the erase below shifts or destroys the entry the name sits in.
    const std::string name = m_form.fields[index].name;
    m_form.fields.erase(m_form.fields.begin() + index);
    std::erase_if(m_form.sorts, [&](const StrField& sort) { return name == sort.name; });
    FillLists();
}

void CRkDesigner::AddSort(char direction)
{
    const int index = m_ctlFields.GetCurSel();
    if (index < 0 || index >= int(m_form.fields.size()))
        return;
    StrField sort = m_form.fields[index];
    // A field sorts once. With sorts A, B, adding A again as descending gives B, A (descending):
    // the direction changes and A moves to the end.
    std::erase_if(m_form.sorts, [&](const StrField& s) { return std::strcmp(s.name, sort.name) == 0; });
    sort.sortDirection = direction;
    m_form.sorts.push_back(sort);
    FillLists();
}

void CRkDesigner::OnRemoveSort()
{
    const int index = m_ctlSorts.GetCurSel();
    if (index < 0 || index >= int(m_form.sorts.size()))
        return;
    m_form.sorts.erase(m_form.sorts.begin() + index);
    FillLists();
}

std::string CRkDesigner::ChooseNewFile()
{
    CFileDialog dialog(FALSE, "fpc", "*.fpc", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Report Forms (*.fpc)|*.fpc||",
                       this);
    // lpstrInitialDir only borrows the characters, so this copy has to live until DoModal returns.
    const std::string folder = RkFormsFolder();
    if (!folder.empty())
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK)
        return {};
    return std::string(dialog.GetPathName());
}

void CRkDesigner::OnOK()
{
    CString title;
    GetDlgItemText(IDC_RK_TITLE, title);
    title.Trim();
    if (title.IsEmpty()) {
        AfxMessageBox("Give the form a title.", MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_RK_TITLE));
        return;
    }
    if (m_form.fields.empty()) {
        AfxMessageBox("Add at least one field to the form.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Cut to the 51 characters the header has room for, so the form in memory matches the file.
    m_form.title = std::string(title.GetString()).substr(0, CRkForm::kTitleMax);
    // Text that is not a number gives 0, which means all rows.
    m_form.maxRows = int(GetDlgItemInt(IDC_RK_MAXROWS, nullptr, FALSE));
    std::string file = m_formFile.empty() ? ChooseNewFile() : m_formFile;
    if (file.empty())
        return;
    if (!m_form.Write(file)) {
        AfxMessageBox(CString("The form could not be saved in ") + file.c_str() + ".", MB_OK | MB_ICONSTOP);
        return;
    }
    // Tested before m_formFile is set below, as an empty name is what marks a new form.
    if (m_formFile.empty())
        RkFormsFolder() = std::filesystem::path(file).parent_path().string();
    m_formFile = file;
    CDialog::OnOK();
}
