#include "dialogs/Destination.h"

#include "dialogs/AddDestinationDlg.h"
#include "tables/Lv4locSet.h"
#include "tables/ScopeFilter.h"

#include "ModelServices.h"

#include "CfgSetSaveAsDlg.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "OwnerRights.h"
#include "Preference.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <functional>

namespace {

const char kSaveQuestion[] = "Do you want to save the changes?";
const char kStoreDefaultSuffix[] = " : store default";
// The string resources of the default set's preference key and of the save-as prompt.
const UINT kDefaultSetKey = 7736;
const UINT kSavePrompt = 8214;

CString ResourceString(UINT id, LPCTSTR lpszFallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = lpszFallback;
    return text;
}

CString Decimal(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

// Hands each row of the statement to onRow; a database error propagates.
void ForEachRow(CLorvantiDb* pDb, const CString& sql, const std::function<void(CRecordset&)>& onRow)
{
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    while (!rows.IsEOF()) {
        onRow(rows);
        rows.MoveNext();
    }
    rows.Close();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDestination, CDialog)
ON_BN_CLICKED(1014, OnDestinationSave)
ON_BN_CLICKED(1012, OnDestinationAdd)
ON_BN_CLICKED(1023, OnButtonEdit)
ON_BN_CLICKED(1013, OnDestinationRemove)
ON_BN_CLICKED(1042, OnDefaultCheckBox)
ON_BN_CLICKED(1041, OnLogonUser)
ON_BN_CLICKED(1024, OnLogonGroup)
ON_BN_CLICKED(1026, OnLogonGlobal)
ON_LBN_DBLCLK(4001, OnDblclkDistributionList)
ON_LBN_SELCHANGE(4001, OnSelchangeDistributionList)
ON_LBN_KILLFOCUS(4001, OnKillfocusDistributionList)
ON_CBN_SELCHANGE(1025, OnSelchangeComboDestinationSet)
ON_CBN_KILLFOCUS(1025, OnKillfocusComboDestinationSet)
ON_CBN_DROPDOWN(1025, OnDropdownComboDestinationSet)
ON_CBN_SELENDOK(1025, OnSelendokComboDestinationSet)
END_MESSAGE_MAP()

CDestination::CDestination(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_lLocationId(0),
      m_nLevel(0),
      m_bStoreDefault(0),
      m_bCfgMode(0),
      m_bIsDefault(0),
      m_bModified(FALSE),
      m_nSavePrivs(1)
{
}

void CDestination::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1025, m_ctlSets);
    DDX_Control(pDX, 4001, m_ctlList);
}

CLorvantiDb* CDestination::Db() const
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

CString CDestination::DefaultKey() const { return ResourceString(kDefaultSetKey, "DESTINATION_SET_NAME"); }

BOOL CDestination::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bModified = FALSE;
    m_ctlList.SetTabStops(10 * LOWORD(GetDialogBaseUnits()));
    m_ctlList.SetColumnWidth(150);
    SetCheckBoxes();
    m_strUserId = CTsyLogon::GetUserId();
    m_strGroupId = CTsyLogon::GetGroupId();
    GetDlgItem(1023)->EnableWindow(FALSE);
    GetDlgItem(1013)->EnableWindow(FALSE);

    if (m_bStoreDefault) {
        if (m_strDestSetId.IsEmpty()) {
            CLv4locset store(Db());
            CString sql;
            sql.Format("select lv4loc_id, lv4loc_userid, lastsetdate, newsetdate, destination_set_id from "
                       "tsydata.lv4loc where lv4loc_id = %ld",
                       m_lLocationId);
            store.Open(CRecordset::snapshot, sql);
            if (!store.IsEOF()) {
                m_ctlSets.SetCurSel(m_ctlSets.AddString(store.m_LV4LOC_USERID + kStoreDefaultSuffix));
                SetWindowTitleOnPrivelage(store.m_LV4LOC_USERID + kStoreDefaultSuffix);
            }
            store.Close();
        } else {
            CallCFGDefault();
        }
        DisableCheckBoxes();
        GetDlgItem(1042)->EnableWindow(FALSE);
        m_ctlSets.EnableWindow(FALSE);
    } else if (m_bCfgMode) {
        CallCFGDefault();
        CheckUserPref();
        DisableCheckBoxes();
        m_ctlSets.EnableWindow(FALSE);
        if (m_bIsDefault) {
            CheckDlgButton(1042, BST_CHECKED);
            GetDlgItem(1042)->EnableWindow(FALSE);
        }
    } else {
        RefreshComboBox();
    }
    m_ctlSets.GetWindowText(m_strPrevSetName);
    return TRUE;
}

