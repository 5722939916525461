/*
 * Edits the header and footer texts of an overlay set, with one text per page position and level.
 * The dialog works on m_aHeaderFooterList, a list of item pointers first taken from the set, and
 * CopyDataFromDlgToCfg puts the list back on save and on OK. Moving to another position or level
 * first stores the typed text, then loads the item found at the new place. Edited items are
 * replaced by new ones, and m_looseItems records those made or displaced so that the destructor
 * can free what nobody holds. The markup and sub-footer functions at the end use none of this
 * state.
 */
#include "viewcfg/HeaderFooterTabsDlg.h"

#include "viewcfg/HFPositionButtons.h"
#include "viewcfg/OwnerScope.h"
#include "PlancoreModule.h"
#include "reportpages/OverlayFieldDlg.h"
#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "CfgMgr.h"
#include "OverlayItem.h"
#include "OverlaySet.h"
#include "SavedInfo.h"

#include "CellCursor.h"
#include "CubeDoc.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "LorvantiDb.h"
#include "SchemaMapping.h"
#include "TsyLogon.h"

#include "afxdlgs.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

constexpr int kSetCombo = 485;
constexpr int kDefaultBox = 315;
constexpr int kLevelCombo = 314;
constexpr int kTextEdit = 267;
constexpr int kFieldsButton = 134;
constexpr int kFontButton = 220;
constexpr int kSaveButton = 148;
const char* const kTooLong = "Text should not exceed 250 characters";

// Items store their horizontal placement with centre and right swapped compared with the place
// table. NewItemFromText applies the same swap when writing; if only one side did, a centre text
// would be found at the right.
bool ItemIsAt(const CSavedOverlayItemInfo& item, O_POS position)
{
    const FHFPlace& place = *HFPlaceOf(position);
    return item.m_nHorzPlacement == SwapCentreAndRight(place.horz) && item.m_nVertPlacement == place.vert;
}

CCfgMgr* HFCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

LOGFONT HFFont(LONG height, LONG weight, BYTE italic, BYTE underline, BYTE pitch, const CString& face)
{
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = pitch;
    // Copies at most 31 bytes, so a 40-character face name loses its last 9. The zeroed structure
    // supplies the terminator.
    const size_t bytes = std::min<size_t>(std::strlen(face.GetString()), LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, face.GetString(), bytes);
    return font;
}

// The text less its trailing carriage returns and line feeds.
CString WithoutReturns(const CString& text)
{
    CString stripped = text;
    StripReturns(stripped);
    return stripped;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHeaderFooterTabsDlg, CDialog)
    ON_BN_CLICKED(115, OnPageTopleft)
    ON_BN_CLICKED(169, OnPageTopcenter)
    ON_BN_CLICKED(170, OnPageTopright)
    ON_BN_CLICKED(171, OnPageBottomleft)
    ON_BN_CLICKED(274, OnOverlay)
    ON_BN_CLICKED(275, OnPageBottomright)
    ON_BN_DOUBLECLICKED(115, OnDoubleclickedPageTopleft)
    ON_BN_DOUBLECLICKED(169, OnDoubleclickedPageTopcenter)
    ON_BN_DOUBLECLICKED(170, OnDoubleclickedPageTopright)
    ON_BN_DOUBLECLICKED(171, OnDoubleclickedPageBottomleft)
    ON_BN_DOUBLECLICKED(274, OnDoubleclickedOverlay)
    ON_BN_DOUBLECLICKED(275, OnDoubleclickedPageBottomright)
    ON_BN_CLICKED(kDefaultBox, OnSetAsDefault)
    ON_BN_CLICKED(kSaveButton, OnSave)
    ON_BN_CLICKED(kFieldsButton, OnButtonFields)
    ON_BN_CLICKED(kFontButton, OnFont)
    ON_EN_CHANGE(kTextEdit, OnTextEdit)
    ON_EN_KILLFOCUS(kTextEdit, OnKillFocusTextEdit)
    ON_CBN_SELCHANGE(kLevelCombo, OnSelchangeComboForLevels)
END_MESSAGE_MAP()

CHeaderFooterTabsDlg::CHeaderFooterTabsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CHeaderFooterTabsDlg::CHeaderFooterTabsDlg(COverlaySet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent,
                                           int bNoDefault, int, int)
    : CDialog(IDD, pParent)
{
    Construct(pSet, level, fieldLevel, nullptr, bNoDefault);
}

