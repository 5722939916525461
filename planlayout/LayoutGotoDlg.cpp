/*
 * Runs a find-and-step search over the cells of a layout. The chosen field and value pass through
 * SearchValue. OnFind then walks the cell tree with FindInChildren, which fills m_Matches and
 * selects the first hit, and OnFindNext moves m_pCurrentMatch along that list. m_strLastSearch
 * decides between stepping and searching afresh, so a change of field empties it. Closing hands
 * the field and value back to the view, and the object then deletes itself.
 */
#include "LayoutGotoDlg.h"

#include "Layout.h"
#include "LayoutShell.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "ModelServices.h"

#include "AppOptions.h"
#include "DV.h"
#include "FldList.h"
#include "MapField.h"
#include "Preference.h"

#include "VObject.h"
#include "VViewport.h"

#include <algorithm>
#include <vector>

namespace {
// String resource ids: AfxMessageBox loads the text that belongs to each.
constexpr UINT kChooseField = 52024;
constexpr UINT kEnterValue = 52025;
constexpr UINT kNotFound = 52026;
constexpr UINT kSelectObject = 52027;
constexpr DWORD kFindFieldMask = 0x800003;

// Id 0 stands for no field and yields null without asking the services, so callers test the result
// before using it.
const CMapField* FindField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices && fieldId ? pServices->GetMapField(fieldId) : nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(CLayoutGotoDlg, CDialog)
    ON_CBN_SELCHANGE(kField, OnSelchangeField)
    ON_BN_CLICKED(kFindNext, OnFindNext)
    ON_COMMAND(kFind, OnFind)
    ON_BN_CLICKED(kZoom, OnZoom)
    ON_BN_CLICKED(kClose, OnClose)
END_MESSAGE_MAP()

CLayoutGotoDlg::CLayoutGotoDlg(CWnd* pOwner) : CDialog(IDD, pOwner), m_pOwner(pOwner) {}

// OnInitDialog runs inside this call, so SetLayout has to come first; otherwise the field box
// stays empty and no earlier search is restored.
BOOL CLayoutGotoDlg::Create() { return CDialog::Create(IDD, m_pOwner); }

void CLayoutGotoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kValue, m_strValue);
    DDX_CBString(pDX, kField, m_strField);
    // The value list is attached here, during the first data exchange, while the field box is
    // subclassed separately in OnInitDialog.
    DDX_Control(pDX, kValueList, m_ctlValueList);
}

BOOL CLayoutGotoDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_ctlValueList; ShowValueList and
    // LoadLookupValues below depend on it.
    CDialog::OnInitDialog();
    m_ctlField.SubclassDlgItem(kField, this);
    GetDlgItem(kZoom)->EnableWindow(FALSE);
    if (m_pOwner) {
        CRect owner, own;
        m_pOwner->GetWindowRect(&owner);
        GetWindowRect(&own);
        // Lines up the right edges and keeps top and size: with the owner's right edge at 1000 and
        // a width of 300, the left edge becomes 700.
        MoveWindow(owner.right - own.Width(), own.top, own.Width(), own.Height());
    }
    if (!m_pLayout)
        return TRUE;

    const HL_TYPE level = m_pLayout->GetCurrentLevel();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (CFldList* pList = pShell ? pShell->CreateLevelFieldList(level, kFindFieldMask) : nullptr) {
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            const auto* pField = static_cast<const CMapField*>(pList->GetNext(pos));
            const int item = m_ctlField.AddString(pField->GetName());
            // The id is stored at the index AddString returned, so it stays with its name even if
            // the box sorts its entries.
            m_ctlField.SetItemData(item, pField->GetId());
        }
        delete pList;
    }

    // The field the view remembers for this level wins; without one, a preference keyed by the
    // level number is read, for level 4 "FIND_DEFAULT_FIELD_ID_LV4". If that gives 0 too, no field
    // is preselected.
    WORD fieldId = m_pLayout->GetFindField(level);
    if (!fieldId) {
        CString key;
        key.Format("FIND_DEFAULT_FIELD_ID_LV%d", static_cast<int>(level));
        fieldId = static_cast<WORD>(CPreference::GetSetting(key, 0));
    }
    const CString remembered = m_pLayout->GetFindValue(level);
    const CMapField* pField = FindField(fieldId);
    if (pField && pField->GetLookupFieldId()) {
        // Records which field the value list is filled for, so that OnSelchangeField can tell
        // whether it must reload.
        m_nLookupField = fieldId;
        ShowValueList(true);
        LoadLookupValues(fieldId, remembered);
    } else {
        ShowValueList(false);
    }
    for (int i = 0; i < m_ctlField.GetCount(); ++i)
        if (m_ctlField.GetItemData(i) == fieldId)
            m_ctlField.SetCurSel(i);
    // The remembered text goes into the edit only for a listed field without a lookup; a lookup
    // field had its entry selected while its list was loaded.
    if (m_ctlField.GetCurSel() >= 0 && !m_nLookupField) {
        m_strValue = remembered;
        SetDlgItemText(kValue, m_strValue);
    }
    return TRUE;
}