int CDestination::GetButtonState()
{
    return ScopeCode(IsDlgButtonChecked(1041) == BST_CHECKED, IsDlgButtonChecked(1024) == BST_CHECKED,
                     IsDlgButtonChecked(1026) == BST_CHECKED);
}

// The ids come from the logon, never from typed text.
CString CDestination::SetFilter(int nCode) { return ScopeCondition(nCode, ""); }

void CDestination::SetCheckBoxes()
{
    for (int id : {1041, 1024, 1026})
        CheckDlgButton(id, BST_CHECKED);
}

void CDestination::EnableCheckBoxes()
{
    for (int id : {1041, 1024, 1026})
        GetDlgItem(id)->EnableWindow(TRUE);
}

void CDestination::DisableCheckBoxes()
{
    for (int id : {1041, 1024, 1026})
        GetDlgItem(id)->EnableWindow(FALSE);
}

void CDestination::EnableAllButtons()
{
    for (int id : {1012, 1013, 1014, 1023})
        GetDlgItem(id)->EnableWindow(TRUE);
    GetDlgItem(1042)->EnableWindow(m_bCfgMode != 0);
}

void CDestination::DisableAllButtons()
{
    for (int id : {1012, 1013, 1014, 1023, 1042})
        GetDlgItem(id)->EnableWindow(FALSE);
}

void CDestination::ReadRows(const CString& sql, std::vector<CDestData>& rows)
{
    CDestinationSet set(Db());
    set.Open(CRecordset::snapshot, sql);
    while (!set.IsEOF()) {
        rows.emplace_back(set);
        set.MoveNext();
    }
    set.Close();
}

std::vector<CDestination::SetEntry> CDestination::ReadSets(const CString& sql)
{
    std::vector<SetEntry> sets;
    CDestSet set(Db());
    set.Open(CRecordset::snapshot, sql);
    while (!set.IsEOF()) {
        sets.push_back({set.m_DESTINATION_NAME, std::atol(set.m_DESTINATION_SET_ID)});
        set.MoveNext();
    }
    set.Close();
    return sets;
}

void CDestination::AddSet(const SetEntry& entry)
{
    m_ctlSets.SetItemData(m_ctlSets.AddString(entry.name), static_cast<DWORD_PTR>(entry.id));
}

bool CDestination::SelectedSet(CString& name, long& id)
{
    const int sel = m_ctlSets.GetCurSel();
    if (sel == CB_ERR)
        return false;
    m_ctlSets.GetLBText(sel, name);
    id = static_cast<long>(m_ctlSets.GetItemData(sel));
    return true;
}

CString CDestination::Line(const CDestData& dest, bool bRebuilt)
{
    switch (std::atoi(dest.m_strDestinationType)) {
    case 0:
        return "Printer\t\t" + dest.m_strParam2;
    case 1: {
        CString line = "File\t" + dest.m_strFileType + "\t" + dest.m_strParam1;
        CString trimmed = line;
        trimmed.TrimRight();
        if (bRebuilt || trimmed.Right(1) != "\\")
            line += "\\";
        return line + dest.m_strParam2;
    }
    case 2:
        return bRebuilt ? "E-mail\t\t" + dest.m_strParam1 : "E-mail\t" + dest.m_strFileType + "\t" + dest.m_strParam1;
    default:
        return "Web Layout\t" + dest.m_strFileType + "\t" + dest.m_strParam1;
    }
}

void CDestination::ShowRows(const std::vector<CDestData>& rows, bool bStopAtPlaceholder)
{
    m_ctlList.ResetContent();
    m_destList.clear();
    for (const CDestData& row : rows) {
        const bool placeholder =
            std::atoi(row.m_strDestinationType) == 0 && (row.m_strParam1.IsEmpty() || row.m_strParam2.IsEmpty());
        if (placeholder) {
            if (bStopAtPlaceholder)
                break;
            continue;
        }
        m_ctlList.AddString(Line(row, false));
        m_destList.push_back(row);
    }
}