CHeaderFooterTabsDlg::CHeaderFooterTabsDlg(COverlaySet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent,
                                           CFldList* pFieldList, int, int)
    : CDialog(IDD, pParent)
{
    Construct(pSet, level, fieldLevel, pFieldList, 0);
}

void CHeaderFooterTabsDlg::Construct(COverlaySet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CFldList* pFieldList,
                                     int bNoDefault)
{
    m_nFieldRecords = 0;
    m_pOverlaySet = pSet;
    m_level = level;
    m_fieldLevel = fieldLevel;
    m_pFieldList = pFieldList;
    m_bNoDefault = bNoDefault;
    m_logFont = FOverlayTextItem::DefaultFont();
    if (m_pOverlaySet) {
        CPtrArray levelItems;
        m_pOverlaySet->GetOverlayCfg(ActiveLevel(), levelItems);
    }
}

CHeaderFooterTabsDlg::~CHeaderFooterTabsDlg()
{
    DeleteFieldRecords();
    // Items the dialog made or replaced that neither the set nor the list holds go with it.
    std::sort(m_looseItems.begin(), m_looseItems.end());
    // An item can be noted twice, once when NewItemFromText makes it and again when ReplaceItem
    // displaces it. Without this step it would be deleted twice; unique needs the sorted order
    // made just above.
    m_looseItems.erase(std::unique(m_looseItems.begin(), m_looseItems.end()), m_looseItems.end());
    for (CSavedOverlayItemInfo* pItem : m_looseItems) {
        bool held = false;
        // Reads the set's array, so the set must outlive the dialog. Items are compared by
        // address, not by content.
        for (INT_PTR i = 0; m_pOverlaySet && i < m_pOverlaySet->m_aItems.GetSize(); ++i)
            held = held || m_pOverlaySet->m_aItems.GetAt(i) == pItem;
        for (INT_PTR i = 0; i < m_aHeaderFooterList.GetSize(); ++i)
            held = held || m_aHeaderFooterList.GetAt(i) == pItem;
        if (!held)
            delete pItem;
    }
}

void CHeaderFooterTabsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSetCombo, m_cbSets);
    DDX_Control(pDX, kLevelCombo, m_cbLevels);
}

// Positions count from 1, the button array from 0.
CButton* CHeaderFooterTabsDlg::PositionButton(O_POS position) { return &m_btnPositions[position - 1]; }

BOOL CHeaderFooterTabsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    m_nCurrentPos = O_TOPCENTER;
    m_nDefaultChecked = 0;
    LoadButtons();

    // The level box is filled and usable only for sets of type 75 or 78.
    const BOOL bLevels = m_pOverlaySet &&
                         (m_pOverlaySet->GetCfgMgrType() == 75 || m_pOverlaySet->GetCfgMgrType() == 78);
    m_cbLevels.EnableWindow(bLevels);
    if (bLevels)
        PopulateLevelsComboBox();
    PopulateOverlaySetComboBox(7);
    InitialiseHeaderFooterList();
    if (m_bNoDefault)
        GetDlgItem(kDefaultBox)->EnableWindow(FALSE);
    // Clears the changed flag only; passing 0 marks no level as dirty.
    OverlaySetChanged(0);
    UpdateDefaults();

    if (m_pOverlaySet) {
        int entry = m_cbSets.FindStringExact(-1, m_pOverlaySet->GetName());
        // A named set that the manager did not list is still shown, with owner type 0. Its type
        // goes in at the index AddString returned, to keep m_userSetTypes parallel to the box.
        if (entry == CB_ERR && !m_pOverlaySet->GetName().IsEmpty()) {
            entry = m_cbSets.AddString(m_pOverlaySet->GetName());
            m_userSetTypes.insert(m_userSetTypes.begin() + entry, 0);
        }
        m_cbSets.SetCurSel(entry);
    }
    m_cbSets.EnableWindow(m_bSetChoice);
    if (m_cbSets.GetCurSel() != CB_ERR) {
        // Needs the selection made above, because the owner type is looked up by the selected
        // entry.
        m_bModifiable = IsCfgSetModifiable();
        if (!m_bModifiable) {
            CString caption;
            GetWindowText(caption);
            SetWindowText(caption + ResourceText(kSetEditorReadOnly));
        }
    }
    // Without a set, or for a set the user may not change, there is nothing to save.
    if (!m_pOverlaySet)
        GetDlgItem(kDefaultBox)->ShowWindow(SW_HIDE);
    if (!m_pOverlaySet || !m_bModifiable)
        GetDlgItem(kSaveButton)->EnableWindow(FALSE);

    UpdateHeaderFooterListByLevelType();
    // Must come before EditHeaderFooterSet, which writes the text through m_edText. Until then
    // OnTextEdit ignores notifications because the control has no window handle.
    m_edText.SubclassDlgItem(kTextEdit, this);
    EditHeaderFooterSet();
    // This limits typing, not text set by the program, and ReadEditText checks the length again.
    m_edText.LimitText(CSavedOverlayItemInfo::kMaxTextLength);
    m_edText.SetFocus();
    m_edText.SetSel(0, -1);
    // FALSE keeps the focus that was just set; TRUE would let Windows move it to the first
    // control.
    return FALSE;
}

