/*
 * Runs a modal dialog that edits the label of one level of a label set, and a smaller one that
 * edits a single row of it. The label's items are unpacked into plain members and a list of rows,
 * the handlers change those and raise a changed flag, and the label itself is rewritten only when
 * the level changes, on a save or on OK. The set combo can swap the set being edited, so the
 * dialog tells the caller's set from one it fetched itself. Level, field level and set choice each
 * refill the lists that depend on them.
 */
#include "viewcfg/LabelDlg.h"

#include "viewcfg/LabelFont.h"
#include "viewcfg/OwnerScope.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "CfgMgr.h"
#include "LabelSet.h"
#include "SavedInfo.h"

#include "Label.h"

#include "FieldIdConv.h"
#include "FldList.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "TsyLogon.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kHPosLeft = 116;
constexpr int kHPosCenter = 237;
constexpr int kHPosRight = 172;
constexpr int kVPosTop = 117;
constexpr int kVPosCenter = 238;
constexpr int kVPosBottom = 173;
// These three ids must stay consecutive and in this order of ends: UpdateControls hands kBestFit
// and kVertical to CheckRadioButton as a range, and each id from 1011 to 1013 but the chosen one
// is unticked.
constexpr int kBestFit = 1011;
constexpr int kHorizontal = 1012;
constexpr int kVertical = 1013;
constexpr int kLabelSets = 226;
constexpr int kShowLabels = 224;
constexpr int kDefault = 315;
constexpr int kLabelDlgLevels = 314;
constexpr int kFieldLevels = 358;
constexpr int kDbFields = 227;
constexpr int kAdd = 181;
constexpr int kRows = 212;
constexpr int kRemove = 182;
constexpr int kHide = 215;
constexpr int kShow = 112;
constexpr int kLabelDlgEdit = 184;
constexpr int kFont = 220;
constexpr int kLabelDlgSave = 148;
constexpr int kDelete = 219;
constexpr UINT kCaption = 55129;
constexpr UINT kYes = 55130;
constexpr UINT kNo = 55131;
// Upper limit for the line count of a row, applied when CEditLabel closes with OK: a typed 9 is
// stored as 5, a typed 3 stays 3.
constexpr int kMaxLines = 5;

// Null when the running application is not a CRivletApp, as well as when it has no manager, so
// callers test the result before using it.
CCfgMgr* AppCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

CDbWinApp* DbApp() { return dynamic_cast<CDbWinApp*>(AfxGetApp()); }

// Prefers the long name and falls back to the short one, so a field without a long name still gets
// a readable entry.
CString FieldName(const CMapField* pField)
{
    return pField->GetLongName().IsEmpty() ? pField->GetName() : pField->GetLongName();
}
}  // namespace

BEGIN_MESSAGE_MAP(CLabelDlg, CDialog)
    ON_CBN_SELCHANGE(kLabelSets, OnSelchangeLabelSets)
    ON_CBN_SELCHANGE(kLabelDlgLevels, OnSelchangeLevels)
    ON_CBN_SELCHANGE(kFieldLevels, OnSelchangeFieldlevels)
    ON_BN_CLICKED(kOwnerBoxUser, OnLogonUser)
    ON_BN_CLICKED(kOwnerBoxGroup, OnLogonGroup)
    ON_BN_CLICKED(kOwnerBoxGlobal, OnLogonGlobal)
    ON_BN_CLICKED(kBestFit, OnRotationBestFit)
    ON_BN_CLICKED(kHorizontal, OnRotationHorz)
    ON_BN_CLICKED(kVertical, OnRotationVert)
    ON_BN_CLICKED(kHPosLeft, OnHPosLeft)
    ON_BN_CLICKED(kHPosCenter, OnHPosCenter)
    ON_BN_CLICKED(kHPosRight, OnHPosRight)
    ON_BN_CLICKED(kVPosTop, OnVPosTop)
    ON_BN_CLICKED(kVPosCenter, OnVPosCenter)
    ON_BN_CLICKED(kVPosBottom, OnVPosBottom)
    ON_LBN_SELCHANGE(kDbFields, OnSelchangeDBFields)
    ON_LBN_KILLFOCUS(kDbFields, OnKillfocusDBFields)
    ON_LBN_DBLCLK(kDbFields, OnDblclkDBFields)
    ON_LBN_SELCHANGE(kRows, OnSelchangeLabels)
    ON_LBN_KILLFOCUS(kRows, OnKillfocusLabels)
    ON_LBN_DBLCLK(kRows, OnDblclkLabels)
    ON_MESSAGE(WM_DRAGLIST_REORDERED, OnReorderListBox)
    ON_BN_CLICKED(kAdd, OnAdd)
    ON_BN_CLICKED(kRemove, OnRemove)
    ON_BN_CLICKED(kHide, OnHide)
    ON_BN_CLICKED(kShow, OnShow)
    ON_BN_CLICKED(kLabelDlgEdit, OnEdit)
    ON_BN_CLICKED(kFont, OnFont)
    ON_BN_CLICKED(kLabelDlgSave, OnSave)
    ON_BN_CLICKED(kDefault, OnSetAsDefault)
    ON_BN_CLICKED(kDelete, OnDelete)
    ON_BN_CLICKED(kShowLabels, OnShowlabels)
END_MESSAGE_MAP()