void CDestination::CallCFGDefault()
{
    CString sql;
    sql.Format("select * from tsyapp.destination where tsyapp.destination.destination_set_id = %ld",
               std::atol(m_strDestSetId));
    std::vector<CDestData> rows;
    ReadRows(sql, rows);
    m_ctlSets.ResetContent();
    if (!rows.empty()) {
        AddSet({rows.front().m_strDestinationName, std::atol(m_strDestSetId)});
        m_ctlSets.SetCurSel(0);
        SetWindowTitleOnPrivelage(rows.front().m_strDestinationName);
    }
    ShowRows(rows, false);
    m_ctlSets.EnableWindow(FALSE);
}

void CDestination::RefreshComboBox()
{
    const CString filter = SetFilter(GetButtonState());
    m_ctlSets.ResetContent();
    CheckUserPref();
    const CString notStoreDefault = "(is_store_default is null or is_store_default != 1)";
    const CString columns = "select distinct destination_name, destination_set_id, is_store_default from tsyapp.destination";
    const long currentId = std::atol(m_strDestSetId);
    if (!m_strDestSetId.IsEmpty()) {
        CString sql;
        sql.Format("select * from tsyapp.destination where tsyapp.destination.destination_set_id = %ld", currentId);
        std::vector<CDestData> rows;
        ReadRows(sql, rows);
        if (!rows.empty()) {
            AddSet({rows.front().m_strDestinationName, currentId});
            SetWindowTitleOnPrivelage(rows.front().m_strDestinationName);
            CString flagSql;
            flagSql.Format("%s where destination_set_id = %ld and is_store_default = 1", columns.GetString(), currentId);
            if (!ReadSets(flagSql).empty() && m_nLevel > 3) {
                // The location's store, through the level table of the location.
                CString storeSql;
                if (m_nLevel == 4)
                    storeSql.Format("select lv4loc_id, lv4loc_userid, lastsetdate, newsetdate, destination_set_id "
                                    "from tsydata.lv4loc where lv4loc_id = %ld",
                                    m_lLocationId);
                else
                    storeSql.Format("select lv4loc_id, lv4loc_userid, lastsetdate, newsetdate, destination_set_id "
                                    "from tsydata.lv4loc where lv4loc_id in (select lv4loc_id from tsydata.lv%dloc "
                                    "where lv%dloc_id = %ld)",
                                    m_nLevel, m_nLevel, m_lLocationId);
                CLv4locset store(Db());
                store.Open(CRecordset::snapshot, storeSql);
                long storeSetId = 0;
                if (!store.IsEOF())
                    storeSetId = std::atol(store.m_DESTINATION_SET_ID);
                store.Close();
                if (storeSetId != 0 && storeSetId != currentId) {
                    CString ownSql;
                    ownSql.Format("%s where destination_set_id = %ld and %s", columns.GetString(), storeSetId,
                                  notStoreDefault.GetString());
                    for (const SetEntry& entry : ReadSets(ownSql))
                        AddSet(entry);
                }
            }
        }
        CString othersSql;
        othersSql.Format("%s where destination_set_id != %ld and %s and %s order by destination_name",
                         columns.GetString(), currentId, notStoreDefault.GetString(), filter.GetString());
        for (const SetEntry& entry : ReadSets(othersSql))
            AddSet(entry);
    } else {
        for (const SetEntry& entry :
             ReadSets(columns + " where " + notStoreDefault + " and " + filter + " order by destination_name"))
            AddSet(entry);
    }

    // The set asked for; after a save the set saved (by its exact name before any that only
    // begins with it); else the user's default set, else the first.
    int select = CB_ERR;
    for (int i = 0; i < m_ctlSets.GetCount() && !m_strDestSetId.IsEmpty(); ++i)
        if (static_cast<long>(m_ctlSets.GetItemData(i)) == currentId) {
            select = i;
            break;
        }
    if (!m_strSaveName.IsEmpty()) {
        int byName = m_ctlSets.FindStringExact(-1, m_strSaveName);
        if (byName == CB_ERR)
            byName = m_ctlSets.FindString(-1, m_strSaveName);
        if (byName != CB_ERR)
            select = byName;
    }
    if (select != CB_ERR)
        m_ctlSets.SetCurSel(select);
    else
        SelectUsersDefaultSet();
    CString name;
    long id = 0;
    if (SelectedSet(name, id)) {
        m_strDestSetId = Decimal(id);
        SetWindowTitleOnPrivelage(name);
        CheckUserPref();
    }
    PopulateListBox();
}