void CHeaderFooterTabsDlg::LoadButtons()
{
    for (O_POS position = O_TOPLEFT; position <= O_BOTTOMRIGHT; ++position) {
        CBitmapButton& button = m_btnPositions[position - 1];
        button.AutoLoad(static_cast<UINT>(kHFPositionButtons[position - 1]), this);
        button.SizeToContent();
    }
    // Shows the top centre button pressed, to match the position OnInitDialog starts with.
    m_btnPositions[O_TOPCENTER - 1].SetState(TRUE);
}

void CHeaderFooterTabsDlg::UnselectButtons()
{
    for (CBitmapButton& button : m_btnPositions)
        button.SetState(FALSE);
}

// Rebuilds the set box together with m_userSetTypes, which holds the owner type of each entry at
// the same index. Without a manager or a set, both stay empty.
void CHeaderFooterTabsDlg::PopulateOverlaySetComboBox(int scope)
{
    m_cbSets.ResetContent();
    m_userSetTypes.clear();
    CCfgMgr* pMgr = HFCfgMgr();
    if (!pMgr || !m_pOverlaySet)
        return;
    CWordArray types;
    pMgr->GetCompatibleTypes(m_pOverlaySet->GetCfgMgrType(), types);
    for (INT_PTR t = 0; t < types.GetSize(); ++t) {
        CObList infos;
        pMgr->GetSetInfoByType(types.GetAt(t), infos, scope);
        while (!infos.IsEmpty()) {
            // Each info removed from the list belongs to this loop and is freed at the end of its
            // turn.
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            if (pInfo->GetName() == m_pOverlaySet->GetName())
                m_lSetId = pInfo->GetId();
            const int entry = m_cbSets.AddString(pInfo->GetName());
            m_cbSets.SetItemData(entry, static_cast<DWORD_PTR>(pInfo->GetId()));
            // Inserted rather than appended because a sorting box may put a name in the middle. If
            // "B" is at 0 and "A" then lands at 0, the type of "B" moves to 1 along with it.
            m_userSetTypes.insert(m_userSetTypes.begin() + entry, pInfo->GetUserSetType());
        }
    }
    // If the name is not listed, FindStringExact gives CB_ERR, and passing that on clears the
    // selection.
    m_cbSets.SetCurSel(m_cbSets.FindStringExact(-1, m_pOverlaySet->GetName()));
}

void CHeaderFooterTabsDlg::PopulateLevelsComboBox()
{
    m_cbLevels.ResetContent();
    const CHierarchy hierarchy(m_fieldLevel ? CHierarchy::Product : CHierarchy::Location);
    HL_TYPE level{};
    CString name;
    // A top level of 70 is stepped over, and the loop below ends at the first level of 8 or more.
    int more = hierarchy.GetTop(level, name);
    if (more && level == 70)
        more = hierarchy.GetNext(level, name);
    for (; more && level < 8; more = hierarchy.GetNext(level, name)) {
        const int entry = m_cbLevels.AddString(name);
        // Readers take the level from the item data, so the order of names in the box does not
        // matter to them.
        m_cbLevels.SetItemData(entry, static_cast<DWORD_PTR>(level));
    }
    const HL_TYPE shown = ActiveLevel();
    for (int i = 0; i < m_cbLevels.GetCount(); ++i)
        if (static_cast<HL_TYPE>(m_cbLevels.GetItemData(i)) == shown)
            m_cbLevels.SetCurSel(i);
}

void CHeaderFooterTabsDlg::InitialiseHeaderFooterList()
{
    m_aHeaderFooterList.RemoveAll();
    if (!m_pOverlaySet)
        return;
    // Only pointers are copied, so the list and the set share the same items. An item must
    // therefore not be altered in place, or the change would survive Cancel.
    for (INT_PTR i = 0; i < m_pOverlaySet->m_aItems.GetSize(); ++i)
        m_aHeaderFooterList.Add(m_pOverlaySet->m_aItems.GetAt(i));
}

