/*
 * Asks for the name, type and owner of a new or copied set and leaves the answers in members; no
 * set is created or saved here. The constructor settles a starting type, OnInitDialog fills the
 * type box and preselects that type, and OnSelchangeType keeps m_cfgType in step with the box.
 * Name and owner are read only in OnOK.
 */
#include "viewcfg/CfgSetNewDialog.h"

#include "PlancoreModule.h"
#include "shell/RivletApp.h"

#include "Hierarchy.h"
#include "TsyLogon.h"

namespace {

constexpr int kName = 264;
constexpr int kType = 265;
constexpr int kUser = 489;
constexpr int kGroup = 490;
constexpr int kGlobal = 491;
constexpr int kNameLimit = 26;

CCfgMgr* NewDialogCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

// Also FALSE when the application object is not a CRivletApp.
BOOL AllTypes()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp && !pApp->IsCorvane();
}

// The map does not own its objects, so RemoveAll alone would leak them. GetNextAssoc moves pos on
// before the delete.
void DeleteNames(CMapWordToOb& names)
{
    for (POSITION pos = names.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* pName = nullptr;
        names.GetNextAssoc(pos, key, pName);
        delete pName;
    }
    names.RemoveAll();
}

}  // namespace

BEGIN_MESSAGE_MAP(CCfgSetNewDialog, CDialog)
    ON_CBN_SELCHANGE(kType, OnSelchangeType)
END_MESSAGE_MAP()

CCfgSetNewDialog::CCfgSetNewDialog(CFGMGR_BASIC_SET_TYPES basicType, CFGMGR_TYPES nativeType, BOOL bNew,
                                   CWnd* pParent)
    : CDialog(IDD, pParent), m_basicType(basicType), m_nativeType(nativeType), m_bNew(bNew)
{
    // A native type of 0 means none is given: the first supported type is taken, or 1 when the
    // list is empty.
    if (nativeType != 0) {
        m_cfgType = nativeType;
        return;
    }
    CWordArray types;
    if (CCfgMgr* pMgr = NewDialogCfgMgr())
        pMgr->GetSupportedTypes(basicType, types, AllTypes());
    m_cfgType = types.GetSize() > 0 ? types[0] : 1;
}

void CCfgSetNewDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kType, m_cbType);
    DDX_Control(pDX, kName, m_edName);
    DDX_Text(pDX, kName, m_strName);
}

BOOL CCfgSetNewDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CCfgMgr* pMgr = NewDialogCfgMgr();
    CMapWordToOb basicNames;
    if (pMgr)
        pMgr->GetBasicTypeNames(basicNames);
    CObject* pBasicName = nullptr;
    // Copied into a CString because DeleteNames frees the object it is read from.
    const CString basicName =
        basicNames.Lookup(static_cast<WORD>(m_basicType), pBasicName) ? static_cast<CCfgTypeName*>(pBasicName)->m_strName : CString();
    DeleteNames(basicNames);
    SetWindowText(CString(m_bNew ? "New " : "Copy ") + basicName);
    m_edName.SetLimitText(kNameLimit);
    // Needs the three ids to be consecutive, 489 to 491.
    CheckRadioButton(kUser, kGlobal, kUser);
    m_userType = 1;
    GetDlgItem(kGroup)->EnableWindow(CTsyLogon::GetGroupConfigRights() == "Y");
    GetDlgItem(kGlobal)->EnableWindow(CTsyLogon::GetGlobalConfigRights() == "Y");
    if (!pMgr)
        return TRUE;
    CWordArray types;
    // A new set may take any supported type of the basic type, a copy only those compatible with
    // the native type.
    if (m_bNew)
        pMgr->GetSupportedTypes(m_basicType, types, AllTypes());
    else
        pMgr->GetCompatibleTypes(m_nativeType, types);
    CMapWordToOb typeNames;
    pMgr->GetTypeNames(typeNames);
    CClstPlnHierarchy clusters;
    CString preselected;
    for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        CObject* pName = nullptr;
        if (!typeNames.Lookup(types[i], pName))
            continue;
        if (types[i] == 36 && !clusters.Contains(HL_TYPE(24)))
            continue;
        const CString& name = static_cast<CCfgTypeName*>(pName)->m_strName;
        const int entry = m_cbType.AddString(name);
        m_cbType.SetItemData(entry, types[i]);
        // Kept by name, not by index, as a later AddString can shift entries in a sorted box.
        if (types[i] == m_cfgType)
            preselected = name;
    }
    DeleteNames(typeNames);
    if (!preselected.IsEmpty())
        m_cbType.SelectString(-1, preselected);
    return TRUE;
}

void CCfgSetNewDialog::OnSelchangeType()
{
    const int entry = m_cbType.GetCurSel();
    if (entry != CB_ERR)
        m_cfgType = static_cast<CFGMGR_TYPES>(m_cbType.GetItemData(entry));
}

void CCfgSetNewDialog::OnOK()
{
    UpdateData(TRUE);
    // Owner codes: 3 global, 2 group, otherwise 1.
    m_userType = IsDlgButtonChecked(kGlobal) == BST_CHECKED ? 3 : IsDlgButtonChecked(kGroup) == BST_CHECKED ? 2 : 1;
    // Retry returns to the open dialog, Cancel closes it; an empty name never reaches
    // CDialog::OnOK.
    if (m_strName.IsEmpty()) {
        if (AfxMessageBox(ResourceText(148), MB_RETRYCANCEL | MB_ICONSTOP) == IDCANCEL)
            EndDialog(IDCANCEL);
        return;
    }
    CDialog::OnOK();
}