void CDestination::SelectUsersDefaultSet()
{
    CString sql;
    sql.Format("select value_1 from tsyapp.userpref where tsy_user_id = %ld and key_1 = 'DESTINATION_SET_NAME'",
               std::atol(m_strUserId));
    CString name;
    ForEachRow(Db(), sql, [&](CRecordset& rows) { rows.GetFieldValue(short(0), name); });
    int select = name.IsEmpty() ? CB_ERR : m_ctlSets.FindStringExact(-1, name);
    if (select == CB_ERR)
        select = 0;
    m_ctlSets.SetCurSel(m_ctlSets.GetCount() > 0 ? select : -1);
}

void CDestination::PopulateListBox()
{
    CString name;
    long id = 0;
    if (!SelectedSet(name, id)) {
        m_ctlList.ResetContent();
        m_destList.clear();
        return;
    }
    CString sql;
    sql.Format("select * from tsyapp.destination where tsyapp.destination.destination_set_id = %ld order by "
               "tsyapp.destination.destination_type",
               id);
    std::vector<CDestData> rows;
    ReadRows(sql, rows);
    ShowRows(rows, true);
}

void CDestination::PopulateDistributionListfromTemplateList()
{
    m_ctlList.ResetContent();
    for (const CDestData& dest : m_destList)
        m_ctlList.AddString(Line(dest, true));
}

void CDestination::PopulateDestinationSetComboBox(int nCode)
{
    CString remembered;
    if (m_ctlSets.GetCurSel() != CB_ERR)
        m_ctlSets.GetLBText(m_ctlSets.GetCurSel(), remembered);
    else {
        remembered = " ";
        GetDlgItem(1042)->EnableWindow(FALSE);
    }
    const std::vector<SetEntry> sets = ReadSets(
        "select distinct destination_name, destination_set_id, is_store_default from tsyapp.destination where " +
        SetFilter(nCode) + " order by destination_name");
    if (sets.empty())
        DisableAllButtons();
    else
        EnableAllButtons();
    m_ctlSets.ResetContent();
    for (const SetEntry& entry : sets)
        AddSet(entry);
    const int again = m_ctlSets.FindStringExact(-1, remembered);
    if (again != CB_ERR) {
        m_ctlSets.SetCurSel(again);
    } else {
        CString sql;
        sql.Format("select value_1 from tsyapp.userpref where tsy_user_id = %ld and key_1 = 'DESTINATION_SET_NAME'",
                   std::atol(m_strUserId));
        CString name;
        ForEachRow(Db(), sql, [&](CRecordset& rows) { rows.GetFieldValue(short(0), name); });
        const int byDefault = name.IsEmpty() ? CB_ERR : m_ctlSets.FindStringExact(-1, name);
        if (byDefault != CB_ERR) {
            m_ctlSets.SetCurSel(byDefault);
            CheckDlgButton(1042, BST_CHECKED);
            GetDlgItem(1042)->EnableWindow(FALSE);
        } else {
            GetDlgItem(1042)->EnableWindow(TRUE);
            CheckDlgButton(1042, BST_UNCHECKED);
            m_ctlSets.SetCurSel(m_ctlSets.GetCount() > 0 ? 0 : -1);
        }
        PopulateListBox();
    }
    CString name;
    long id = 0;
    if (SelectedSet(name, id))
        m_strDestSetId = Decimal(id);
    m_ctlSets.GetWindowText(m_strPrevSetName);
}

bool CDestination::ReselectPrevious()
{
    int previous = m_ctlSets.FindStringExact(-1, m_strPrevSetName);
    if (previous == CB_ERR)
        for (int i = 0; i < m_ctlSets.GetCount(); ++i)
            if (static_cast<long>(m_ctlSets.GetItemData(i)) == std::atol(m_strDestSetId))
                previous = i;
    m_ctlSets.SetCurSel(previous);
    return previous != CB_ERR;
}

void CDestination::OnScopeBox(int nBox)
{
    if (m_bModified) {
        const int answer = AfxMessageBox(kSaveQuestion, MB_YESNOCANCEL);
        if (answer == IDYES) {
            OnDestinationSave();
        } else if (answer == IDNO) {
            m_bModified = FALSE;
        } else {
            ReselectPrevious();
            PopulateDistributionListfromTemplateList();
            CheckDlgButton(nBox, BST_CHECKED);
            return;
        }
    }
    PopulateDestinationSetComboBox(GetButtonState());
}