// Every text is stored with its own level, so there is no level record to repair it from.
void CHeaderFooterTabsDlg::UpdateHeaderFooterListByLevelType() {}

BOOL CHeaderFooterTabsDlg::IsCfgSetModifiable()
{
    const int entry = m_cbSets.GetCurSel();
    // No selection, or an entry without a known owner type, counts as modifiable.
    if (entry == CB_ERR || entry >= static_cast<int>(m_userSetTypes.size()))
        return TRUE;
    return MayChangeSetOfOwner(m_userSetTypes[static_cast<size_t>(entry)]) ? TRUE : FALSE;
}

void CHeaderFooterTabsDlg::UpdateDefaults()
{
    if (m_bNoDefault || !m_pOverlaySet)
        return;
    CString defaultName;
    m_pOverlaySet->GetDefaultSetName(defaultName);
    const bool isDefault = !defaultName.IsEmpty() && defaultName == m_pOverlaySet->GetName();
    CheckDlgButton(kDefaultBox, isDefault ? BST_CHECKED : BST_UNCHECKED);
    // The box is disabled once the set is the default, so here a default can be set but not
    // withdrawn.
    GetDlgItem(kDefaultBox)->EnableWindow(!isDefault);
}

// Gives the index of the first item at this position for the current m_level, or -1. Callers must
// have m_level and the position right before asking.
int CHeaderFooterTabsDlg::FindItem(O_POS position) const
{
    for (INT_PTR i = 0; i < m_aHeaderFooterList.GetSize(); ++i) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_aHeaderFooterList.GetAt(i));
        if (pItem && pItem->m_nLevel == static_cast<int>(m_level) && ItemIsAt(*pItem, position))
            return static_cast<int>(i);
    }
    return -1;
}

void CHeaderFooterTabsDlg::EditHeaderFooterSet()
{
    const int index = FindItem(m_nCurrentPos);
    // Nothing stored at this place: the edit is emptied and the default font taken, but no item is
    // made until text is stored.
    if (index < 0) {
        OnEditText(CPoint(0, 0), 1, m_nCurrentPos);
        return;
    }
    const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_aHeaderFooterList.GetAt(index));
    m_level = static_cast<HL_TYPE>(pItem->m_nLevel);
    if (m_cbLevels.GetCount() > 0)
        m_cbLevels.SetCurSel(static_cast<int>(m_level) - 1);
    OnEditText(pItem);
}

void CHeaderFooterTabsDlg::OnEditText(const CSavedOverlayItemInfo* pItem)
{
    m_logFont = HFFont(pItem->m_lHeight, pItem->m_lWeight, pItem->m_bItalic, pItem->m_bUnderline,
                       pItem->m_nPitchAndFamily, pItem->m_strFaceName);
    m_strText = WithoutReturns(pItem->m_strText);
    m_nEditedPos = m_nCurrentPos;
    // Puts the item's runs into m_edText before SetEditText sets the text and calls
    // RecalculateFieldDetails.
    InitialiseExistingEncodedData(pItem);
    SetEditText(m_strText);
}

void CHeaderFooterTabsDlg::OnEditText(CPoint, int, O_POS position)
{
    m_logFont = FOverlayTextItem::DefaultFont();
    m_nEditedPos = position;
    // Drops the field records of the text shown before; otherwise they would be saved with the
    // next text typed here.
    DeleteFieldRecords();
    m_strText.Empty();
    SetEditText("");
}

void CHeaderFooterTabsDlg::SetEditText(const CString& text)
{
    // Loading a text changes nothing of the set.
    m_bLoadingText = true;
    m_edText.SetWindowText(text);
    m_edText.RecalculateFieldDetails();
    m_bLoadingText = false;
}

// m_aFieldRecords owns the records, while the edit's m_aFieldData holds the same pointers. Both
// are emptied together so the edit is not left with deleted ones.
void CHeaderFooterTabsDlg::DeleteFieldRecords()
{
    for (int i = 0; i < m_nFieldRecords; ++i) {
        delete m_aFieldRecords[i];
        m_aFieldRecords[i] = nullptr;
    }
    m_nFieldRecords = 0;
    m_edText.m_aFieldData.RemoveAll();
}