void CLayoutGotoDlg::ShowValueList(bool list)
{
    m_ctlValueList.ShowWindow(list ? SW_SHOW : SW_HIDE);
    GetDlgItem(kValue)->ShowWindow(list ? SW_HIDE : SW_SHOW);
}

// Appends to the list without clearing it, so a caller that changes the field empties it first, as
// OnSelchangeField does. Without a field or a database the list is left as it is.
void CLayoutGotoDlg::LoadLookupValues(WORD fieldId, const CString& select)
{
    const CMapField* pField = FindField(fieldId);
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    if (!pField || !pDb)
        return;
    CMapWordToOb values;
    {
        CCellCursor cursor(pDb, HL_NONE, 0);
        cursor.DBLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), values);
    }
    // The list in the order of the keys, as the table numbers them.
    std::vector<WORD> keys;
    // The map is hashed and gives its keys in no useful order, so they are copied out to be
    // sorted.
    for (POSITION pos = values.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* pValue = nullptr;
        values.GetNextAssoc(pos, key, pValue);
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    for (WORD key : keys) {
        CObject* pValue = nullptr;
        values.Lookup(key, pValue);
        const CString text = static_cast<CDV*>(pValue)->GetText();
        const int item = m_ctlValueList.AddString(text);
        m_ctlValueList.SetItemData(item, key);
        // With several entries of the same text the one with the lowest key is chosen, because
        // later ones find a selection already made.
        if (text == select && m_ctlValueList.GetCurSel() < 0)
            m_ctlValueList.SetCurSel(item);
        // CMapWordToOb does not delete the objects it points to, so each value is freed once its
        // text has been copied.
        delete pValue;
    }
    if (m_ctlValueList.GetCurSel() < 0 && m_ctlValueList.GetCount() > 0)
        m_ctlValueList.SetCurSel(0);
}

void CLayoutGotoDlg::OnSelchangeField()
{
    const int selected = m_ctlField.GetCurSel();
    if (selected >= 0) {
        const auto fieldId = static_cast<WORD>(m_ctlField.GetItemData(selected));
        const CMapField* pField = FindField(fieldId);
        if (pField && pField->GetLookupFieldId()) {
            ShowValueList(true);
            // Going from a lookup field to a plain one and back keeps the loaded list and its
            // selection, since m_nLookupField still names that field.
            if (m_nLookupField != fieldId) {
                m_nLookupField = fieldId;
                m_ctlValueList.ResetContent();
                LoadLookupValues(fieldId, CString());
                m_ctlValueList.SetCurSel(m_ctlValueList.GetCount() > 0 ? 0 : -1);
            }
        } else {
            ShowValueList(false);
        }
    }
    // The next Find Next searches anew.
    m_strLastSearch.Empty();
}

void CLayoutGotoDlg::FindValue(WORD fieldId, const CString& value)
{
    int item = -1;
    for (int i = 0; i < m_ctlField.GetCount() && item < 0; ++i)
        if (m_ctlField.GetItemData(i) == fieldId)
            item = i;
    if (item < 0)
        return;
    if (m_ctlField.GetCurSel() != item) {
        m_ctlField.SetCurSel(item);
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to switch the
        // controls and load the list.
        OnSelchangeField();
    }
    const CMapField* pField = FindField(fieldId);
    if (pField && pField->GetLookupFieldId()) {
        // Text is tried before key: "12" picks an entry reading 12 if there is one, otherwise the
        // entry whose key is 12. If neither exists, entry stays -1, the selection is cleared and
        // SearchValue asks for a value.
        int entry = m_ctlValueList.FindStringExact(-1, value);
        for (int i = 0; i < m_ctlValueList.GetCount() && entry < 0; ++i) {
            CString key;
            key.Format("%d", static_cast<int>(m_ctlValueList.GetItemData(i)));
            if (key == value)
                entry = i;
        }
        m_ctlValueList.SetCurSel(entry);
    } else {
        SetDlgItemText(kValue, value);
    }
    // Repeating the same field and value therefore steps to the next match instead of searching
    // again.
    OnFindNext();
}