CLabelDlg::CLabelDlg(CLabelSet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CFGMGR_TYPES viewType, CWnd* pParent,
                     int bNoDefault, int bAllowSetChoice, int bAllowLevelChoice)
    : CDialog(IDD, pParent),
      m_pLabelSet(pSet),
      m_pPassedSet(pSet),
      m_level(level),
      m_fieldLevel(fieldLevel),
      m_curFieldLevel(fieldLevel ? fieldLevel : level),
      m_viewType(viewType),
      m_bNoDefault(bNoDefault),
      m_bAllowSetChoice(bAllowSetChoice),
      m_bAllowLevelChoice(bAllowLevelChoice)
{
    // m_pLabel is a pointer obtained from the set for the active level. It has to be fetched again
    // whenever the set or the level changes.
    if (m_pLabelSet)
        m_pLabel = m_pLabelSet->GetLabel(ActiveLevel());
    // Two lists are built: one for the row editor, made from both levels when a field level is
    // given, and one for the fields on offer at the current field level. Without a CDbWinApp
    // neither is created here, and the code that fills the list boxes checks for null.
    if (CDbWinApp* pApp = DbApp()) {
        m_pEditFieldList = fieldLevel ? pApp->CreateFieldList(fieldLevel, level) : pApp->CreateFieldList(level, 1);
        m_pDbFieldList = pApp->CreateFieldList(m_curFieldLevel, 0);
        // Type 25 also offers fields requested with 1024. SetValidEntities lets that bit through
        // only at field level 4, so at other levels a field with no other bit is filtered out
        // again when the list box is filled.
        if (m_pDbFieldList && viewType == 25) {
            std::unique_ptr<CFldList> pExtra(pApp->CreateFieldList(static_cast<HL_TYPE>(1), static_cast<DWORD>(1024)));
            m_pDbFieldList->AddToList(pExtra.get());
        }
    }
}

CLabelDlg::~CLabelDlg()
{
    // The rows and both field lists belong to the dialog. The label set is not deleted here:
    // OnCancel disposes of a fetched one, and after OK the current set remains in m_pLabelSet.
    ReleaseRows();
    delete m_pDbFieldList;
    delete m_pEditFieldList;
}

void CLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLabelSets, m_cbSets);
    DDX_Control(pDX, kLabelDlgLevels, m_cbLevels);
    DDX_Control(pDX, kFieldLevels, m_cbFieldLevels);
    DDX_Control(pDX, kDbFields, m_lbDbFields);
    DDX_Control(pDX, kRows, m_lbRows);
    DDX_Check(pDX, kShowLabels, m_bShowLabels);
}

BOOL CLabelDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows. The
    // list and combo calls below need that to have happened.
    CDialog::OnInitDialog();
    CenterDialog(this);
    m_nDefaultChecked = 0;

    // SetTabStops counts in quarters of an average character width, hence the division by 4. With
    // a base width of 8 the stops are 76, 124 and 146, and they separate field name, caption, line
    // count and visibility.
    const int w = LOWORD(GetDialogBaseUnits());
    m_tabStops[0] = w * 38 / 4;
    m_tabStops[1] = w * 62 / 4;
    m_tabStops[2] = w * 73 / 4;
    m_lbRows.SetTabStops(3, m_tabStops);

    if (m_bNoDefault)
        GetDlgItem(kDefault)->EnableWindow(FALSE);
    SetValidEntities();
    // The first fill passes its scope directly because the owner boxes are not ticked until
    // further down, so GetButtonState could not be used yet.
    PopulateLabelSetComboBox(7);
    PopulateLevelsComboBox();
    PopulateFieldLevelsComboBox();
    PopulateDbFieldsListBox();
    PopulateDisplayFieldsListBox();

    // The position buttons show their bitmaps when the resources have them.
    m_btnHLeft.AutoLoad(kHPosLeft, this);
    m_btnHCenter.AutoLoad(kHPosCenter, this);
    m_btnHRight.AutoLoad(kHPosRight, this);
    m_btnVTop.AutoLoad(kVPosTop, this);
    m_btnVCenter.AutoLoad(kVPosCenter, this);
    m_btnVBottom.AutoLoad(kVPosBottom, this);
    UpdateControls();
    // Filling the controls is not an edit. Clearing the flag here keeps a later change of set from
    // asking to save something the user never touched.
    LabelSetChanged(0);
    UpdateDefaults();

    m_cbSets.EnableWindow(m_bAllowSetChoice);
    m_cbLevels.EnableWindow(m_bAllowLevelChoice);
    for (int id : {kOwnerBoxUser, kOwnerBoxGroup, kOwnerBoxGlobal}) {
        // Ticking a box from code sends no BN_CLICKED, so this does not refill the set list.
        CheckDlgButton(id, BST_CHECKED);
        GetDlgItem(id)->EnableWindow(m_bAllowSetChoice);
    }

    const int entry = m_cbSets.GetCurSel();
    // No entry is selected when the set has no name or its name is not in the list. Such a set
    // counts as modifiable and the title is left alone.
    if (entry == CB_ERR) {
        m_bModifiable = TRUE;
    } else {
        CString name;
        m_cbSets.GetLBText(entry, name);
        m_bModifiable = IsCfgSetModifiable();
        SetWindowText(ResourceText(kCaption) + name + (m_bModifiable ? CString() : ResourceText(kSetEditorReadOnly)));
    }
    SetAccessControls();
    // The first row was selected by code, which sends no LBN_SELCHANGE, so the row buttons are
    // given a definite starting state here.
    EnableRowButtons(FALSE, FALSE);
    GetDlgItem(kAdd)->EnableWindow(FALSE);
    return TRUE;
}

// Computes the entity mask used by PopulateDbFieldsListBox. Zero means no filter, which is the
// result for view types not listed. For type 25 it depends on the current field level, so it must
// be computed again after that level changes: 1027 at level 4 is 3 with the 1024 bit added.
void CLabelDlg::SetValidEntities()
{
    m_validEntities = 0;
    if (!m_pLabelSet)
        return;
    switch (m_viewType) {
    case 9: m_validEntities = 8389091; break;
    case 10: m_validEntities = 8388647; break;
    case 25: m_validEntities = m_curFieldLevel == 4 ? 1027 : 3; break;
    default: break;
    }
}