void CHeaderFooterTabsDlg::InitialiseExistingEncodedData(const CSavedOverlayItemInfo* pItem)
{
    DeleteFieldRecords();
    const int runs = std::min<int>(pItem->m_nEncodedFields, CSavedOverlayItemInfo::kMaxEncodedFields);
    for (int i = 0; i < runs; ++i) {
        // Works on copies, so editing the runs leaves the stored item as it was until a new one
        // replaces it.
        auto* pRecord = new EncodedFieldData(pItem->m_aEncodedFields[i]);
        m_aFieldRecords[m_nFieldRecords++] = pRecord;
        m_edText.m_aFieldData.Add(pRecord);
    }
}

// Trims the text before measuring it, so blanks at the ends do not count; a text of exactly the
// maximum length passes. On FALSE the user has already been told, and the callers return without
// touching the list.
BOOL CHeaderFooterTabsDlg::ReadEditText(CString& text)
{
    m_edText.GetWindowText(text);
    text.Trim();
    if (text.GetLength() <= CSavedOverlayItemInfo::kMaxTextLength)
        return TRUE;
    AfxMessageBox(kTooLong, MB_OK);
    return FALSE;
}

CSavedOverlayItemInfo* CHeaderFooterTabsDlg::NewItemFromText(const CString& text, bool bWithRuns)
{
    auto* pItem = new CSavedOverlayItemInfo;
    // Registered at once, so the destructor frees the item even if it never enters the list.
    m_looseItems.push_back(pItem);
    pItem->m_strText = WithoutReturns(text);
    pItem->m_bTextItem = 1;
    // Runs are copied by value, up to the item's capacity, since the edit's records are deleted
    // when another text is loaded.
    if (bWithRuns) {
        const INT_PTR runs = std::min<INT_PTR>(m_edText.m_aFieldData.GetSize(), CSavedOverlayItemInfo::kMaxEncodedFields);
        for (INT_PTR i = 0; i < runs; ++i)
            pItem->m_aEncodedFields[i] = *static_cast<EncodedFieldData*>(m_edText.m_aFieldData.GetAt(i));
        pItem->m_nEncodedFields = static_cast<int>(runs);
    }
    pItem->m_nHorzPlacement = SwapCentreAndRight(HFPlaceOf(m_nCurrentPos)->horz);
    pItem->m_nVertPlacement = HFPlaceOf(m_nCurrentPos)->vert;
    pItem->m_lHeight = m_logFont.lfHeight;
    pItem->m_lWeight = m_logFont.lfWeight;
    pItem->m_bItalic = m_logFont.lfItalic;
    pItem->m_bUnderline = m_logFont.lfUnderline;
    pItem->m_nPitchAndFamily = m_logFont.lfPitchAndFamily;
    pItem->m_strFaceName = CString(m_logFont.lfFaceName).Left(LF_FACESIZE - 1);
    pItem->m_nLevel = static_cast<int>(m_level);
    return pItem;
}

// The index must come from FindItem on the unchanged list.
void CHeaderFooterTabsDlg::ReplaceItem(int index, CSavedOverlayItemInfo* pItem)
{
    auto* pOld = static_cast<CSavedOverlayItemInfo*>(m_aHeaderFooterList.GetAt(index));
    m_aHeaderFooterList.SetAt(index, pItem);
    // The set's array may still hold the old item until the list is copied back.
    if (pOld)
        m_looseItems.push_back(pOld);
}

void CHeaderFooterTabsDlg::SetHeaderFooterItem()
{
    CString text;
    if (!ReadEditText(text) || text.IsEmpty())
        return;
    CSavedOverlayItemInfo* pItem = NewItemFromText(text, true);
    m_bChanged = TRUE;
    // Marks the current m_level dirty in the set, so it has to run while m_level is still the
    // level the text belongs to.
    OverlaySetChanged(1);
    const int index = FindItem(m_nCurrentPos);
    if (index >= 0)
        ReplaceItem(index, pItem);
    else
        AddHeaderFooterItem(pItem);
}

void CHeaderFooterTabsDlg::AddHeaderFooterItem(CSavedOverlayItemInfo* pItem)
{
    pItem->m_nLevel = static_cast<int>(m_level);
    m_aHeaderFooterList.Add(pItem);
}

