// The facings, capping, stacking, nesting, properties, dimensions and justification pages.
#include "layoutdlgs/FormatPages.h"

#include "CubeCell.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Preference.h"
#include "Request.h"

#include <cstdlib>

namespace {

bool IsTypeOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

// Field, control: the facings page's edits in the order its fields are read and written.
const struct {
    // Application field number, turned into a field id for the cell's level when it is read or
    // written.
    int field;
    int control;
} kFacings[9] = {{403, 321}, {425, 320}, {426, 319}, {404, 328}, {421, 332},
                 {422, 331}, {402, 322}, {419, 324}, {420, 323}};
// The "WIDE" and "HIGH" edits.
const int kWideHighEdits[6] = {321, 319, 320, 328, 331, 332};

// The nesting directions' buttons, direction 1 to 6.
const int kNestButtons[6] = {170, 286, 115, 171, 169, 285};

const struct {
    int field;
    int control;
    // The control beside the edit that shows the unit of length.
    int unit;
} kDimensions[6] = {{17, 105, 373}, {18, 104, 374}, {19, 106, 377}, {14, 361, 375}, {15, 362, 376}, {16, 363, 378}};

// The stored x-justification and the radio index swap 2 (right) and 3 (center).
int SwapRightCenter(int value)
{
    return value == 2 ? 3 : value == 3 ? 2 : value;
}

}  // namespace

// Facings ------------------------------------------------------------------------------------

CFacingsPage::CFacingsPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

// Fills the strings before the dialog exists. A page that is never opened keeps them, and
// GetChanges then finds nothing to write.
int CFacingsPage::InitializeData()
{
    for (int i = 0; i < 9; ++i)
        m_strText[i] = ReadText(kFacings[i].field);
    return 1;
}

void CFacingsPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    for (int i = 0; i < 9; ++i) {
        DDX_Control(pDX, kFacings[i].control, m_edits[i]);
        DDX_Text(pDX, kFacings[i].control, m_strText[i]);
    }
}

// The base call comes first because it runs the first data exchange, which attaches the edits and
// fills them.
BOOL CFacingsPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    // For a product on a fixture of type 3, 4 or 6 the wide and high counts can be read but not
    // typed; the deep ones stay open.
    if (Level() == HL_PRODUCT && IsTypeOf(FixtureType(), {3, 4, 6}))
        for (int id : kWideHighEdits)
            SetReadOnly(id, true);
    return TRUE;
}

// The results are joined with |=, which still calls ApplyTextChange after an earlier field has
// changed. A short-circuiting || would drop the remaining edits.
int CFacingsPage::GetChanges(CRequest& request, int item)
{
    int changed = 0;
    for (int i = 0; i < 9; ++i)
        changed |= ApplyTextChange(request, item, kFacings[i].field, m_strText[i], Level());
    return changed;
}

// Capping ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCappingPage, CFormatPage)
    ON_CBN_SELCHANGE(454, OnSelchangeMethod)
END_MESSAGE_MAP()

CCappingPage::CCappingPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

// The map holds plain pointers and does not delete them itself, so the values must be freed here.
CCappingPage::~CCappingPage()
{
    FreeLookup();
}

// Deletes the values first and then empties the map, since RemoveAll drops the pointers without
// deleting what they point to. The map can be filled again afterwards.
void CCappingPage::FreeLookup()
{
    POSITION pos = m_lookup.GetStartPosition();
    while (pos) {
        WORD code = 0;
        CObject* pValue = nullptr;
        m_lookup.GetNextAssoc(pos, code, pValue);
        delete pValue;
    }
    m_lookup.RemoveAll();
}

// The method, field 450, is not read here: OnInitDialog reads it, because it has to be matched
// with the entries of the combo box.
int CCappingPage::InitializeData()
{
    m_strWide = ReadText(407);
    m_strHigh = ReadText(408);
    m_strDeep = ReadText(406);
    m_nFillCapsDeep = static_cast<int>(ReadNumber(453));
    return 1;
}

void CCappingPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    DDX_Control(pDX, 445, m_editWide);
    DDX_Control(pDX, 448, m_editDeep);
    DDX_Control(pDX, 451, m_editHigh);
    DDX_Text(pDX, 445, m_strWide);
    DDX_Text(pDX, 448, m_strDeep);
    DDX_Text(pDX, 451, m_strHigh);
    DDX_Check(pDX, 494, m_nFillCapsDeep);
    DDX_Control(pDX, 454, m_comboMethod);
    // The method is chosen by its entry; only its text is taken.
    if (pDX->m_bSaveAndValidate)
        if (CWnd* pCombo = GetDlgItem(454))
            pCombo->GetWindowText(m_strMethod);
}