// For a lookup field the value is the key in decimal digits, not the text shown in the list. A
// true result comes with a non-empty value.
bool CLayoutGotoDlg::SearchValue(CString& value, WORD& fieldId)
{
    const int selected = m_ctlField.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(kChooseField, MB_OK);
        return false;
    }
    fieldId = static_cast<WORD>(m_ctlField.GetItemData(selected));
    const CMapField* pField = FindField(fieldId);
    if (pField && pField->GetLookupFieldId()) {
        const int entry = m_ctlValueList.GetCurSel();
        if (entry < 0) {
            AfxMessageBox("Please select a value from the lookup list", MB_OK);
            return false;
        }
        value.Format("%d", static_cast<int>(m_ctlValueList.GetItemData(entry)));
        return true;
    }
    GetDlgItemText(kValue, value);
    if (value.IsEmpty()) {
        AfxMessageBox(kEnterValue, MB_OK);
        return false;
    }
    return true;
}

void CLayoutGotoDlg::OnFindNext()
{
    CString value;
    WORD fieldId = 0;
    if (!SearchValue(value, fieldId))
        return;
    // SearchValue does not succeed with an empty text, so an emptied m_strLastSearch differs from
    // every value and forces a new search. Case is ignored because OnFind stores the text in upper
    // case.
    if (value.CompareNoCase(m_strLastSearch) != 0) {
        m_strLastSearch = value;
        OnFind();
        return;
    }
    if (!m_pCurrentMatch || !m_pLayout)
        return;
    POSITION pos = m_Matches.Find(const_cast<CCubeCell*>(m_pCurrentMatch));
    if (!pos)
        return;
    // GetNext moves pos past the current match and leaves it null after the tail, so the third of
    // three matches is followed by the first.
    m_Matches.GetNext(pos);
    m_pCurrentMatch = static_cast<const CCubeCell*>(pos ? m_Matches.GetAt(pos) : m_Matches.GetHead());
    m_pLayout->GetSelectObjectList().UnselectObjects(true);
    // The view object is looked up again at each step; a cell that has none now is made current
    // but not selected.
    if (m_pLayout->GetViewPort()->ViewObject(m_pCurrentMatch))
        SelectMatch(m_pCurrentMatch);
}

void CLayoutGotoDlg::OnFind()
{
    CString value;
    WORD fieldId = 0;
    if (!SearchValue(value, fieldId) || !m_pLayout)
        return;
    // A typed value in upper case; a lookup key reads the same either way.
    value.MakeUpper();
    m_strLastSearch = value;
    m_pLayout->GetSelectObjectList().UnselectObjects(true);
    // The list and the current match are cleared before the walk, because FindInChildren takes a
    // null m_pCurrentMatch to mean that nothing has been found yet.
    m_Matches.RemoveAll();
    m_pCurrentMatch = nullptr;
    if (const CCubeCell* pRoot = m_pLayout->GetRootCell())
        FindInChildren(pRoot, fieldId, m_strLastSearch, m_strLastSearch.GetLength());
    GetDlgItem(kZoom)->EnableWindow(TRUE);
    if (!m_pCurrentMatch) {
        GetDlgItem(kZoom)->EnableWindow(FALSE);
        AfxMessageBox(kNotFound, MB_OK);
    }
}

// Walks depth first, so m_Matches follows the order of the tree. The parent itself is not
// compared, which leaves the root cell out of the results.
void CLayoutGotoDlg::FindInChildren(const CCubeCell* pParent, WORD fieldId, const CString& text, int length)
{
    const HL_TYPE level = m_pLayout->GetCurrentLevel();
    // Level numbers grow downwards, so a parent deeper than the searched level has nothing to
    // offer.
    if (pParent->GetHierarchyLevel() > level)
        return;
    const CMapField* pField = FindField(fieldId);
    if (!pField)
        return;
    // The parent's shown layer is read only when layering and the preference ask for it.
    const bool layered =
        CAppOptions::LayeringOn() && CPreference::GetSetting("RESTRICT_FIND_TO_ACTIVE_LAYER", 0) != 0;
    const long shownLayer = layered ? pParent->GetLongValue(80) : 0;
    // A shown layer of 0 lifts the restriction. Otherwise, with 2 shown, only children whose own
    // layer is 2 are compared; cells above the searched level are descended into regardless of
    // layer.
    const bool restrict = layered && shownLayer != 0;
    VViewport* pViewport = m_pLayout->GetViewPort();
    POSITION pos = nullptr;
    for (CRelative* pRelative = pParent->GetFirstChild(pos); pRelative; pRelative = pParent->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(pRelative);
        if (!pChild)
            continue;
        if (pChild->GetHierarchyLevel() == level && !(restrict && pChild->GetLongValue(79) != shownLayer)) {
            CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
            pChild->GetValue(fieldId, &value, 0, HL_NONE, nullptr, nullptr, m_pLayout);
            // The comparison uses the text as formatted for display, with the field's decimals,
            // not the raw value.
            CString shown = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
            shown.MakeUpper();
            // Only the first length characters count, so "AB" finds "ABC". A cell without a view
            // object in this viewport is not a match.
            if (shown.Left(length).CompareNoCase(text) == 0 && pViewport->ViewObject(pChild)) {
                // The first hit is selected and shown at once, while later ones only join the list
                // for Find Next.
                if (!m_pCurrentMatch) {
                    m_pCurrentMatch = pChild;
                    SelectMatch(pChild);
                }
                m_Matches.AddTail(const_cast<CCubeCell*>(pChild));
            }
        }
        // Below the searched level nothing more can match.
        if (pChild->GetHierarchyLevel() < level)
            FindInChildren(pChild, fieldId, text, length);
    }
}