void CHeaderFooterTabsDlg::OnTextEdit()
{
    if (!m_edText.m_hWnd || m_bLoadingText)
        return;
    CString text;
    if (!ReadEditText(text))
        return;
    m_edText.RecalculateFieldDetails();
    // Typing updates only an item that already exists. At an empty place the text waits for
    // OnKillFocusTextEdit, so no item is made for a half-typed text.
    const int index = FindItem(m_nCurrentPos);
    if (index < 0)
        return;
    if (!text.IsEmpty())
        m_bChanged = TRUE;
    // An emptied edit also replaces the item, with an empty text and no runs. This is how a text
    // is cleared, because SetHeaderFooterItem ignores empty ones.
    ReplaceItem(index, NewItemFromText(text, !text.IsEmpty()));
    m_bChanged = TRUE;
}

void CHeaderFooterTabsDlg::OnKillFocusTextEdit()
{
    CString text;
    if (!ReadEditText(text) || text.IsEmpty())
        return;
    // A text holding either mark is not stored from here. It reaches the list through
    // OnButtonFields, or through OnTextEdit where an item already exists.
    if (text.Find("$#") >= 0 || text.Find("#$") >= 0)
        return;
    const int index = FindItem(m_nCurrentPos);
    if (index >= 0) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_aHeaderFooterList.GetAt(index));
        // Stops a mere loss of focus from replacing the item and marking the set changed. A
        // difference in case alone counts as the same text.
        if (pItem->m_strText.CompareNoCase(text) == 0)
            return;
    }
    SetHeaderFooterItem();
}

void CHeaderFooterTabsDlg::ChoosePosition(O_POS position)
{
    // The text typed is stored at the position it was typed at, as when the edit loses the
    // focus to the button.
    OnKillFocusTextEdit();
    UnselectButtons();
    PositionButton(position)->SetState(TRUE);
    // Changed only after the old text is stored, because FindItem and NewItemFromText both work
    // from m_nCurrentPos. Set any earlier, the typed text would land at the new position.
    m_nCurrentPos = position;
    EditHeaderFooterSet();
    m_edText.SetFocus();
    m_edText.SetSel(0, -1);
}

void CHeaderFooterTabsDlg::OnPageTopleft() { ChoosePosition(O_TOPLEFT); }
void CHeaderFooterTabsDlg::OnPageTopcenter() { ChoosePosition(O_TOPCENTER); }
void CHeaderFooterTabsDlg::OnPageTopright() { ChoosePosition(O_TOPRIGHT); }
void CHeaderFooterTabsDlg::OnPageBottomleft() { ChoosePosition(O_BOTTOMLEFT); }
// Despite its name, this handler serves the bottom centre button.
void CHeaderFooterTabsDlg::OnOverlay() { ChoosePosition(O_BOTTOMCENTER); }
void CHeaderFooterTabsDlg::OnPageBottomright() { ChoosePosition(O_BOTTOMRIGHT); }

void CHeaderFooterTabsDlg::OnDoubleclickedPageTopleft() { ChoosePosition(O_TOPLEFT); OnEdit(); }
void CHeaderFooterTabsDlg::OnDoubleclickedPageTopcenter() { ChoosePosition(O_TOPCENTER); OnEdit(); }
void CHeaderFooterTabsDlg::OnDoubleclickedPageTopright() { ChoosePosition(O_TOPRIGHT); OnEdit(); }
void CHeaderFooterTabsDlg::OnDoubleclickedPageBottomleft() { ChoosePosition(O_BOTTOMLEFT); OnEdit(); }
void CHeaderFooterTabsDlg::OnDoubleclickedOverlay() { ChoosePosition(O_BOTTOMCENTER); OnEdit(); }
void CHeaderFooterTabsDlg::OnDoubleclickedPageBottomright() { ChoosePosition(O_BOTTOMRIGHT); OnEdit(); }

void CHeaderFooterTabsDlg::OnEdit()
{
    if (m_bModifiable)
        EditHeaderFooterSet();
}

void CHeaderFooterTabsDlg::OnSelchangeComboForLevels()
{
    const int entry = m_cbLevels.GetCurSel();
    if (entry == CB_ERR)
        return;
    // Stores the text under the old level; once m_level changes, the new item would be given the
    // wrong one.
    OnKillFocusTextEdit();
    m_level = static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry));
    EditHeaderFooterSet();
    m_edText.SetFocus();
    m_edText.SetSel(0, -1);
}