// Fills the combo box from the field's lookup, selects the entry with the stored code, and then
// runs the method-change rule once so that the controls match that method.
BOOL CCappingPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    const int current = static_cast<int>(ReadNumber(450));
    // Frees what an earlier opening may have left, so that the new fill does not overwrite owned
    // pointers.
    FreeLookup();
    CModelServices* pServices = CModelServices::FromApp();
    // Without a field definition or model services the lookup stays empty, and the combo box
    // offers no entry.
    if (const CMapField* pField = FieldDef(450); pField && pServices)
        pServices->GetLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), m_lookup);
    CComboBox* pCombo = &m_comboMethod;
    for (POSITION pos = m_lookup.GetStartPosition(); pos;) {
        WORD code = 0;
        CObject* pValue = nullptr;
        m_lookup.GetNextAssoc(pos, code, pValue);
        const CString text = static_cast<CDV*>(pValue)->GetText();
        const int index = pCombo->AddString(text);
        // The code travels with the entry as item data; OnSelchangeMethod reads it back from
        // there, whatever position the entry has in the list.
        pCombo->SetItemData(index, code);
        if (code == current) {
            pCombo->SetCurSel(index);
            // Kept so that GetChanges can tell whether another method was chosen. On a page never
            // opened both texts are empty and so count as equal.
            m_strMethodAtOpening = text;
        }
    }
    // The method read at opening is the previous one: opening changes no fill-caps choice.
    m_nPreviousCode = current;
    UpdateData(FALSE);
    OnSelchangeMethod();
    return TRUE;
}

// Reads the page, applies the rule that ties fill caps deep and the high edit to the method, and
// writes the page back. The first UpdateData picks up what was typed in the edits, which the last
// one would otherwise overwrite with older strings.
void CCappingPage::OnSelchangeMethod()
{
    UpdateData(TRUE);
    const int selected = ::IsWindow(m_comboMethod.GetSafeHwnd()) ? m_comboMethod.GetCurSel() : CB_ERR;
    // No selection counts as code 0, the same as having no method.
    const int code = selected == CB_ERR ? 0 : static_cast<int>(m_comboMethod.GetItemData(selected));
    if (code != 0) {
        // The preference supplies the tick only on the step from no method to a method. Going from
        // code 0 to 2 loads it, while going from 2 to 4 keeps what the planner ticked.
        if (m_nPreviousCode == 0)
            m_nFillCapsDeep = CPreference::GetSetting("ENABLE_FILL_CAPS_DEEP", 0) != 0;
        Enable(494, true);
    } else {
        // Without a method the tick is cleared as well as disabled, so GetChanges writes 0 if the
        // stored value was something else.
        m_nFillCapsDeep = 0;
        Enable(494, false);
    }
    // Set after the test above, which still needs the code of the selection before this one.
    m_nPreviousCode = code;
    // Caps high can be typed for method code 4 and is read-only for the others.
    SetReadOnly(451, code != 4);
    UpdateData(FALSE);
}

// The edits and the tick go through the usual comparison with the old value. The method is handled
// apart, because the page holds its text while the field stores a code.
int CCappingPage::GetChanges(CRequest& request, int item)
{
    int changed = 0;
    changed |= ApplyTextChange(request, item, 407, m_strWide, Level());
    changed |= ApplyTextChange(request, item, 408, m_strHigh, Level());
    changed |= ApplyTextChange(request, item, 406, m_strDeep, Level());
    changed |= ApplyIntChange(request, item, 453, m_nFillCapsDeep, Level());
    if (m_strMethod != m_strMethodAtOpening) {
        // Looks the chosen text up in the lookup to get back to its code. A text that matches no
        // entry writes nothing.
        for (POSITION pos = m_lookup.GetStartPosition(); pos;) {
            WORD code = 0;
            CObject* pValue = nullptr;
            m_lookup.GetNextAssoc(pos, code, pValue);
            if (static_cast<CDV*>(pValue)->GetText() != m_strMethod)
                continue;
            CDV value(DV_LONG);
            value.SetNum(static_cast<long>(code));
            request.SetNewValue(item, FieldId(450), &value);
            changed = 1;
        }
    }
    return changed;
}

// Stacking -----------------------------------------------------------------------------------

CStackPage::CStackPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

// The three switches are read as numbers and feed check boxes, so the stored values are expected
// to be 0 or 1.
int CStackPage::InitializeData()
{
    m_nWide = static_cast<int>(ReadNumber(415));
    m_nDeep = static_cast<int>(ReadNumber(418));
    m_nHigh = static_cast<int>(ReadNumber(416));
    return 1;
}

void CStackPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    DDX_Check(pDX, 305, m_nWide);
    DDX_Check(pDX, 304, m_nDeep);
    DDX_Check(pDX, 1016, m_nHigh);
}

BOOL CStackPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    if (Level() == HL_PRODUCT) {
        // The same fixture types that lock the wide and high facings lock stacking high (1016) and
        // wide (305). Stacking deep (304) stays available.
        const bool fixed = IsTypeOf(FixtureType(), {3, 4, 6});
        Enable(1016, !fixed);
        Enable(305, !fixed);
    }
    return TRUE;
}

// A disabled check box still takes part in the data exchange and returns the value it was given,
// so it counts as unchanged.
int CStackPage::GetChanges(CRequest& request, int item)
{
    int changed = 0;
    changed |= ApplyIntChange(request, item, 415, m_nWide, Level());
    changed |= ApplyIntChange(request, item, 418, m_nDeep, Level());
    changed |= ApplyIntChange(request, item, 416, m_nHigh, Level());
    return changed;
}

// Nesting ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNestPage, CFormatPage)
    ON_BN_CLICKED(288, OnNestOff)
    ON_BN_CLICKED(306, OnNestOn)
    ON_BN_CLICKED(170, OnNestLeft)
    ON_BN_CLICKED(286, OnNestRight)
    ON_BN_CLICKED(115, OnNestUp)
    ON_BN_CLICKED(171, OnNestDown)
    ON_BN_CLICKED(169, OnNestForward)
    ON_BN_CLICKED(285, OnNestBack)
END_MESSAGE_MAP()

CNestPage::CNestPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

// Whether nesting is on is not stored by itself but follows from the direction: 0 means off, any
// other value on.
int CNestPage::InitializeData()
{
    m_nDirection = static_cast<int>(ReadNumber(413));
    if (m_nDirection != 0) {
        m_nNesting = 1;
        m_strVisible = ReadText(414, &m_strUnit);
    } else {
        m_nNesting = 0;
        // The visible depth is left blank rather than shown as 0, and GetChanges relies on the
        // blank to leave field 414 alone.
        m_strVisible.Empty();
        const CMapField* pField = FieldDef(414);
        // No value is read on this path, so the unit comes from the field's format alone. Without
        // a field, format 0 gives the "(m.)" or "(ft.)" label.
        GetLengthUnitLabel(pField ? pField->GetFormatType() : 0, m_strUnit);
    }
    return 1;
}

void CNestPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    DDX_Radio(pDX, 288, m_nNesting);
    DDX_Control(pDX, 307, m_editVisible);
    DDX_Text(pDX, 307, m_strVisible);
    DDX_Text(pDX, 380, m_strUnit);
    // Checked when the page is being saved with nesting on, not when it is filled. strtod reads
    // the leading number and yields 0 if there is none, so "2.5 x" passes as 2.5 while "abc" and a
    // blank are refused.
    if (pDX->m_bSaveAndValidate && m_nNesting == 1 && std::strtod(m_strVisible.GetString(), nullptr) <= 0) {
        // Names the edit at fault before Fail, which puts the focus back there and leaves the
        // exchange by an exception; nothing after Fail runs.
        pDX->PrepareEditCtrl(307);
        AfxMessageBox("Nesting visible value should be greater than zero", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

BOOL CNestPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    // Must come before OnNestOn and OnNestOff, since both pass over buttons that have no window
    // attached yet.
    LoadButtons();
    if (m_nNesting == 1) {
        OnNestOn();
    } else {
        OnNestOff();
    }
    UpdateData(FALSE);
    return TRUE;
}

// AutoLoad attaches each object to its dialog button and finds the bitmaps by the button's
// caption, so those captions in the template must match the bitmap resources.
void CNestPage::LoadButtons()
{
    for (int i = 0; i < 6; ++i)
        m_buttons[i].AutoLoad(kNestButtons[i], this);
}

// Clears the pressed look of the six buttons and nothing else; the chosen direction lives in
// m_nDirection.
void CNestPage::UnselectButtons()
{
    for (CBitmapButton& button : m_buttons)
        if (button.GetSafeHwnd())
            button.SetState(FALSE);
}

void CNestPage::EnableButtons(bool enable)
{
    for (int id : {287, 317, 307})
        Enable(id, enable);
    for (CBitmapButton& button : m_buttons)
        if (button.GetSafeHwnd())
            button.EnableWindow(enable);
}

// Setting the direction to 0 is what records "no nesting" for GetChanges. The earlier direction is
// forgotten, so switching on again starts with no button pressed.
void CNestPage::OnNestOff()
{
    m_nDirection = 0;
    UnselectButtons();
    EnableButtons(false);
}

void CNestPage::OnNestOn()
{
    EnableButtons(true);
    // Direction 0, or a stored number beyond 6, has no button; the range test keeps the array
    // index within 0 to 5.
    if (m_nDirection >= 1 && m_nDirection <= 6 && m_buttons[m_nDirection - 1].GetSafeHwnd())
        m_buttons[m_nDirection - 1].SetState(TRUE);
}

// Works like a radio group: releases the buttons, presses the chosen one and keeps its number. The
// direction must be 1 to 6, since it is used as an index without a check: 4 presses m_buttons[3],
// which is control 171.
void CNestPage::ChooseDirection(int direction)
{
    UnselectButtons();
    if (m_buttons[direction - 1].GetSafeHwnd())
        m_buttons[direction - 1].SetState(TRUE);
    m_nDirection = direction;
}

// The numbers in these six handlers follow the order of kNestButtons.
void CNestPage::OnNestLeft() { ChooseDirection(1); }
void CNestPage::OnNestRight() { ChooseDirection(2); }
void CNestPage::OnNestUp() { ChooseDirection(3); }
void CNestPage::OnNestDown() { ChooseDirection(4); }
void CNestPage::OnNestForward() { ChooseDirection(5); }
void CNestPage::OnNestBack() { ChooseDirection(6); }

// Switching nesting off writes direction 0. The visible depth still in the edit equals the old
// value unless it was typed over, so it is not written again.
int CNestPage::GetChanges(CRequest& request, int item)
{
    int changed = ApplyIntChange(request, item, 413, m_nDirection, Level());
    // The blank a page without nesting shows is no depth the planner typed.
    if (!m_strVisible.IsEmpty())
        changed |= ApplyTextChange(request, item, 414, m_strVisible, Level());
    return changed;
}

// Properties ---------------------------------------------------------------------------------

COverhangPage::COverhangPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

int COverhangPage::InitializeData()
{
    m_strFront = ReadText(30, &m_strFrontUnit);
    m_strTop = ReadText(31, &m_strTopUnit);
    m_strLeft = ReadText(32, &m_strLeftUnit);
    m_strRight = ReadText(33, &m_strRightUnit);
    m_nAttachable = static_cast<int>(ReadNumber(43));
    m_nAnchor = static_cast<int>(ReadNumber(42));
    // On other levels the switch keeps its initial 0, and OnInitDialog disables its check box.
    if (Level() == HL_FIXTURE || Level() == HL_SUBFIXTURE)
        m_nUseGap = static_cast<int>(ReadNumber(305));
    // Field 25 is read from the cell itself here, not through FixtureType, since this page formats
    // the fixture or location object directly.
    if (ReadNumber(25) == 2)
        m_nBehind = static_cast<int>(ReadNumber(314));
    return 1;
}

void COverhangPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    // Front, top, left, right: the same order as the text exchanges below, which sets what each
    // place in m_edits stands for.
    const int edits[4] = {334, 333, 119, 332};
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, edits[i], m_edits[i]);
    DDX_Text(pDX, 334, m_strFront);
    DDX_Text(pDX, 333, m_strTop);
    DDX_Text(pDX, 119, m_strLeft);
    DDX_Text(pDX, 332, m_strRight);
    DDX_Text(pDX, 381, m_strFrontUnit);
    DDX_Text(pDX, 386, m_strTopUnit);
    DDX_Text(pDX, 385, m_strLeftUnit);
    DDX_Text(pDX, 382, m_strRightUnit);
    DDX_Check(pDX, 1017, m_nAttachable);
    DDX_Check(pDX, 1016, m_nAnchor);
    DDX_Check(pDX, 1018, m_nUseGap);
    DDX_Check(pDX, 1019, m_nBehind);
}