// Refills the set combo for the given owner scope and rebuilds m_userSetTypes beside it. Both must
// keep the same order, since IsCfgSetModifiable looks up the owner type by combo index.
void CLabelDlg::PopulateLabelSetComboBox(int scope)
{
    m_cbSets.ResetContent();
    m_userSetTypes.clear();
    CCfgMgr* pMgr = AppCfgMgr();
    if (!pMgr || !m_pLabelSet)
        return;
    // The sets of every type a view of this type may use.
    CWordArray types;
    pMgr->GetCompatibleTypes(m_viewType, types);
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        CObList infos;
        pMgr->GetSetInfoByType(types.GetAt(t), infos, scope);
        while (!infos.IsEmpty()) {
            // RemoveHead hands over a raw pointer, and the unique_ptr deletes each info once its
            // name, id and owner type have been taken.
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            const int entry = m_cbSets.AddString(pInfo->GetName());
            m_cbSets.SetItemData(entry, static_cast<DWORD_PTR>(pInfo->GetId()));
            // AddString returns the position where the name landed, which in a sorted combo need
            // not be the end. Inserting at the same index shifts the later types just as the combo
            // shifts its entries: if "B" is at 0 and "A" then lands at 0, B's type moves to 1
            // along with its name.
            m_userSetTypes.insert(m_userSetTypes.begin() + entry, pInfo->GetUserSetType());
        }
    }
    // If the set is unnamed, or the scope leaves it out, the index is -1 and the combo shows no
    // selection. The set being edited stays the same.
    m_cbSets.SetCurSel(m_pLabelSet->GetName().IsEmpty() ? -1 : m_cbSets.FindStringExact(-1, m_pLabelSet->GetName()));
}

// Lists the levels the user may edit: product levels when a field level is in use, otherwise
// location levels. A level 70 at the top is passed over and the walk ends before level 20. The
// level number is kept as item data because the position in the combo says nothing about it.
void CLabelDlg::PopulateLevelsComboBox()
{
    m_cbLevels.ResetContent();
    const CHierarchy hierarchy(m_fieldLevel ? CHierarchy::Product : CHierarchy::Location);
    HL_TYPE level{};
    CString name;
    int more = hierarchy.GetTop(level, name);
    if (more && level == 70)
        more = hierarchy.GetNext(level, name);
    for (; more && level != 20; more = hierarchy.GetNext(level, name)) {
        const int entry = m_cbLevels.AddString(name);
        m_cbLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
    }
    // The entry of the level shown is selected.
    const HL_TYPE shown = ActiveLevel();
    for (int i = 0; i < m_cbLevels.GetCount(); ++i)
        if (static_cast<HL_TYPE>(m_cbLevels.GetItemData(i)) == shown)
            m_cbLevels.SetCurSel(i);
}

// Offers the levels whose fields can be put on the label: location levels down to m_level,
// followed by product levels down to m_fieldLevel if there is one. Each walk stops at the first
// level with a number above its limit, so it relies on the hierarchy delivering the levels in
// rising order.
void CLabelDlg::PopulateFieldLevelsComboBox()
{
    m_cbFieldLevels.ResetContent();
    const CHierarchy locations(CHierarchy::Location);
    HL_TYPE level{};
    CString name;
    for (int more = locations.GetTop(level, name); more && level <= m_level; more = locations.GetNext(level, name)) {
        const int entry = m_cbFieldLevels.AddString(name);
        m_cbFieldLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
    }
    if (m_fieldLevel) {
        const CHierarchy products(CHierarchy::Product);
        int more = products.GetTop(level, name);
        if (more && level == 70)
            more = products.GetNext(level, name);
        for (; more && level <= m_fieldLevel; more = products.GetNext(level, name)) {
            const int entry = m_cbFieldLevels.AddString(name);
            m_cbFieldLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
        }
    }
    // Selecting from code sends no CBN_SELCHANGE, so m_curFieldLevel is only displayed here and
    // OnSelchangeFieldlevels does not run.
    for (int i = 0; i < m_cbFieldLevels.GetCount(); ++i)
        if (static_cast<HL_TYPE>(m_cbFieldLevels.GetItemData(i)) == m_curFieldLevel)
            m_cbFieldLevels.SetCurSel(i);
}

void CLabelDlg::PopulateDbFieldsListBox()
{
    SetValidEntities();
    m_lbDbFields.ResetContent();
    if (!m_pDbFieldList)
        return;
    for (POSITION pos = m_pDbFieldList->GetHeadPosition(); pos;) {
        auto* pField = static_cast<CMapField*>(m_pDbFieldList->GetNext(pos));
        // A field is kept when it shares at least one bit with the mask. With mask 3 an entity of
        // 1024 gives 0 and is skipped; with mask 1027 it gives 1024 and is listed.
        if (m_validEntities && !(pField->GetEntity() & m_validEntities))
            continue;
        const int entry = m_lbDbFields.AddString(pField->GetName());
        // The field id is stored rather than the field pointer, so the entries do not depend on
        // the CFldList, which is deleted when the field level changes.
        m_lbDbFields.SetItemData(entry, pField->GetId());
    }
}

// The item data of each line is a pointer to a row owned by m_rows. The index must be that of an
// existing line, because for a bad one GetItemData returns LB_ERR, which is no row.
LabelFieldRow* CLabelDlg::RowAt(int index) const
{
    return reinterpret_cast<LabelFieldRow*>(m_lbRows.GetItemData(index));
}

// Cuts characters off the end until the text is narrower than its column, so that the next tab
// still lands on its stop. The factor 2 turns stop units into pixels for characters 8 pixels wide:
// stops of 76 and 124 give limits of 148 and 88. The loop also ends when the text becomes empty.
void CLabelDlg::TrimStringToFitTabs(CString& text, int column)
{
    const int limit = column == 0 ? 2 * m_tabStops[0] - 4 : 2 * (m_tabStops[1] - m_tabStops[0]) - 8;
    CClientDC dc(this);
    // Measuring needs the dialog's font in the device context, and the old font is put back before
    // the context is released.
    CFont* pOld = dc.SelectObject(GetFont());
    while (!text.IsEmpty() && dc.GetTextExtent(text).cx >= limit)
        text.Delete(text.GetLength() - 1);
    dc.SelectObject(pOld);
}