// Adds to the selection without clearing it, so both callers run UnselectObjects beforehand.
void CLayoutGotoDlg::SelectMatch(const CCubeCell* pMatch)
{
    CSelectionManager& selection = m_pLayout->GetSelectObjectList();
    selection.m_SelectionType = SELECTION_CELLS;
    selection.SelectObject(m_pLayout->GetViewPort()->ViewObject(pMatch));
    BringIntoWindow(pMatch);
}

void CLayoutGotoDlg::BringIntoWindow(const CCubeCell* pMatch)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    CRect rect;
    m_pLayout->WorldToWindow(pViewport->GetBoundingRect(*pMatch), rect, 0);
    // Conversion can leave the corners swapped; the width, height and intersection below need them
    // in order.
    rect.NormalizeRect();
    CRect client;
    m_pLayout->GetClientRect(&client);
    // Wholly visible: nothing moves; the selection has repainted its place.
    CRect inside;
    if (inside.IntersectRect(rect, client) && inside == rect)
        return;
    // The client's size about the match (half the difference before it, the rest after, so
    // that the size is the client's exactly): the view pans to it at the same scale.
    const int dx = (client.Width() - rect.Width()) / 2, dy = (client.Height() - rect.Height()) / 2;
    // A match 100 wide at left 1000 in a client 800 wide gives dx 350 and a rectangle from 650 to
    // 1450, centred on 1050. For a match wider than the client dx is negative, and its middle part
    // is shown.
    rect.SetRect(rect.left - dx, rect.top - dy, rect.left - dx + client.Width(), rect.top - dy + client.Height());
    m_pLayout->MapWindowRect(rect, client, 0);
}

void CLayoutGotoDlg::OnZoom()
{
    if (!m_pCurrentMatch || !m_pLayout) {
        AfxMessageBox(kSelectObject, MB_OK);
        return;
    }
    CRect rect;
    m_pLayout->WorldToWindow(m_pLayout->GetViewPort()->GetBoundingRect(*m_pCurrentMatch), rect, 0);
    rect.NormalizeRect();
    CRect client;
    m_pLayout->GetClientRect(&client);
    // Leaves an eighth of the client free on each side: 800 by 600 becomes a target of 600 by 450.
    client.DeflateRect(client.Width() / 8, client.Height() / 8);
    m_pLayout->MapWindowRect(rect, client, 1);
}

void CLayoutGotoDlg::OnClose()
{
    // The state is read from the controls, so it must be saved while the window still exists.
    // DestroyWindow leads to PostNcDestroy, which deletes the object, so no member may be used
    // after it.
    SaveFindState();
    DestroyWindow();
}

void CLayoutGotoDlg::OnCancel()
{
    SaveFindState();
    // The view no longer knows the window: a hidden one would stay until the view goes.
    DestroyWindow();
}

void CLayoutGotoDlg::SaveFindState()
{
    // The owner's window may already be gone, hence the check. SendMessage returns only after the
    // owner has handled the notice.
    if (m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd()))
        m_pOwner->SendMessage(WM_LAYOUT_FIND_CLOSED, 0, 0);
    if (!m_pLayout)
        return;
    // The view drops its pointer even when no field is selected; in that case the earlier find
    // state stays as it was.
    m_pLayout->reset_layoutgotodlg();
    const int selected = m_ctlField.GetCurSel();
    if (selected < 0)
        return;
    const auto fieldId = static_cast<WORD>(m_ctlField.GetItemData(selected));
    CString value;
    const CMapField* pField = FindField(fieldId);
    if (pField && pField->GetLookupFieldId()) {
        // The entry's text is saved, not its key, because LoadLookupValues compares texts when the
        // dialog is opened again.
        if (m_ctlValueList.GetCurSel() >= 0)
            m_ctlValueList.GetLBText(m_ctlValueList.GetCurSel(), value);
    } else {
        GetDlgItemText(kValue, value);
    }
    m_pLayout->SetFindState(m_pLayout->GetCurrentLevel(), fieldId, value);
}

void CLayoutGotoDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // The dialog owns itself and must be created with new; this is the last point at which the
    // object exists.
    delete this;
}