void CDestination::OnLogonUser() { OnScopeBox(1041); }

void CDestination::OnLogonGroup() { OnScopeBox(1024); }

void CDestination::OnLogonGlobal() { OnScopeBox(1026); }

void CDestination::OnSelchangeComboDestinationSet()
{
    CString name;
    long id = 0;
    if (!SelectedSet(name, id))
        return;
    if (m_bModified) {
        const int answer = AfxMessageBox(kSaveQuestion, MB_YESNOCANCEL);
        if (answer == IDYES) {
            ReselectPrevious();
            OnDestinationSave();
            return;
        }
        if (answer == IDCANCEL) {
            ReselectPrevious();
            PopulateDistributionListfromTemplateList();
            return;
        }
        m_bModified = FALSE;
    }
    SetWindowTitleOnPrivelage(name);
    if (name.IsEmpty())
        m_ctlList.ResetContent();
    m_strDestSetId = Decimal(id);
    CheckUserPref();
    PopulateListBox();
    m_strPrevSetName = name;
}

void CDestination::OnKillfocusComboDestinationSet()
{
    if (m_ctlSets.GetCurSel() == CB_ERR)
        DisableAllButtons();
    else
        EnableAllButtons();
}

void CDestination::OnDestinationAdd()
{
    CString setName;
    long id = 0;
    if (!SelectedSet(setName, id))
        return;
    CAddDestinationDlg add(this);
    add.m_strSetName = setName;
    add.m_strMailAddress.Empty();
    add.m_pDestList = &m_destList;
    if (add.DoModal() != IDOK)
        return;
    CDestData dest;
    if (add.m_strType == "Printer") {
        if (add.m_strPrinter.IsEmpty()) {
            AfxMessageBox("Since the printer name has not been selected, the current entry will be ignored.");
            return;
        }
        dest = NewDestination(setName, "0", "", add.m_strDriverName, add.m_strPrinter);
    } else if (add.m_strType == "File") {
        if (add.m_strPath.IsEmpty()) {
            AfxMessageBox("Since the file name of file path has not been selected, the current entry will be ignored.");
            return;
        }
        dest = NewDestination(setName, "1", add.m_strPrinter, add.m_strPath, "");
    } else {
        if (add.m_strPath.IsEmpty()) {
            AfxMessageBox("Since the path name has not been selected, the current entry will be ignored.");
            return;
        }
        dest = NewDestination(setName, "3", add.m_strPrinter, add.m_strPath, "");
    }
    m_destList.push_back(dest);
    m_ctlList.AddString(Line(dest, false));
    m_bModified = TRUE;
}

void CDestination::OnButtonEdit()
{
    CString setName;
    long id = 0;
    const int line = m_ctlList.GetCurSel();
    if (m_ctlList.GetCount() == 0 || !SelectedSet(setName, id) || line == LB_ERR ||
        line >= static_cast<int>(m_destList.size()))
        return;
    CString text;
    m_ctlList.GetText(line, text);
    const CString type = text.Left(text.Find('\t') >= 0 ? text.Find('\t') : text.GetLength());
    const CDestData old = m_destList[line];

    CAddDestinationDlg edit(this);
    edit.m_bEditMode = 1;
    edit.m_strSetName = setName;
    edit.m_strType = type;
    edit.m_nDestType = std::atoi(old.m_strDestinationType);
    if (type == "Printer") {
        edit.m_strPrinter = old.m_strParam2;
    } else if (type == "File") {
        edit.m_strPath = old.m_strParam1;
        edit.m_strPrinter = old.m_strFileType;
    } else if (type == "E-mail") {
        edit.m_strMailAddress = edit.m_strPath = old.m_strParam1;
        edit.m_strPrinter = old.m_strFileType;
    } else {
        edit.m_strPath = old.m_strParam1;
    }
    // The destination's own folder is no duplicate of itself.
    std::vector<CDestData> others;
    for (const CDestData& dest : m_destList)
        if (dest.m_strParam1.CompareNoCase(edit.m_strPath) != 0)
            others.push_back(dest);
    edit.m_pDestList = &others;
    if (edit.DoModal() == IDOK) {
        CDestData dest;
        if (edit.m_strType == "Printer")
            dest = NewDestination(setName, "0", "", edit.m_strDriverName, edit.m_strPrinter);
        else if (edit.m_strType == "File")
            dest = NewDestination(setName, "1", edit.m_strPrinter, edit.m_strPath, "");
        else if (edit.m_strType == "E-mail")
            dest = NewDestination(setName, "2", edit.m_strPrinter, edit.m_strMailAddress, "");
        else
            dest = NewDestination(setName, "3", edit.m_strPrinter, edit.m_strPath, "");
        m_destList.erase(m_destList.begin() + line);
        m_ctlList.DeleteString(line);
        m_destList.push_back(dest);
        m_ctlList.SetCurSel(m_ctlList.AddString(Line(dest, false)));
        m_bModified = TRUE;
    }
    if (m_ctlList.GetCount() == 0) {
        GetDlgItem(1023)->EnableWindow(FALSE);
    } else if (m_bModified) {
        m_ctlList.SetCurSel(m_ctlList.GetCount() - 1);
        m_ctlList.SetFocus();
    }
}