// Builds the tabbed text of one line. Trimming works on copies, so the row keeps its full name and
// caption, and those full texts are what the label and the row editor get.
CString CLabelDlg::RowLine(const LabelFieldRow& row)
{
    CString field = row.m_strFieldName;
    CString caption = row.m_strCaption;
    TrimStringToFitTabs(field, 0);
    TrimStringToFitTabs(caption, 1);
    CString lines;
    lines.Format("%2d", row.m_nLines);
    return field + "\t" + caption + "\t" + lines + "\t" + ResourceText(row.m_bVisible ? kYes : kNo);
}

// Takes ownership of the row. The pointer is stored in the list before the move, since pRow is
// null afterwards; it stays valid when the vector grows because the row itself is on the heap.
void CLabelDlg::AddRowLine(std::unique_ptr<LabelFieldRow> pRow)
{
    const int line = m_lbRows.AddString(RowLine(*pRow));
    m_lbRows.SetItemData(line, reinterpret_cast<DWORD_PTR>(pRow.get()));
    m_rows.push_back(std::move(pRow));
}

// A list box cannot change the text of a line in place, so the line is deleted and inserted again
// at the same index. Its item data and selection are lost with the deletion and are restored here;
// loops over the selected lines count on both index and selection being unchanged.
void CLabelDlg::RewriteRowLine(int index)
{
    LabelFieldRow* pRow = RowAt(index);
    const BOOL selected = m_lbRows.GetSel(index) > 0;
    m_lbRows.DeleteString(index);
    m_lbRows.InsertString(index, RowLine(*pRow));
    m_lbRows.SetItemData(index, reinterpret_cast<DWORD_PTR>(pRow));
    if (selected)
        m_lbRows.SetSel(index, TRUE);
}

// The lines go first because their item data points into m_rows. The window check is there for the
// destructor, which can run when the list box no longer exists or was never created.
void CLabelDlg::ReleaseRows()
{
    if (m_lbRows.GetSafeHwnd())
        m_lbRows.ResetContent();
    m_rows.clear();
}

// Unpacks m_pLabel into the dialog's members and rows, the reverse of CopyDataFromDlgToCfg. A
// missing label, an empty one, or one whose only item is a line return counts as having no content
// and gets the defaults; a label with a single string is unpacked normally.
void CLabelDlg::PopulateDisplayFieldsListBox()
{
    ReleaseRows();
    BOOL content = FALSE;
    if (m_pLabel) {
        FTextItemDefinition first;
        content = m_pLabel->GetNumItems() >= 2 ||
                  (m_pLabel->GetNumItems() == 1 && m_pLabel->GetItemDefinition(0, first) &&
                   first.m_type != FTextItemDefinition::ITEM_RETURN);
    }
    if (!content) {
        m_orientation = TEXT_HORIZONTAL;
        m_hJustify = JUSTIFY_LEFT;
        m_vJustify = JUSTIFY_BOTTOM;
        m_crText = RGB(0, 0, 0);
        m_crBackground = RGB(255, 255, 255);
        m_bBackgroundVisible = 0;
        m_bScaleToFit = 1;
        m_nMinFontSize = 4;
        ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof m_font, &m_font);
        return;
    }
    m_orientation = m_pLabel->GetOrientation();
    m_hJustify = m_pLabel->GetHorizontalJustification();
    m_vJustify = m_pLabel->GetVerticalJustification();
    m_crText = m_pLabel->GetColor();
    m_crBackground = m_pLabel->GetBackgroundColor();
    m_bBackgroundVisible = m_pLabel->GetBackgroundVisible() ? 1 : 0;
    m_bScaleToFit = m_pLabel->GetScaleToFit() ? 1 : 0;
    m_nMinFontSize = m_pLabel->GetMinFontSize();
    m_font = m_pLabel->GetLogicalFont();

    const CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    // Items are gathered into one pending row until ITEM_RESERVED1 closes it. A string, a value, a
    // return with count 2 and the closing item thus become one row with caption, field and 2
    // lines. Items after the last closing one form no row.
    auto pRow = std::make_unique<LabelFieldRow>();
    const int count = m_pLabel->GetNumItems();
    for (int i = 0; i < count; ++i) {
        FTextItemDefinition item;
        m_pLabel->GetItemDefinition(i, item);
        switch (item.m_type) {
        case FTextItemDefinition::ITEM_VALUE: {
            pRow->m_nFieldId = CFieldIdConv::AppField2MapField(item.m_field, m_level, 0);
            CMapField* pField = nullptr;
            // If the field is not in the current mapping, the row keeps its id with an empty name,
            // so writing the label back still passes on the id.
            if (pMap && pMap->GetField(static_cast<WORD>(pRow->m_nFieldId), pField)) {
                pRow->m_strFieldName = FieldName(pField);
                pRow->m_bVisible = !item.m_bHidden;
            }
            break;
        }
        case FTextItemDefinition::ITEM_STRING: pRow->m_strCaption = item.m_text; break;
        case FTextItemDefinition::ITEM_RETURN: pRow->m_nLines = item.m_count; break;
        case FTextItemDefinition::ITEM_RESERVED1: {
            pRow->m_bVisible = !item.m_bHidden;
            const BOOL hidden = item.m_bHidden;
            AddRowLine(std::move(pRow));
            pRow = std::make_unique<LabelFieldRow>();
            pRow->m_bVisible = !hidden;
            break;
        }
        default: break;
        }
    }
    if (m_lbRows.GetCount() > 0)
        m_lbRows.SetSel(0, TRUE);
}