void CHeaderFooterTabsDlg::OnButtonFields()
{
    // The lambda picks the field dialog by the kind of set. Types 75 and 78 use the level selected
    // in the box, or m_level if none is; otherwise a supplied field list is used, and failing that
    // the active level.
    EncodedFieldData* pRecord = InsertPickedFieldRun(m_edText, m_nFieldRecords >= kMaxFieldRecords, [this]() {
        const CFGMGR_TYPES type = m_pOverlaySet ? m_pOverlaySet->GetCfgMgrType() : 0;
        const int entry = m_cbLevels.GetCurSel();
        if (type == 75 || type == 78)
            return std::make_unique<COverlayFieldDlg>(
                entry == CB_ERR ? m_level : static_cast<HL_TYPE>(m_cbLevels.GetItemData(entry)), this);
        if (m_pFieldList)
            return std::make_unique<COverlayFieldDlg>(HL_NONE, m_pFieldList, this);
        return std::make_unique<COverlayFieldDlg>(ActiveLevel(), this);
    });
    if (!pRecord)
        return;
    // The array takes ownership and DeleteFieldRecords frees the record. This write relies on the
    // helper returning null when told that the array is full.
    m_aFieldRecords[m_nFieldRecords++] = pRecord;
    SetHeaderFooterItem();
}

void CHeaderFooterTabsDlg::OnFont()
{
    // The dialog works on a copy, so cancelling leaves the current font alone.
    LOGFONT font = m_logFont;
    CFontDialog dialog(&font, CF_TTONLY | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_logFont = dialog.m_lf;
    // Rebuilds the existing item with the new font. At an empty place nothing is stored yet, but
    // m_logFont is used once text is typed there.
    OnTextEdit();
}

void CHeaderFooterTabsDlg::OnSetAsDefault()
{
    if (!m_pOverlaySet)
        return;
    // The default is recorded by name, so a set without one is refused and the tick taken back.
    if (m_pOverlaySet->GetName().IsEmpty()) {
        AfxMessageBox(ResourceText(kSetEditorNameFirst), MB_OK);
        CheckDlgButton(kDefaultBox, BST_UNCHECKED);
        return;
    }
    // Answering No skips the save but still makes the set the default.
    if (m_bChanged && AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO) == IDYES)
        OnSave();
    if (CCfgMgr* pMgr = HFCfgMgr())
        pMgr->SetAsDefault(m_pOverlaySet->GetCfgMgrType(), m_pOverlaySet->GetName(), 0);
    // Sets the box from the default the set now reports, not from the user's click.
    UpdateDefaults();
}

void CHeaderFooterTabsDlg::OnSave()
{
    if (!m_pOverlaySet)
        return;
    if (!m_bModifiable) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    // SaveLevel is given only a level number, so the edited items must be in the set beforehand.
    CopyDataFromDlgToCfg();
    // After a failed save the changed flag stays set, so OK will ask again.
    if (SaveMultiLevel(true))
        m_bChanged = FALSE;
    PopulateOverlaySetComboBox(7);
}

// Saves the level of each listed item in turn. With bPromptFirst, a failure of the first attempt
// ends the whole save; a later failure only makes the result FALSE. If the second of three fails,
// the first and third are still saved.
BOOL CHeaderFooterTabsDlg::SaveMultiLevel(bool bPromptFirst)
{
    if (!m_pOverlaySet || m_aHeaderFooterList.GetSize() == 0)
        return TRUE;
    BOOL result = TRUE;
    bool first = true;
    for (INT_PTR i = 0; i < m_aHeaderFooterList.GetSize(); ++i) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_aHeaderFooterList.GetAt(i));
        // Items of level 0 are not saved and do not use up the first attempt.
        if (!pItem || pItem->m_nLevel == 0)
            continue;
        const BOOL saved = m_pOverlaySet->SaveLevel(pItem->m_nLevel, 1);
        if (!saved && bPromptFirst && first)
            return FALSE;
        if (!saved)
            result = FALSE;
        first = false;
    }
    return result;
}

void CHeaderFooterTabsDlg::CopyDataFromDlgToCfg()
{
    if (!m_pOverlaySet)
        return;
    // RemoveAll drops the pointers without deleting the items. Those no longer in the list were
    // noted by ReplaceItem and go with the dialog.
    m_pOverlaySet->m_aItems.RemoveAll();
    for (INT_PTR i = 0; i < m_aHeaderFooterList.GetSize(); ++i)
        m_pOverlaySet->m_aItems.Add(m_aHeaderFooterList.GetAt(i));
}

void CHeaderFooterTabsDlg::OverlaySetChanged(int bChanged)
{
    // Passing 0 resets the dialog's flag but leaves any dirty mark already made in the set.
    m_bChanged = bChanged;
    if (bChanged && m_pOverlaySet)
        m_pOverlaySet->MarkLevelAsDirty(static_cast<int>(m_level), 1);
}