void CDestination::OnDblclkDistributionList()
{
    GetDlgItem(1023)->EnableWindow(TRUE);
    GetDlgItem(1013)->EnableWindow(TRUE);
    OnButtonEdit();
}

void CDestination::OnSelchangeDistributionList()
{
    const bool line = m_ctlList.GetCurSel() != LB_ERR;
    GetDlgItem(1023)->EnableWindow(line);
    GetDlgItem(1013)->EnableWindow(line);
}

void CDestination::OnDestinationRemove()
{
    CString setName;
    long id = 0;
    const int line = m_ctlList.GetCurSel();
    if (!SelectedSet(setName, id) || line == LB_ERR || line >= static_cast<int>(m_destList.size()))
        return;
    m_ctlList.DeleteString(line);
    m_destList.erase(m_destList.begin() + line);
    m_ctlList.SetCurSel(line < 2 ? 0 : line - 1);
    if (m_ctlList.GetCount() == 0)
        GetDlgItem(1013)->EnableWindow(FALSE);
    m_bModified = TRUE;
}

bool CDestination::Execute(const CString& sql)
{
    try {
        Db()->ExecuteSQL(sql);
        return true;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return false;
    }
}

void CDestination::OnDestinationSave()
{
    CString setName;
    long selectedId = 0;
    if (!SelectedSet(setName, selectedId))
        return;
    if (m_bStoreDefault) {
        m_strSaveName = setName;
    } else {
        CStringList names;
        for (const SetEntry& entry :
             ReadSets("select distinct destination_name, destination_set_id, is_store_default from tsyapp.destination "
                      "order by destination_name"))
            if (!names.Find(entry.name))
                names.AddTail(entry.name);
        CCfgSetSaveAsDlg saveAs(setName, names, ResourceString(kSavePrompt, "Save Destination Set As"), nullptr);
        if (saveAs.DoModal() != IDOK)
            return;
        m_strSaveName = saveAs.GetName();
        m_nSavePrivs = saveAs.GetPrivs();
    }
    if (!Save())
        return;
    // A store default set of another set by this name; the set just saved is not its own clash.
    CString sql;
    sql.Format("select destination_name from tsyapp.destination where destination_name = %s and is_store_default = 1 "
               "and destination_set_id != %ld",
               CSqlLiteral::Text(m_strSaveName).GetString(), std::atol(m_strDestSetId));
    bool clash = false;
    ForEachRow(Db(), sql, [&](CRecordset& rows) {
        CString name;
        rows.GetFieldValue(short(0), name);
        clash = clash || name == m_strSaveName;
    });
    if (clash) {
        AfxMessageBox("A Defualt Destination Set, exists with the same name! Choose a different name.");
        return;
    }
    m_bModified = FALSE;
    ShowSavedSet();
}

void CDestination::ShowSavedSet()
{
    if (m_bStoreDefault || m_bCfgMode)
        CallCFGDefault();
    else
        RefreshComboBox();
}