void CLabelDlg::UpdateControls()
{
    // Releases all six position buttons before pressing the current pair, so that no button stays
    // down from the previous label. Buttons without a window are passed over.
    for (CButton* pButton : {static_cast<CButton*>(&m_btnHLeft), static_cast<CButton*>(&m_btnHCenter),
                             static_cast<CButton*>(&m_btnHRight), static_cast<CButton*>(&m_btnVTop),
                             static_cast<CButton*>(&m_btnVCenter), static_cast<CButton*>(&m_btnVBottom)})
        if (pButton->GetSafeHwnd())
            pButton->SetState(FALSE);
    // Unrecognised values fall back to horizontal, left and bottom, the same as the defaults for a
    // label without content.
    const int rotation = m_orientation == TEXT_VERTICAL ? kVertical : m_orientation == TEXT_BEST_FIT ? kBestFit : kHorizontal;
    CheckRadioButton(kBestFit, kVertical, rotation);
    CButton& hButton = m_hJustify == JUSTIFY_RIGHT ? m_btnHRight : m_hJustify == JUSTIFY_HCENTER ? m_btnHCenter : m_btnHLeft;
    CButton& vButton = m_vJustify == JUSTIFY_TOP ? m_btnVTop : m_vJustify == JUSTIFY_VCENTER ? m_btnVCenter : m_btnVBottom;
    if (hButton.GetSafeHwnd())
        hButton.SetState(TRUE);
    if (vButton.GetSafeHwnd())
        vButton.SetState(TRUE);
    UpdateData(FALSE);
}

// Ticks the box when the current set is the default of this view type, and disables it then, so
// the default can be changed only by choosing another set and not by unticking. Sets are compared
// by name.
void CLabelDlg::UpdateDefaults()
{
    if (m_bNoDefault || !m_pLabelSet)
        return;
    CString defaultName;
    if (CCfgMgr* pMgr = AppCfgMgr())
        pMgr->GetDefaultSetName(defaultName, m_viewType);
    // The empty test matters for an unnamed set: with no default stored, two empty names would
    // otherwise match and tick the box.
    const BOOL isDefault = !defaultName.IsEmpty() && defaultName == m_pLabelSet->GetName();
    CheckDlgButton(kDefault, isDefault ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kDefault)->EnableWindow(!isDefault);
}

void CLabelDlg::SetAccessControls()
{
    // Save too: a set the user may not change is never saved.
    const int ids[] = {224, kBestFit, kHorizontal, kVertical, kHPosLeft, kHPosCenter, kHPosRight,
                       kVPosTop, kVPosCenter, kVPosBottom, kFont, kLabelDlgSave};
    for (int id : ids)
        if (CWnd* pCtrl = GetDlgItem(id))
            pCtrl->EnableWindow(m_bModifiable);
    // Add is only switched off here. Switching it on is left to OnSelchangeDBFields, because it
    // also needs a selected field.
    if (!m_bModifiable)
        GetDlgItem(kAdd)->EnableWindow(FALSE);
}

int CLabelDlg::GetButtonState()
{
    return OwnerScopeOfBoxes(IsDlgButtonChecked(kOwnerBoxUser) == BST_CHECKED, IsDlgButtonChecked(kOwnerBoxGroup) == BST_CHECKED,
                             IsDlgButtonChecked(kOwnerBoxGlobal) == BST_CHECKED);
}

// Judges the entry selected in the combo, which during a change of set is already the new one and
// not yet m_pLabelSet. With no selection the answer is TRUE.
BOOL CLabelDlg::IsCfgSetModifiable()
{
    const int entry = m_cbSets.GetCurSel();
    if (entry == CB_ERR || entry >= static_cast<int>(m_userSetTypes.size()))
        return TRUE;
    return MayChangeSetOfOwner(m_userSetTypes[entry]) ? TRUE : FALSE;
}

// A call with 1 records an edit and marks the active level dirty in the set, provided the set is
// modifiable. A call with 0 clears only the dialog's own flag; the set's dirty marks are not
// touched.
void CLabelDlg::LabelSetChanged(int bChanged)
{
    m_bChanged = bChanged;
    if (bChanged && m_bModifiable && m_pLabelSet)
        m_pLabelSet->MarkLevelAsDirty(ActiveLevel());
}

// Rebuilds the label from the members and rows. The order is taken from the list box and not from
// m_rows, since dragging reorders only the lines. Rows hold full texts, so nothing trimmed for
// display gets into the label.
void CLabelDlg::CopyDataFromDlgToCfg()
{
    if (!m_pLabel)
        return;
    m_pLabel->Erase();
    m_pLabel->SetOrientation(static_cast<FTextOrientation>(m_orientation));
    m_pLabel->SetHorizontalJustification(static_cast<FHorizontalJustification>(m_hJustify));
    m_pLabel->SetVerticalJustification(static_cast<FVerticalJustification>(m_vJustify));
    m_pLabel->SetColor(m_crText);
    m_pLabel->SetBackgroundColor(m_crBackground);
    m_pLabel->SetBackgroundVisible(m_bBackgroundVisible);
    m_pLabel->SetLogicalFont(m_font);
    m_pLabel->SetMinFontSize(m_nMinFontSize);
    m_pLabel->SetScaleToFit(m_bScaleToFit);
    // Each row is written as an optional string, a value, a return and a closing item, the
    // sequence PopulateDisplayFieldsListBox expects. A visible row with caption "Qty: " and 2
    // lines gives four items; without a caption it gives three.
    for (int i = 0; i < m_lbRows.GetCount(); ++i) {
        const LabelFieldRow* pRow = RowAt(i);
        const BOOL hidden = !pRow->m_bVisible;
        if (!pRow->m_strCaption.IsEmpty())
            m_pLabel->AddString(pRow->m_strCaption, hidden);
        m_pLabel->AddValue(static_cast<WORD>(pRow->m_nFieldId), hidden);
        m_pLabel->AddReturn(pRow->m_nLines, hidden);
        m_pLabel->AddReserved1(hidden, hidden);
    }
}