void CHeaderFooterTabsDlg::OnOK()
{
    // If the transfer fails, the dialog stays open and nothing is copied.
    if (!UpdateData(TRUE))
        return;
    // The text being typed is stored as if the edit lost the focus.
    OnKillFocusTextEdit();
    m_nDefaultChecked = IsDlgButtonChecked(kDefaultBox) == BST_CHECKED;
    // Only asks the modal loop to end. The window and its controls still exist, so the question
    // and the refill of the set box below can follow.
    EndDialog(IDOK);
    // The set takes the edits before the question is asked. Answering No leaves them in memory,
    // unsaved, with the current level marked dirty.
    CopyDataFromDlgToCfg();
    if (m_bChanged) {
        if (AfxMessageBox(ResourceText(kSetEditorAskSave), MB_YESNO) == IDYES) {
            SaveMultiLevel(false);
            PopulateOverlaySetComboBox(7);
            m_bChanged = FALSE;
        } else {
            CopyDataFromDlgToCfg();
            OverlaySetChanged(1);
        }
    }
    // From here on, the destructor judges what is still in use by the set's array alone.
    m_aHeaderFooterList.RemoveAll();
}

void CHeaderFooterTabsDlg::OnCancel()
{
    EndDialog(IDCANCEL);
    // The list is dropped without being copied back, so the set keeps its items as they were at
    // the last save or at opening. Those made since are freed by the destructor.
    m_aHeaderFooterList.RemoveAll();
    UpdateData(TRUE);
    m_nDefaultChecked = IsDlgButtonChecked(kDefaultBox) == BST_CHECKED;
}

// Replaces $D with the local date and time, $P with the page and $N with the page count. For page
// 2 of 5, "Page $P of $N" becomes "Page 2 of 5". Blanks at both ends are trimmed.
void CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(CString& text, unsigned page, unsigned pages)
{
    CString work = text;
    work.Trim();
    if (work.Find("$D") >= 0) {
        const int open = work.Find('{');
        const int close = work.Find('}');
        CString format = "%c";
        if (open >= 0 || close >= 0) {
            // Braces hold a strftime format. "On $D{%H:%M}" gives the format "%H:%M", loses the
            // braces and then the format text, and is left as "On $D" for the time to replace. A
            // single brace, or a pair in the wrong order, gives an empty format, and $D then
            // vanishes.
            format = open >= 0 && close > open ? work.Mid(open + 1, close - open - 1) : CString();
            work.Remove('{');
            work.Remove('}');
            if (!format.IsEmpty())
                work.Replace(format, "");
        }
        char formatted[128] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // strftime returns 0 when the result does not fit the 128 bytes, and the buffer's content
        // is then undefined, so it is reset to an empty string.
        if (!format.IsEmpty() && std::strftime(formatted, sizeof formatted, format, &local) == 0)
            formatted[0] = '\0';
        work.Replace("$D", formatted);
    }
    CString number;
    number.Format("%u", page);
    work.Replace("$P", number);
    number.Format("%u", pages);
    work.Replace("$N", number);
    text = work;
}

CString CHeaderFooterTabsDlg::GetSubFooterText()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    // Any missing link from the application to the mapping ends in null here and gives an empty
    // text.
    if (!pMap)
        return CString();
    const int tableNo = pMap->GetTableNo("TSYAPP.TESS_CONFIG");
    CCellCursor cursor(pDb, HL_SECTION, 0);
    CPtrList values;
    cursor.DBValues(CFieldIdConv::AppField2MapField(998, tableNo), values);
    CString text;
    // Only the first value counts, and the literal "<NULL>" is treated as no text.
    if (!values.IsEmpty()) {
        text = static_cast<CDV*>(values.GetHead())->GetString();
        if (text == "<NULL>")
            text.Empty();
    }
    // The values read belong to this function. The text was copied out above, so they can go now.
    while (!values.IsEmpty())
        delete static_cast<CDV*>(values.RemoveHead());
    text.Trim();
    return text;
}

LOGFONT CHeaderFooterTabsDlg::GetSubFooterFont()
{
    LOGFONT font{};
    // A negative height asks for the height of the characters, not of the whole cell. The face
    // name stays empty, which leaves the choice of face to GDI.
    font.lfHeight = -10;
    font.lfWeight = 10;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0;
    return font;
}