// Closes the controls that do not apply to the cell's level and type. Locked overhangs still show
// their values.
BOOL COverhangPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    const HL_TYPE level = Level();
    const int type = static_cast<int>(ReadNumber(25));
    if (level != HL_FIXTURE && level != HL_SUBFIXTURE)
        Enable(1018, false);
    // The type lists differ by level: type 4 or 6 locks a subfixture but not a fixture, type 3 a
    // fixture but not a subfixture, and type 5 both.
    if ((level == HL_SUBFIXTURE && IsTypeOf(type, {4, 5, 6})) || (level == HL_FIXTURE && IsTypeOf(type, {3, 5}))) {
        Enable(1018, false);
        for (int id : {333, 119, 332})
            SetReadOnly(id, true);
        // Types 4 and 6 keep the front overhang writable. A subfixture of type 4 thus has one open
        // edit, while a fixture of type 3 has none.
        if (!IsTypeOf(type, {4, 6}))
            SetReadOnly(334, true);
    }
    // The behind switch has a meaning here for type 2 alone, so it is hidden for other types
    // rather than greyed.
    if (type != 2)
        if (CWnd* pBehind = GetDlgItem(1019))
            pBehind->ShowWindow(SW_HIDE);
    return TRUE;
}

int COverhangPage::GetChanges(CRequest& request, int item)
{
    const HL_TYPE level = Level();
    int changed = 0;
    changed |= ApplyTextChange(request, item, 30, m_strFront, level);
    changed |= ApplyTextChange(request, item, 31, m_strTop, level);
    changed |= ApplyTextChange(request, item, 33, m_strRight, level);
    changed |= ApplyTextChange(request, item, 32, m_strLeft, level);
    changed |= ApplyIntChange(request, item, 43, m_nAttachable, level);
    changed |= ApplyIntChange(request, item, 42, m_nAnchor, level);
    changed |= ApplyIntChange(request, item, 305, m_nUseGap, level);
    // The same test as in InitializeData: for other types m_nBehind was never read, and its
    // initial 0 must not be written as if it had been chosen.
    if (ReadNumber(25) == 2)
        changed |= ApplyIntChange(request, item, 314, m_nBehind, level);
    return changed;
}

// Dimensions ---------------------------------------------------------------------------------

CDimensionPage::CDimensionPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

// Stores for each field whether it may be edited, and a field the level does not have counts as
// not editable. Since the window does not exist yet, OnInitDialog applies the flags later.
int CDimensionPage::InitializeData()
{
    for (int i = 0; i < 6; ++i) {
        m_strText[i] = ReadText(kDimensions[i].field, &m_strUnit[i]);
        const CMapField* pField = FieldDef(kDimensions[i].field);
        m_bEnabled[i] = pField && pField->IsEditable();
    }
    return 1;
}

void CDimensionPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    for (int i = 0; i < 6; ++i) {
        DDX_Control(pDX, kDimensions[i].control, m_edits[i]);
        DDX_Text(pDX, kDimensions[i].control, m_strText[i]);
        DDX_Text(pDX, kDimensions[i].unit, m_strUnit[i]);
    }
}

BOOL CDimensionPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    for (int i = 0; i < 6; ++i)
        Enable(kDimensions[i].control, m_bEnabled[i]);
    return TRUE;
}

// A disabled edit still holds the text ReadText gave it, and ApplyTextChange compares with the
// same formatting, so such fields raise no refusal message.
int CDimensionPage::GetChanges(CRequest& request, int item)
{
    int changed = 0;
    for (int i = 0; i < 6; ++i)
        changed |= ApplyTextChange(request, item, kDimensions[i].field, m_strText[i], Level());
    return changed;
}

// Justification ------------------------------------------------------------------------------

CJustifyPage::CJustifyPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

// The radio buttons stand in the order none, left, center, right, while field 26 stores right as 2
// and center as 3; hence the swap. Field 28 is used as the index directly.
int CJustifyPage::InitializeData()
{
    m_nX = SwapRightCenter(static_cast<int>(ReadNumber(26)));
    m_nZ = static_cast<int>(ReadNumber(28));
    return 1;
}

void CJustifyPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    // 361 is the first button of its group; the value is the position within the group, not a
    // control id.
    DDX_Radio(pDX, 361, m_nX);
    DDX_Radio(pDX, 335, m_nZ);
}

BOOL CJustifyPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    if (Level() == HL_SUBFIXTURE) {
        // A subfixture of type 4 or 6 cannot be justified across, so the four x buttons, 361 to
        // 364, are disabled. The depth group stays open.
        const bool fixed = IsTypeOf(static_cast<int>(ReadNumber(25)), {4, 6});
        for (int id = 361; id <= 364; ++id)
            Enable(id, !fixed);
    }
    return TRUE;
}

// Swaps the index back to the stored numbering: index 2 (center) is written as 3.
int CJustifyPage::GetChanges(CRequest& request, int item)
{
    int changed = ApplyIntChange(request, item, 26, SwapRightCenter(m_nX), Level());
    changed |= ApplyIntChange(request, item, 28, m_nZ, Level());
    return changed;
}