// When this runs, the combo already shows the new entry while m_pLabelSet is still the old set.
// The set pointer cannot be null past the first check, because without a set the combo is left
// empty.
void CLabelDlg::OnSelchangeLabelSets()
{
    const int entry = m_cbSets.GetCurSel();
    if (entry == CB_ERR)
        return;
    CCfgMgr* pMgr = AppCfgMgr();
    if (!pMgr)
        return;
    // Id, name and access right of the chosen entry are read before any save, since OnSave refills
    // the combo and selects the old set again.
    const long chosenId = static_cast<long>(m_cbSets.GetItemData(entry));
    CString chosenName;
    m_cbSets.GetLBText(entry, chosenName);
    const BOOL leftModifiable = m_bModifiable;
    const BOOL chosenModifiable = IsCfgSetModifiable();
    if (m_bChanged && leftModifiable && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO) == IDYES) {
        OnSave();
        // The refill can move entries, so the choice is restored by name and not by index.
        m_cbSets.SetCurSel(m_cbSets.FindStringExact(-1, chosenName));
    }
    LabelSetChanged(0);
    CLabelSet* pChosen = pMgr->GetLabelSet(chosenId);
    if (!pChosen)
        return;
    pChosen->SetCfgMgrType(m_pLabelSet->GetCfgMgrType());
    // A set fetched here and left again is the dialog's to release; the caller's stays.
    if (m_pLabelSet != m_pPassedSet)
        delete m_pLabelSet;
    m_pLabelSet = pChosen;
    // The previous label pointer came from the set just left, so it is replaced before anything
    // reads the label again.
    m_pLabel = m_pLabelSet->GetLabel(ActiveLevel());
    m_bModifiable = chosenModifiable;
    SetWindowText(ResourceText(kCaption) + chosenName + (m_bModifiable ? CString() : ResourceText(kSetEditorReadOnly)));
    PopulateDisplayFieldsListBox();
    UpdateControls();
    UpdateDefaults();
    SetAccessControls();
}

void CLabelDlg::OnSelchangeLevels()
{
    const int entry = m_cbLevels.GetCurSel();
    if (entry == CB_ERR || !m_pLabelSet)
        return;
    // Must come before the level changes: m_pLabel still refers to the old level's label, and
    // edits not yet written would be lost when the rows are refilled below. The changed flag is
    // left as it is, so these edits still count for the question about saving.
    CopyDataFromDlgToCfg();
    const HL_TYPE chosen = static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry));
    // The combo lists product levels exactly when m_fieldLevel is set, so the choice goes to the
    // member that matches. ActiveLevel and the refills below depend on it.
    if (m_fieldLevel)
        m_fieldLevel = chosen;
    else
        m_level = chosen;
    m_pLabel = m_pLabelSet->GetLabel(chosen);
    m_curFieldLevel = chosen;
    if (CDbWinApp* pApp = DbApp())
        ReplaceDbFieldList(pApp->CreateFieldList(chosen, 0));
    PopulateFieldLevelsComboBox();
    PopulateDisplayFieldsListBox();
    PopulateDbFieldsListBox();
    UpdateControls();
}

// Takes ownership of the new list and frees the old one. Null is accepted; the list box is then
// simply left empty.
void CLabelDlg::ReplaceDbFieldList(CFldList* pList)
{
    delete m_pDbFieldList;
    m_pDbFieldList = pList;
}

// Changes only which fields are on offer; the rows and the label stay as they are, so the changed
// flag is not raised.
void CLabelDlg::OnSelchangeFieldlevels()
{
    const int entry = m_cbFieldLevels.GetCurSel();
    if (entry == CB_ERR)
        return;
    const HL_TYPE chosen = static_cast<HL_TYPE>(m_cbFieldLevels.GetItemData(entry));
    m_curFieldLevel = chosen;
    CDbWinApp* pApp = DbApp();
    if (!pApp)
        return;
    auto pList = std::make_unique<CFldList>(pApp->GetLorvantiDb(), chosen, 0);
    if (m_viewType == 25 && chosen == 4) {
        std::unique_ptr<CFldList> pExtra(pApp->CreateFieldList(static_cast<HL_TYPE>(1), static_cast<DWORD>(1024)));
        pList->AddToList(pExtra.get());
    }
    // Sorted after the extra fields are added, so they are merged into the order instead of
    // standing at the end.
    pList->Sort(SORT_ASCENDING);
    ReplaceDbFieldList(pList.release());
    PopulateDbFieldsListBox();
}

// Shared by all three owner boxes, since the scope is worked out from their combined state. The
// set being edited does not change, so its access right is kept even if its name drops out of the
// list.
void CLabelDlg::OnLogonUser()
{
    PopulateLabelSetComboBox(GetButtonState());
    UpdateDefaults();
}

void CLabelDlg::OnLogonGroup() { OnLogonUser(); }

void CLabelDlg::OnLogonGlobal() { OnLogonUser(); }

void CLabelDlg::OnRotationBestFit()
{
    m_orientation = TEXT_BEST_FIT;
    LabelSetChanged(1);
}

void CLabelDlg::OnRotationHorz()
{
    m_orientation = TEXT_HORIZONTAL;
    LabelSetChanged(1);
}

void CLabelDlg::OnRotationVert()
{
    m_orientation = TEXT_VERTICAL;
    LabelSetChanged(1);
}

// The position buttons are push buttons that do not hold each other's state, so each of these
// handlers presses its own and releases the other two in its group. The rotation handlers need no
// such step, being radio buttons.
void CLabelDlg::OnHPosLeft()
{
    m_hJustify = JUSTIFY_LEFT;
    m_btnHLeft.SetState(TRUE);
    m_btnHCenter.SetState(FALSE);
    m_btnHRight.SetState(FALSE);
    LabelSetChanged(1);
}

void CLabelDlg::OnHPosCenter()
{
    m_hJustify = JUSTIFY_HCENTER;
    m_btnHLeft.SetState(FALSE);
    m_btnHCenter.SetState(TRUE);
    m_btnHRight.SetState(FALSE);
    LabelSetChanged(1);
}