CDestData CDestination::NewDestination(const CString& strSetName, const CString& strType, const CString& strFormat,
                                       const CString& strParam1, const CString& strParam2) const
{
    CDestData dest;
    dest.m_strDestinationId = "0";
    dest.m_strDestinationSetId = "0";
    dest.m_strDestinationName = strSetName;
    dest.m_strUserId = m_strUserId;
    dest.m_strGroupId = m_strGroupId;
    dest.m_strDestinationType = strType;
    dest.m_strFileType = strFormat;
    dest.m_strParam1 = strParam1;
    dest.m_strParam2 = strParam2;
    return dest;
}

bool CDestination::Save()
{
    CString selectedName;
    long selectedId = 0;
    if (!SelectedSet(selectedName, selectedId))
        return false;
    // A store's own set belongs to the store; any other set to the scope it is saved under,
    // and a group's or everybody's set only with the logon's right to change them.
    if (!m_bStoreDefault && !MayChangeOwnerScope(m_nSavePrivs)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (m_bStoreDefault && m_destList.empty() && m_strDestSetId.IsEmpty())
        return true;
    const bool ownerless = m_bStoreDefault == 1 || m_nLevel == 4;
    const int ownerScope = ownerless ? 3 : m_nSavePrivs;
    const CString owner = UserGroupOwnerCondition(ownerScope);
    CLorvantiDb* pDb = Db();
    // The lookup, the rows removed and the rows written are one change: a failure or a
    // refusal leaves the stored sets as they were.
    const BOOL inTransaction = pDb->BeginTrans();
    try {
        long setId = 0;
        bool replace = false;
        if (m_bStoreDefault) {
            replace = !m_strDestSetId.IsEmpty();
            setId = replace ? std::atol(m_strDestSetId) : std::atol(CIdGen(pDb).GetNextId(1010, 3));
        } else {
            // Only a set of the name that the chosen owner holds is replaced; another owner's
            // set of the name is never rewritten.
            const std::vector<SetEntry> found =
                ReadSets("select distinct destination_name, destination_set_id, is_store_default from "
                         "tsyapp.destination where destination_name = " +
                         CSqlLiteral::Text(m_strSaveName) + " and coalesce(is_store_default, 0) <> 1 and " + owner);
            for (const SetEntry& entry : found)
                if (!replace || entry.id == selectedId) {
                    setId = entry.id;
                    replace = true;
                }
            // Replacing everybody's set from a store, or the other owner's set that was opened
            // and saved under its own name, needs that owner's right.
            const bool refused =
                replace ? ownerless && !MayChangeOwnerScope(3)
                        : selectedName == m_strSaveName && !MayChangeOwnerScope(OwnerScopeOfSet(selectedId));
            if (refused) {
                if (inTransaction)
                    pDb->Rollback();
                AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
                return false;
            }
            if (!replace)
                setId = std::atol(CIdGen(pDb).GetNextId(1010, 3));
        }
        if (replace) {
            CString sql;
            sql.Format("delete from tsyapp.destination where destination_set_id = %ld and ", setId);
            pDb->ExecuteSQL(sql + owner);
        }
        long position = 0;
        for (CDestData dest : m_destList) {
            // The set belongs to whoever saves it: rows read from another owner's set take the
            // logon's ids, or a user set would be written for user 0.
            dest.m_strUserId = m_strUserId;
            dest.m_strGroupId = m_strGroupId;
            dest.Insert(pDb, Decimal(setId * 100 + ++position), Decimal(setId), m_strSaveName, m_nSavePrivs,
                        m_bStoreDefault, m_nLevel);
        }
        if (m_destList.empty() && !m_bStoreDefault) {
            // The placeholder keeps an empty set's name and scope.
            CDestData placeholder;
            placeholder.m_strDestinationType = "0";
            placeholder.m_strUserId = m_strUserId;
            placeholder.m_strGroupId = m_strGroupId;
            placeholder.Insert(pDb, "0", Decimal(setId), m_strSaveName, m_nSavePrivs, m_bStoreDefault, m_nLevel);
        }
        if (inTransaction)
            pDb->CommitTrans();
        m_strDestSetId = Decimal(setId);
    } catch (CDBException* e) {
        if (inTransaction)
            pDb->Rollback();
        e->ReportError();
        e->Delete();
        return false;
    }
    m_bModified = FALSE;
    if (!m_destList.empty())
        ShowSavedSet();
    return true;
}

int CDestination::OwnerScopeOfSet(long setId)
{
    CString sql;
    sql.Format("select tsy_user_id, tsy_group_id from tsyapp.destination where destination_set_id = %ld", setId);
    int scope = 1;
    bool first = true;
    ForEachRow(Db(), sql, [&](CRecordset& rows) {
        CString user, group;
        rows.GetFieldValue(short(0), user);
        rows.GetFieldValue(short(1), group);
        if (first)
            scope = UserGroupOwnerScope(user, group);
        first = false;
    });
    return scope;
}

void CDestination::OnDefaultCheckBox()
{
    if (m_ctlSets.GetCurSel() == CB_ERR) {
        GetDlgItem(1042)->EnableWindow(TRUE);
        CheckDlgButton(1042, BST_UNCHECKED);
        return;
    }
    CString sql;
    sql.Format("select destination_name from tsyapp.destination where destination_set_id = %ld",
               std::atol(m_strDestSetId));
    CString name;
    bool first = true;
    ForEachRow(Db(), sql, [&](CRecordset& rows) {
        if (first)
            rows.GetFieldValue(short(0), name);
        first = false;
    });
    const CString key = DefaultKey();
    const long user = std::atol(m_strUserId);
    CString update;
    update.Format("update tsyapp.userpref set value_1 = %s where tsy_user_id = %ld and key_1 = %s",
                  CSqlLiteral::Text(name).GetString(), user, CSqlLiteral::Text(key).GetString());
    CString existing;
    existing.Format("select key_1 from tsyapp.userpref where tsy_user_id = %ld and key_1 = %s", user,
                    CSqlLiteral::Text(key).GetString());
    bool found = false;
    ForEachRow(Db(), existing, [&](CRecordset&) { found = true; });
    if (found) {
        Execute(update);
    } else {
        CString insert;
        insert.Format("insert into tsyapp.userpref(tsy_user_id,key_1,value_1) values(%ld,%s,%s)", user,
                      CSqlLiteral::Text(key).GetString(), CSqlLiteral::Text(name).GetString());
        Execute(insert);
    }
    CheckDlgButton(1042, BST_CHECKED);
    GetDlgItem(1042)->EnableWindow(FALSE);
    m_bIsDefault = 1;
    // The preference store quotes the value itself: it is given the name as entered.
    CPreference::WriteSetting(key, name);
}

int CDestination::CheckUserPref()
{
    CString name;
    long id = 0;
    bool found = false;
    if (SelectedSet(name, id)) {
        CString sql;
        sql.Format("select value_1 from tsyapp.userpref where tsy_user_id = %ld and key_1 = %s and value_1 = %s",
                   std::atol(m_strUserId), CSqlLiteral::Text(DefaultKey()).GetString(),
                   CSqlLiteral::Text(name).GetString());
        ForEachRow(Db(), sql, [&](CRecordset&) { found = true; });
    }
    CheckDlgButton(1042, found ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(1042)->EnableWindow(!found && m_bCfgMode);
    return found ? 1 : 0;
}

bool CDestination::UserHasConfigRight(LPCTSTR lpszColumn)
{
    CString sql;
    sql.Format("select u.tsy_user_id from tsyapp.tsy_user u where u.tsy_user_id = %ld and u.%s = 'Y' and exists "
               "(select 1 from tsyapp.destination d where d.tsy_user_id = u.tsy_user_id)",
               std::atol(m_strUserId), lpszColumn);
    bool found = false;
    ForEachRow(Db(), sql, [&](CRecordset&) { found = true; });
    return found;
}

void CDestination::SetWindowTitleOnPrivelage(CString strName)
{
    CString title = "Set Destination : " + strName;
    if (strName.Find("Global", 1) > 0 && !UserHasConfigRight("global_config"))
        title += " [ReadOnly]";
    CString sql;
    sql.Format("select group_name from tsyapp.tsy_group where tsy_group_id = %ld", std::atol(m_strGroupId));
    CString group;
    ForEachRow(Db(), sql, [&](CRecordset& rows) { rows.GetFieldValue(short(0), group); });
    group.TrimRight();
    if (!group.IsEmpty() && strName.Find(group, 1) > 0 && !UserHasConfigRight("group_config"))
        title += " [ReadOnly]";
    SetWindowText(title);
}

void CDestination::OnOK()
{
    if (m_bModified) {
        const int answer = AfxMessageBox(kSaveQuestion, MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
            OnDestinationSave();
    }
    EndDialog(IDOK);
}