void CLabelDlg::OnHPosRight()
{
    m_hJustify = JUSTIFY_RIGHT;
    m_btnHLeft.SetState(FALSE);
    m_btnHCenter.SetState(FALSE);
    m_btnHRight.SetState(TRUE);
    LabelSetChanged(1);
}

void CLabelDlg::OnVPosTop()
{
    m_vJustify = JUSTIFY_TOP;
    m_btnVTop.SetState(TRUE);
    m_btnVCenter.SetState(FALSE);
    m_btnVBottom.SetState(FALSE);
    LabelSetChanged(1);
}

void CLabelDlg::OnVPosCenter()
{
    m_vJustify = JUSTIFY_VCENTER;
    m_btnVTop.SetState(FALSE);
    m_btnVCenter.SetState(TRUE);
    m_btnVBottom.SetState(FALSE);
    LabelSetChanged(1);
}

void CLabelDlg::OnVPosBottom()
{
    m_vJustify = JUSTIFY_BOTTOM;
    m_btnVTop.SetState(FALSE);
    m_btnVCenter.SetState(FALSE);
    m_btnVBottom.SetState(TRUE);
    LabelSetChanged(1);
}

void CLabelDlg::OnSelchangeDBFields() { GetDlgItem(kAdd)->EnableWindow(m_lbDbFields.GetSelCount() > 0 && m_bModifiable); }

void CLabelDlg::OnKillfocusDBFields()
{
    if (m_lbDbFields.GetSelCount() == 0)
        GetDlgItem(kAdd)->EnableWindow(FALSE);
}

void CLabelDlg::OnDblclkDBFields() { OnAdd(); }

// Edit is controlled separately because it works on one row, while Remove, Hide and Show accept
// several.
void CLabelDlg::EnableRowButtons(BOOL bEdit, BOOL bOthers)
{
    GetDlgItem(kLabelDlgEdit)->EnableWindow(bEdit);
    for (int id : {kRemove, kHide, kShow})
        GetDlgItem(id)->EnableWindow(bOthers);
}

void CLabelDlg::OnSelchangeLabels() { EnableRowButtons(m_lbRows.GetSelCount() == 1, TRUE); }

void CLabelDlg::OnKillfocusLabels()
{
    const int selected = m_lbRows.GetSelCount();
    EnableRowButtons(selected == 1, selected >= 1);
}

void CLabelDlg::OnDblclkLabels() { OnEdit(); }

// Raising the flag is enough: the new order is already in the list box, and the label is written
// from there.
LRESULT CLabelDlg::OnReorderListBox(WPARAM, LPARAM)
{
    LabelSetChanged(1);
    return 0;
}

// Adds one row for each selected field and clears its selection as it goes, which does not shift
// the indices. There is no check for duplicates, so the same field can appear in several rows.
void CLabelDlg::OnAdd()
{
    const int count = m_lbDbFields.GetCount();
    for (int i = 0; i < count; ++i) {
        if (m_lbDbFields.GetSel(i) <= 0)
            continue;
        auto pRow = std::make_unique<LabelFieldRow>();
        pRow->m_nFieldId = static_cast<long>(m_lbDbFields.GetItemData(i));
        CString name;
        m_lbDbFields.GetText(i, name);
        pRow->m_strFieldName = name;
        m_lbDbFields.SetSel(i, FALSE);
        AddRowLine(std::move(pRow));
    }
    LabelSetChanged(1);
}

void CLabelDlg::OnRemove()
{
    for (int i = m_lbRows.GetCount() - 1; i >= 0; --i) {
        if (m_lbRows.GetSel(i) <= 0)
            continue;
        // The pointer is fetched before the line is deleted, as the item data goes with it. The
        // row object is erased last, when no line refers to it.
        LabelFieldRow* pRow = RowAt(i);
        m_lbRows.DeleteString(i);
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [pRow](const std::unique_ptr<LabelFieldRow>& p) { return p.get() == pRow; }),
                     m_rows.end());
    }
    EnableRowButtons(FALSE, FALSE);
    LabelSetChanged(1);
}

void CLabelDlg::SetVisibleOfSelection(int bVisible)
{
    if (m_lbRows.GetSelCount() == 0) {
        EnableRowButtons(FALSE, FALSE);
        return;
    }
    for (int i = 0; i < m_lbRows.GetCount(); ++i) {
        if (m_lbRows.GetSel(i) <= 0)
            continue;
        // RewriteRowLine keeps index and selection, so the loop can go on and the user can switch
        // the same rows back at once.
        RowAt(i)->m_bVisible = bVisible;
        RewriteRowLine(i);
    }
    LabelSetChanged(1);
}

void CLabelDlg::OnHide() { SetVisibleOfSelection(0); }

void CLabelDlg::OnShow() { SetVisibleOfSelection(1); }

// Edits the first selected row only. The row editor writes into the row itself on OK, so what
// remains here is to redraw the line; after Cancel the row is unchanged.
void CLabelDlg::OnEdit()
{
    int first = -1;
    for (int i = 0; i < m_lbRows.GetCount() && first < 0; ++i)
        if (m_lbRows.GetSel(i) > 0)
            first = i;
    if (first < 0) {
        EnableRowButtons(FALSE, FALSE);
        return;
    }
    CEditLabel editor(RowAt(first), m_pEditFieldList, this);
    if (editor.DoModal() != IDOK)
        return;
    RewriteRowLine(first);
    LabelSetChanged(1);
}

void CLabelDlg::OnFont()
{
    // CF_INITTOLOGFONTSTRUCT starts the dialog on the current font, and CF_ENABLETEMPLATE needs
    // both the template name and the module handle set below. The results are copied back only
    // after OK.
    CLabelFont dialog(&m_font, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS,
                      nullptr, this);
    dialog.m_cf.lpTemplateName = MAKEINTRESOURCE(CLabelFont::IDD);
    dialog.m_cf.hInstance = AfxGetResourceHandle();
    dialog.m_bScaleToFit = m_bScaleToFit;
    dialog.m_crText = m_crText;
    dialog.m_nBackground = m_bBackgroundVisible;
    dialog.m_crBackground = m_crBackground;
    dialog.m_nMinFontSize = m_nMinFontSize;
    if (dialog.DoModal() != IDOK)
        return;
    m_bScaleToFit = dialog.m_bScaleToFit;
    m_crText = dialog.m_crText;
    m_bBackgroundVisible = dialog.m_nBackground;
    m_crBackground = dialog.m_crBackground;
    m_nMinFontSize = dialog.m_nMinFontSize;
    m_font = dialog.m_logFont;
    LabelSetChanged(1);
}

// Writes the dialog's state into the label first, since the set saves what its labels hold.
void CLabelDlg::OnSave()
{
    if (!m_pLabelSet)
        return;
    if (!m_bModifiable) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    CopyDataFromDlgToCfg();
    // When the user may change levels, several labels can have been edited, so the whole set is
    // saved; otherwise only the active level is.
    if (m_bAllowLevelChoice)
        m_pLabelSet->Save(1, 1);
    else
        m_pLabelSet->SaveLevel(ActiveLevel(), 1);
    LabelSetChanged(0);
    // The list is refilled and selected by the set's current name, and title, access right and
    // default box are then derived from that selection.
    PopulateLabelSetComboBox(7);
    const int entry = m_cbSets.GetCurSel();
    if (entry != CB_ERR) {
        CString name;
        m_cbSets.GetLBText(entry, name);
        m_bModifiable = IsCfgSetModifiable();
        SetWindowText(ResourceText(kCaption) + name + (m_bModifiable ? CString() : ResourceText(kSetEditorReadOnly)));
    }
    SetAccessControls();
    UpdateDefaults();
}

// The default is stored by set name, so a set without a name is refused and the tick is taken
// back. Declining to save does not stop the set from becoming the default; the edits stay pending.
// The closing UpdateDefaults shows what the manager then reports.
void CLabelDlg::OnSetAsDefault()
{
    if (!m_pLabelSet)
        return;
    if (m_pLabelSet->GetName().IsEmpty()) {
        AfxMessageBox(ResourceText(kSetEditorNameFirst), MB_OK);
        CheckDlgButton(kDefault, BST_UNCHECKED);
        return;
    }
    if (m_bChanged && m_bModifiable && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO) == IDYES)
        OnSave();
    if (CCfgMgr* pMgr = AppCfgMgr())
        pMgr->SetAsDefault(m_viewType, m_pLabelSet->GetName(), 0);
    UpdateDefaults();
}

// The hidden "Delete" button and the "&Labels" box drive nothing.
void CLabelDlg::OnDelete() {}

void CLabelDlg::OnShowlabels() {}

// Puts the edits into the set object without saving it. The default box is read before the dialog
// ends, while its window still exists, and a failed UpdateData keeps the dialog open.
void CLabelDlg::OnOK()
{
    if (m_bChanged)
        CopyDataFromDlgToCfg();
    if (!UpdateData(TRUE))
        return;
    m_nDefaultChecked = IsDlgButtonChecked(kDefault) == BST_CHECKED;
    EndDialog(IDOK);
}

void CLabelDlg::OnCancel()
{
    ReleaseRows();
    // A set fetched by switching is the dialog's; the caller keeps the one it passed.
    if (m_pLabelSet != m_pPassedSet) {
        delete m_pLabelSet;
        // Points back to the caller's set, so that nobody reads the deleted one through
        // m_pLabelSet after Cancel.
        m_pLabelSet = m_pPassedSet;
    }
    CDialog::OnCancel();
}

CEditLabel::CEditLabel(LabelFieldRow* pRow, CFldList* pFieldList, CWnd* pParent)
    : CDialog(IDD, pParent), m_pRow(pRow), m_pFieldList(pFieldList)
{
    // Works on copies of the row's values, so leaving with Cancel changes nothing. The field list
    // is only borrowed: CLabelDlg deletes it.
    if (m_pRow) {
        m_strCaption = m_pRow->m_strCaption;
        m_nLines = m_pRow->m_nLines;
        m_nDisplay = m_pRow->m_bVisible ? 1 : 0;
    }
}

void CEditLabel::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 227, m_cbField);
    DDX_Text(pDX, 230, m_strCaption);
    DDX_Text(pDX, 229, m_nLines);
    // DDX_Radio gives the position within the group that starts at 188, so the first button stands
    // for 0, hidden, and the second for 1, visible.
    DDX_Radio(pDX, 188, m_nDisplay);
}

BOOL CEditLabel::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    if (m_pFieldList) {
        for (POSITION pos = m_pFieldList->GetHeadPosition(); pos;) {
            auto* pField = static_cast<CMapField*>(m_pFieldList->GetNext(pos));
            const int entry = m_cbField.AddString(FieldName(pField));
            m_cbField.SetItemData(entry, pField->GetId());
            if (m_pRow && pField->GetId() == m_pRow->m_nFieldId)
                m_cbField.SetCurSel(entry);
        }
    }
    return TRUE;
}

void CEditLabel::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Adds a space so that the caption does not run into the value: "Qty" becomes "Qty ", while
    // "Qty:" or a caption already ending in a space stays as typed. An empty caption stays empty,
    // and no string item is written for it.
    if (!m_strCaption.IsEmpty() && CString(" -:=").Find(m_strCaption[m_strCaption.GetLength() - 1]) < 0)
        m_strCaption += " ";
    if (m_pRow) {
        m_pRow->m_strCaption = m_strCaption;
        m_pRow->m_nLines = std::min(m_nLines, kMaxLines);
        m_pRow->m_bVisible = m_nDisplay;
    }
    EndDialog(IDOK);
}
