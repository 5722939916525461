/*
 * Edits a field's calculation as a row of items (fields, values, functions, symbols) that the user
 * builds with buttons instead of typing. CDefCalc parses the stored text into items held by
 * CCalcWnd, and each button press comes back to CCalcWnd, which appends an item or replaces the
 * selected one and then tells the dialog which buttons may be pressed next. The count of open
 * parentheses lives in CCalcWnd and also steers the dialog's closing button. OK checks the items,
 * joins them to text and saves it in the schema map; three small picker dialogs supply field,
 * value and function.
 */
#include "dbviews/DefCalc.h"

#include "shell/DbWinApp.h"

#include "CubeDoc.h"
#include "SqlEvaluator.h"
#include "Token.h"

#include "FldList.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "OwnerRights.h"
#include "SchemaMapping.h"

#include "GridCfg.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr UINT kUnmatchedParentheses = 4012;
constexpr UINT kInvalidExpression = 4013;
constexpr UINT kUnknownFieldId = 4014;
constexpr UINT kSaveFailed = 4015;
const char kCalculationRightMissing[] =
    "You do not have the right to change a calculated field for every user; nothing was changed.";

// The comma counts as an operator here, so it is offered where "+" would be, and an operand has to
// follow it.
const UINT kOperatorButtons[] = {CDefCalc::kPlus,  CDefCalc::kMinus,   CDefCalc::kTimes,
                                 CDefCalc::kDivide, CDefCalc::kEqual,  CDefCalc::kNotEqual,
                                 CDefCalc::kGreater, CDefCalc::kLess,  CDefCalc::kComma};
const UINT kOperandButtons[] = {CDefCalc::kValue, CDefCalc::kField, CDefCalc::kFunction};

// AND, OR and NOT are offered as functions, not operators: choosing one adds a function item,
// after which only the opening parenthesis is enabled.
const char* const kFunctionNames[] = {"AND", "OR", "NOT", "ISNULL", "MIN", "MAX", "SUBSTR", "UPPER", "LOWER", "STR", "IF"};

// Several type codes share one name, for example 2 and 11 both read "Number"; a code outside the
// list gives "Unknown". The result is only shown in the dialog.
CString CalcDataTypeName(int dataType)
{
    switch (dataType) {
    case 1: return "Text";
    case 2:
    case 3:
    case 4:
    case 5:
    case 11: return "Number";
    case 6: return "Date";
    case 7: return "Time";
    default: return "Unknown";
    }
}

// Shows a string resource with its "%1" mark replaced by the insert. With the default empty insert
// the mark simply disappears from the text.
void CalcError(UINT id, const CString& insert = CString())
{
    CString text;
    text.LoadString(id);
    text.Replace("%1", insert);
    AfxMessageBox(text, MB_ICONERROR | MB_OK);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCalcExprField, CObject)

// ---- The expression window ----

BEGIN_MESSAGE_MAP(CCalcWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CCalcWnd::~CCalcWnd()
{
    // The array holds plain pointers and the window owns the items, so each must be deleted here;
    // RemoveLast deletes the ones it takes out.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items.GetAt(i);
}

// Adds an item at the end. Items are added and removed only at the end, so the position given to
// an item stays equal to its index. The depth must change before EnableAfterAdding runs, because
// EnableCloseParen reads it: after the first "(" it is 1, and after the matching ")" it is 0
// again.
void CCalcWnd::Append(int kind, WORD fieldId, const CString& text)
{
    const int position = GetCount();
    m_items.Add(new CCalcExprField(kind, fieldId, text, position, this));
    if (kind == CCalcExprField::kOpenParen)
        ++m_nDepth;
    else if (kind == CCalcExprField::kCloseParen)
        --m_nDepth;
    EnableAfterAdding(kind);
    if (GetSafeHwnd())
        Invalidate();
}

// The button states act as the grammar of the expression. An operand is followed by an operator or
// a closing parenthesis, a function by an opening parenthesis, and an operator or "(" by an
// operand, a function or another "(". The closing button also needs a positive depth, which
// CDefCalc::EnableCloseParen tests, so TRUE here is only a request. Without an owner there are no
// buttons to set.
void CCalcWnd::EnableAfterAdding(int kind)
{
    if (!m_pOwner)
        return;
    switch (kind) {
    case CCalcExprField::kField:
    case CCalcExprField::kValue:
        m_pOwner->EnableOperators(TRUE), m_pOwner->EnableOperands(FALSE), m_pOwner->EnableOpenParen(FALSE);
        m_pOwner->EnableCloseParen(TRUE);
        break;
    case CCalcExprField::kFunction:
        m_pOwner->EnableOperators(FALSE), m_pOwner->EnableOperands(FALSE), m_pOwner->EnableOpenParen(TRUE);
        m_pOwner->EnableCloseParen(FALSE);
        break;
    case CCalcExprField::kOperator:
    case CCalcExprField::kOpenParen:
        m_pOwner->EnableOperators(FALSE), m_pOwner->EnableOperands(TRUE), m_pOwner->EnableOpenParen(TRUE);
        m_pOwner->EnableCloseParen(FALSE);
        break;
    case CCalcExprField::kCloseParen:
        m_pOwner->EnableOperators(TRUE), m_pOwner->EnableOperands(FALSE), m_pOwner->EnableOpenParen(FALSE);
        m_pOwner->EnableCloseParen(FALSE);
        break;
    default:
        break;
    }
}

// With an item selected the name and id overwrite it in place; otherwise a new field item goes to
// the end. The other Add methods follow the same pattern, but pass no field id.
void CCalcWnd::AddField(const CString& name, WORD fieldId)
{
    if (m_nSelected >= 0)
        ReplaceSelected(name, fieldId, TRUE);
    else
        Append(CCalcExprField::kField, fieldId, name);
}

void CCalcWnd::AddValue(const CString& text)
{
    if (m_nSelected >= 0)
        ReplaceSelected(text, 0, FALSE);
    else
        Append(CCalcExprField::kValue, 0, text);
}

void CCalcWnd::AddFunction(const CString& name)
{
    if (m_nSelected >= 0)
        ReplaceSelected(name, 0, FALSE);
    else
        Append(CCalcExprField::kFunction, 0, name);
}

void CCalcWnd::AddSymbol(const CString& text)
{
    if (m_nSelected >= 0) {
        ReplaceSelected(text, 0, FALSE);
        return;
    }
    // The kind is decided by exact comparison with the text, which for a button is its caption.
    // Only a plain "(" or ")" is counted in the depth; anything else, the comma included, becomes
    // an operator.
    const int kind = text == "(" ? CCalcExprField::kOpenParen
                     : text == ")" ? CCalcExprField::kCloseParen
                                   : CCalcExprField::kOperator;
    Append(kind, 0, text);
}

// Only the text, and for a field the id, is changed; the item keeps its kind and place, so the
// parenthesis depth needs no adjustment. Dropping the selection afterwards returns the buttons to
// the state for appending, and the next press adds an item again.
void CCalcWnd::ReplaceSelected(const CString& text, WORD fieldId, BOOL bField)
{
    if (m_nSelected < 0 || m_nSelected >= GetCount())
        return;
    CCalcExprField* pItem = GetItem(m_nSelected);
    pItem->m_strText = text;
    if (bField)
        pItem->m_nFieldId = fieldId;
    SelectItem(-1);
    if (GetSafeHwnd())
        Invalidate();
}

void CCalcWnd::SelectItem(int index)
{
    // An index outside the list counts as no selection, so callers may pass HitTest's -1 directly.
    m_nSelected = index >= 0 && index < GetCount() ? index : -1;
    if (!m_pOwner)
        return;
    // Everything is switched off first, so that the cases below need to name only the buttons that
    // come on.
    m_pOwner->EnableOperators(FALSE);
    m_pOwner->EnableOperands(FALSE);
    m_pOwner->EnableFunction(FALSE);
    m_pOwner->EnableOpenParen(FALSE);
    m_pOwner->EnableCloseParen(FALSE);
    // While an item is selected a press replaces it, so just the buttons of its own group are
    // offered: for a selected "+" these are the operators.
    if (m_nSelected >= 0) {
        switch (GetItem(m_nSelected)->m_nKind) {
        case CCalcExprField::kField:
        case CCalcExprField::kValue: m_pOwner->EnableOperands(TRUE); break;
        case CCalcExprField::kOpenParen: m_pOwner->EnableOpenParen(TRUE); break;
        case CCalcExprField::kCloseParen: m_pOwner->EnableCloseParen(TRUE); break;
        case CCalcExprField::kFunction: m_pOwner->EnableFunction(TRUE); break;
        default: m_pOwner->EnableOperators(TRUE); break;
        }
        return;
    }
    // Without a selection the last item decides what may be appended. An empty expression is
    // treated as if it ended in an operator, which allows an operand or an opening parenthesis to
    // start it.
    const int last = GetCount() > 0 ? GetItem(GetCount() - 1)->m_nKind : CCalcExprField::kOperator;
    switch (last) {
    case CCalcExprField::kField:
    case CCalcExprField::kValue:
        m_pOwner->EnableOperators(TRUE), m_pOwner->EnableCloseParen(TRUE);
        break;
    case CCalcExprField::kOpenParen:
        m_pOwner->EnableOpenParen(TRUE), m_pOwner->EnableOperands(TRUE), m_pOwner->EnableCloseParen(TRUE);
        break;
    case CCalcExprField::kCloseParen:
        m_pOwner->EnableCloseParen(TRUE), m_pOwner->EnableOperators(TRUE);
        break;
    case CCalcExprField::kOperator:
        m_pOwner->EnableOperands(TRUE), m_pOwner->EnableOpenParen(TRUE);
        break;
    default:
        break;
    }
}

// Undoes the latest Append, whatever item was selected. The buttons are set from the kind of the
// removed item, since what was allowed before it was added is allowed again.
void CCalcWnd::RemoveLast()
{
    m_nSelected = -1;
    if (GetCount() == 0) {
        if (m_pOwner) {
            m_pOwner->EnableOperators(FALSE);
            m_pOwner->EnableOperands(TRUE);
            m_pOwner->EnableOpenParen(TRUE);
            m_pOwner->EnableCloseParen(FALSE);
        }
        return;
    }
    CCalcExprField* pItem = GetItem(GetCount() - 1);
    // The rectangle belongs to the item, so the area must be invalidated before the item is
    // deleted.
    if (GetSafeHwnd())
        InvalidateRect(pItem->m_rect);
    switch (pItem->m_nKind) {
    case CCalcExprField::kField:
    case CCalcExprField::kValue:
    case CCalcExprField::kOpenParen:
        if (pItem->m_nKind == CCalcExprField::kOpenParen)
            --m_nDepth;
        if (m_pOwner)
            m_pOwner->EnableOperators(FALSE), m_pOwner->EnableOperands(TRUE), m_pOwner->EnableOpenParen(TRUE),
                m_pOwner->EnableCloseParen(FALSE);
        break;
    case CCalcExprField::kCloseParen:
        // Removing ")" reopens its parenthesis, and the depth has to rise before the closing
        // button is enabled. In "(", field, ")" the depth goes from 0 back to 1, so ")" can be
        // pressed again.
        ++m_nDepth;
        if (m_pOwner)
            m_pOwner->EnableOperators(TRUE), m_pOwner->EnableOperands(FALSE), m_pOwner->EnableOpenParen(FALSE),
                m_pOwner->EnableCloseParen(TRUE);
        break;
    case CCalcExprField::kOperator:
        if (m_pOwner)
            m_pOwner->EnableOperators(TRUE), m_pOwner->EnableOperands(FALSE), m_pOwner->EnableOpenParen(FALSE),
                m_pOwner->EnableCloseParen(FALSE);
        break;
    default:
        break;
    }
    m_items.RemoveAt(GetCount() - 1);
    delete pItem;
    // Painting waits until the item has left the array, so the forced repaint no longer draws it.
    if (GetSafeHwnd())
        UpdateWindow();
}

// Tests the rectangles that OnPaint stored in the items, so a hit refers to the layout last
// painted. A point beside the items gives -1.
int CCalcWnd::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->m_rect.PtInRect(point))
            return i;
    return -1;
}

// Builds the text that is stored. A field is written as its id in braces, not as the name shown on
// screen, so the text does not depend on field names. Field 25, "+" and value 3 give "{25} +3"; a
// blank left by a closing field is trimmed.
CString CCalcWnd::GetExpressionText() const
{
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        const CCalcExprField* pItem = GetItem(i);
        if (pItem->m_nKind == CCalcExprField::kField) {
            CString field;
            field.Format("{%u} ", static_cast<unsigned>(pItem->m_nFieldId));
            text += field;
        } else {
            text += pItem->m_strText;
        }
    }
    text.TrimRight();
    return text;
}

BOOL CCalcWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, RGB(255, 255, 255));
    // The background has been filled here, and TRUE tells Windows that no further erasing is
    // needed.
    return TRUE;
}

// Lays out the items as well as drawing them: each gets its rectangle here, which HitTest and
// RemoveLast use later. The text is measured after the dialog's font is selected, so that the
// widths match what is drawn.
void CCalcWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, RGB(255, 255, 255));
    CFont* pOld = m_pOwner ? dc.SelectObject(m_pOwner->GetFont()) : nullptr;
    m_nX = client.left + 4;
    m_nY = client.top + 8;
    const int blank = dc.GetTextExtent(" ").cx;
    for (int i = 0; i < GetCount(); ++i) {
        CCalcExprField* pItem = GetItem(i);
        const CSize size = dc.GetTextExtent(pItem->m_strText);
        const int width = size.cx + blank;
        // An item that would reach the right edge starts a new line. With the edge at 200, an item
        // 50 wide at x 150 needs 202 and moves down; at x 140 it needs 192 and stays.
        if (m_nX + width + 2 >= client.right) {
            m_nX = client.left + 4;
            m_nY += size.cy + 4;
        }
        pItem->m_rect = CRect(m_nX, m_nY, m_nX + width + 2, m_nY + size.cy + 2);
        m_nX = pItem->m_rect.right;
        CRect textRect = pItem->m_rect;
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(pItem->m_strText, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        // The selected item is framed in black. The others get a white frame, which does not show
        // on the white background.
        CBrush frame(i == m_nSelected ? RGB(0, 0, 0) : RGB(255, 255, 255));
        dc.FrameRect(pItem->m_rect, &frame);
    }
    // The old font goes back before the paint context is released, so the dialog's font is not
    // left selected in it.
    if (pOld)
        dc.SelectObject(pOld);
}

// A click on an item selects it for replacement, and a click on empty space clears the selection,
// which returns to appending. A second click on the selected item changes nothing.
void CCalcWnd::OnLButtonDown(UINT, CPoint point)
{
    const int hit = HitTest(point);
    if (hit == m_nSelected && hit >= 0)
        return;
    SelectItem(hit);
    Invalidate();
}

// ---- The dialog ----

BEGIN_MESSAGE_MAP(CDefCalc, CDialog)
    ON_BN_CLICKED(CDefCalc::kField, OnFieldButton)
    ON_BN_CLICKED(CDefCalc::kValue, OnValueButton)
    ON_BN_CLICKED(CDefCalc::kFunction, OnFunctionButton)
    ON_CONTROL_RANGE(BN_CLICKED, CDefCalc::kPlus, CDefCalc::kClose, OnSymbolButton)
    ON_CONTROL_RANGE(BN_CLICKED, CDefCalc::kTimes, CDefCalc::kDivide, OnSymbolButton)
    ON_CONTROL_RANGE(BN_CLICKED, CDefCalc::kMinus, CDefCalc::kMinus, OnSymbolButton)
    ON_CONTROL_RANGE(BN_CLICKED, CDefCalc::kLess, CDefCalc::kLess, OnSymbolButton)
    ON_CONTROL_RANGE(BN_CLICKED, CDefCalc::kGreater, CDefCalc::kComma, OnSymbolButton)
    ON_BN_CLICKED(CDefCalc::kClear, OnClear)
    ON_BN_CLICKED(CDefCalc::kNoSummary, OnNoSummary)
    ON_BN_CLICKED(CDefCalc::kTotals, OnShowTotals)
    ON_BN_CLICKED(CDefCalc::kAverages, OnShowAverages)
END_MESSAGE_MAP()

CDefCalc::CDefCalc(CFieldDef* pFieldDef, CFldList* pFieldList, CWnd* pParent)
    : CDialog(IDD, pParent), m_pFieldDef(pFieldDef), m_pFieldList(pFieldList)
{
}

CDefCalc::~CDefCalc() { DestroyExpressionWnd(); }

// DDX_Radio maps the group starting at kShow to an index, 0 for shown and 1 for hidden as
// OnInitDialog sets it. A width that is not a number makes the exchange fail, and OnOK then stops
// before saving.
void CDefCalc::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kShow, m_nShowHide);
    DDX_Text(pDX, kDataType, m_strDataType);
    DDX_Text(pDX, kWidth, m_nWidth);
    DDX_Text(pDX, kTitle, m_strTitle);
    DDX_Text(pDX, kName, m_strName);
}

BOOL CDefCalc::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CRect area;
    if (CWnd* pArea = GetDlgItem(kArea)) {
        pArea->GetWindowRect(&area);
        // The child window is created in client coordinates, while GetWindowRect gives screen
        // coordinates.
        ScreenToClient(&area);
    }
    area.DeflateRect(3, 9, 2, 4);
    // The window has to exist before LoadCalculation, which fills it and returns without doing
    // anything when there is none.
    m_pCalcWnd = new CCalcWnd(this);
    m_pCalcWnd->Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, area, this, kExpressionWnd);
    if (m_pFieldDef) {
        m_strName = m_pFieldDef->GetFieldName();
        m_nShowHide = m_pFieldDef->GetFieldShow() ? 0 : 1;
        const int summary = m_pFieldDef->GetFieldShowSummary();
        CheckRadioButton(kTotals, kNoSummary, summary == 0 ? kNoSummary : summary == 1 ? kTotals : kAverages);
        m_strTitle = m_pFieldDef->GetFieldTitle();
        m_nWidth = m_pFieldDef->GetFieldWidth();
        m_strDataType = CalcDataTypeName(m_pFieldDef->GetFieldDataType());
    }
    LoadCalculation();
    // The members are filled from the definition above and only now copied to the controls; the
    // base class's earlier exchange ran before they had these values.
    UpdateData(FALSE);
    EnableOperators(TRUE);
    EnableOperands(FALSE);
    EnableOpenParen(FALSE);
    EnableCloseParen(FALSE);
    m_pCalcWnd->Invalidate();
    return TRUE;
}

// Splits the stored calculation into tokens and feeds them through the same Add methods the
// buttons use, so the parenthesis depth is counted as in an expression built by hand. A missing
// field or an empty calculation leaves the window without items.
void CDefCalc::LoadCalculation()
{
    CMapField* pField = m_pFieldList && m_pFieldDef ? m_pFieldList->GetField(m_pFieldDef->GetFieldId()) : nullptr;
    if (!pField || !m_pCalcWnd)
        return;
    const CString text = pField->GetCalculation()->GetCalculation();
    if (text.IsEmpty())
        return;
    CSqlEvaluator evaluator;
    evaluator.SetExpression(text);
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    POSITION pos = nullptr;
    for (const CToken* pToken = evaluator.GetFirstToken(pos); pToken; pToken = evaluator.GetNextToken(pos)) {
        const CString& token = pToken->GetToken();
        switch (pToken->GetType()) {
        case CToken::typeNumber:
        case CToken::typeWord:
            m_pCalcWnd->AddValue(token);
            break;
        case CToken::typeField: {
            // A field token holds the id as digits, so "25" becomes field 25; the name is looked
            // up only for display.
            const WORD id = static_cast<WORD>(std::atoi(token));
            const CMapField* pRef = pApp ? pApp->GetMapField(id) : nullptr;
            if (!pRef)
                CalcError(kUnknownFieldId, token);
            // A field the application does not know is reported but kept, with its number as the
            // shown text. Its id is unchanged, so GetExpressionText writes the same reference
            // back.
            m_pCalcWnd->AddField(pRef ? pRef->GetName() : token, id);
            break;
        }
        case CToken::typeCommand:
        case CToken::typeFunction:
            m_pCalcWnd->AddFunction(token);
            break;
        case CToken::typeDelimiter:
            if (token == "+" || token == "-" || token == "*" || token == "/" || token == "," || token == ">" ||
                token == "<" || token == "<>" || token == "=" || token == "(" || token == ")")
                m_pCalcWnd->AddSymbol(token);
            break;
        default:
            break;
        }
    }
}

// An id without a control in the dialog is skipped.
void CDefCalc::EnableButtons(const UINT* ids, int count, BOOL bOn)
{
    for (int i = 0; i < count; ++i)
        if (CWnd* pButton = GetDlgItem(static_cast<int>(ids[i])))
            pButton->EnableWindow(bOn);
}

void CDefCalc::EnableOperators(BOOL bOn) { EnableButtons(kOperatorButtons, std::size(kOperatorButtons), bOn); }

void CDefCalc::EnableOperands(BOOL bOn) { EnableButtons(kOperandButtons, std::size(kOperandButtons), bOn); }

// The function button also belongs to the operand group. This call sets it alone, for a selected
// function that may be replaced only by another function.
void CDefCalc::EnableFunction(BOOL bOn)
{
    const UINT id = kFunction;
    EnableButtons(&id, 1, bOn);
}

void CDefCalc::EnableOpenParen(BOOL bOn)
{
    const UINT id = kOpen;
    EnableButtons(&id, 1, bOn);
}

// The button comes on only when the caller allows it and a parenthesis is open, so pressing it
// cannot take the depth below zero.
void CDefCalc::EnableCloseParen(BOOL bOn)
{
    const UINT id = kClose;
    EnableButtons(&id, 1, bOn && m_pCalcWnd && m_pCalcWnd->GetDepth() > 0);
}

void CDefCalc::OnFieldButton()
{
    CRect button;
    if (CWnd* pButton = GetDlgItem(kField))
        pButton->GetWindowRect(&button);
    // The list opens at the button's top right corner, in the screen coordinates that
    // GetWindowRect returned.
    CFieldListDlg dlg(m_pFieldList, button.right, button.top, this);
    if (dlg.DoModal() == IDOK && m_pCalcWnd)
        m_pCalcWnd->AddField(dlg.m_strName, dlg.m_nFieldId);
}

void CDefCalc::OnValueButton()
{
    CEnterValue dlg(GetDlgItem(kArea));
    if (dlg.DoModal() == IDOK && m_pCalcWnd)
        m_pCalcWnd->AddValue(dlg.m_strValue);
}

void CDefCalc::OnFunctionButton()
{
    CFunctionDlg dlg(GetDlgItem(kArea));
    if (dlg.DoModal() == IDOK && m_pCalcWnd)
        m_pCalcWnd->AddFunction(dlg.m_strName);
}

void CDefCalc::OnSymbolButton(UINT id)
{
    // Keeps the function button, should its id fall within one of the symbol ranges, from adding
    // its caption as an operator.
    if (id == kFunction) {
        OnFunctionButton();
        return;
    }
    // The button's caption itself becomes the item's text, so changing a caption in the dialog
    // resource changes what is written to the expression.
    CString label;
    GetDlgItemText(static_cast<int>(id), label);
    if (m_pCalcWnd)
        m_pCalcWnd->AddSymbol(label);
}

void CDefCalc::OnClear()
{
    if (m_pCalcWnd)
        m_pCalcWnd->RemoveLast();
}

// The three summary buttons write to the field definition at the click, without waiting for OK.
// The codes 0, 1 and 2 for none, totals and averages are the ones OnInitDialog reads back.
void CDefCalc::OnNoSummary()
{
    if (m_pFieldDef)
        m_pFieldDef->SetFieldShowSummary(0);
}

void CDefCalc::OnShowTotals()
{
    if (m_pFieldDef)
        m_pFieldDef->SetFieldShowSummary(1);
}

void CDefCalc::OnShowAverages()
{
    if (m_pFieldDef)
        m_pFieldDef->SetFieldShowSummary(2);
}

// Checks come first and each failure returns with the dialog still open, so the user can correct
// the expression. The map is touched only after the parentheses, the last item, the controls and
// the user's right have all passed.
void CDefCalc::OnOK()
{
    if (!m_pCalcWnd || !m_pFieldDef)
        return;
    // A positive depth means a parenthesis is still open: "(" followed by field 25 leaves it at 1
    // and is refused.
    if (m_pCalcWnd->GetDepth() > 0) {
        CalcError(kUnmatchedParentheses);
        return;
    }
    const int count = m_pCalcWnd->GetCount();
    // An empty expression would make the field fail at every evaluation: it is refused too.
    if (count == 0 || m_pCalcWnd->GetItem(count - 1)->m_nKind == CCalcExprField::kOperator) {
        CalcError(kInvalidExpression);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    // The schema map's calculation is every user's: changing it is a global configuration.
    if (!MayChangeOwnerScope(3)) {
        AfxMessageBox(kCalculationRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    const CString text = m_pCalcWnd->GetExpressionText();
    MessageBox(text, "Save New Calculation to MapFile?", MB_OK);
    {
        CSqlEvaluator check;
        check.SetExpression(text);
    }
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapField* pField = nullptr;
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    // Starts as FALSE so that a missing map or an unknown field is reported as a failed save too.
    BOOL saved = FALSE;
    if (pMap && pMap->GetField(m_pFieldDef->GetFieldId(), pField) && pField) {
        pField->SetCalculation(text);
        // The global document saves the map when it has a database; otherwise the map goes to the
        // archive.
        saved = pGlobal && pGlobal->GetDb() ? pGlobal->SaveMapFile() : SaveMapToArchive(pMap);
    }
    if (!saved)
        CalcError(kSaveFailed);
    DestroyExpressionWnd();
    EndDialog(IDOK);
}

void CDefCalc::OnCancel()
{
    DestroyExpressionWnd();
    EndDialog(IDCANCEL);
}

// Called by OK, Cancel and the destructor. Clearing the pointer makes a repeated call do nothing,
// and the window is destroyed before its object is deleted.
void CDefCalc::DestroyExpressionWnd()
{
    if (!m_pCalcWnd)
        return;
    if (m_pCalcWnd->GetSafeHwnd())
        m_pCalcWnd->DestroyWindow();
    delete m_pCalcWnd;
    m_pCalcWnd = nullptr;
}

// ---- The pickers ----

BEGIN_MESSAGE_MAP(CCalcListDlg, CDialog)
    ON_CONTROL_RANGE(LBN_DBLCLK, CFieldListDlg::kList, CFieldListDlg::kList, OnDblClkListRange)
    ON_CONTROL_RANGE(LBN_DBLCLK, CFunctionDlg::kList, CFunctionDlg::kList, OnDblClkListRange)
END_MESSAGE_MAP()

void CCalcListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_nListId, m_ctlList);
}

void CCalcListDlg::OnOK()
{
    CListBox* pList = GetList();
    const int index = pList ? pList->GetCurSel() : LB_ERR;
    // Without a selection the dialog stays open, so a caller that gets IDOK has a chosen entry.
    if (index == LB_ERR)
        return;
    // Data and name are copied while the list box still exists; callers read them after DoModal
    // has returned.
    m_nData = pList->GetItemData(index);
    pList->GetText(index, m_strName);
    CDialog::OnOK();
}

CFieldListDlg::CFieldListDlg(CFldList* pFieldList, int x, int y, CWnd* pParent)
    : CCalcListDlg(IDD, kList, pParent), m_pFieldList(pFieldList), m_nX(x), m_nY(y)
{
}

BOOL CFieldListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowPos(nullptr, m_nX, m_nY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CListBox* pList = GetList();
    for (POSITION pos = m_pFieldList && pList ? m_pFieldList->GetHeadPosition() : nullptr; pos;) {
        auto* pField = static_cast<CMapField*>(m_pFieldList->GetNext(pos));
        // The id is attached at the index AddString returns, which in a sorted list need not be
        // the end.
        const int index = pList->AddString(pField->GetName());
        pList->SetItemData(index, pField->GetId());
    }
    return TRUE;
}

void CFieldListDlg::OnOK()
{
    CCalcListDlg::OnOK();
    // The item data is the field id stored by OnInitDialog, so narrowing it back to WORD loses
    // nothing.
    m_nFieldId = static_cast<WORD>(m_nData);
}

CEnterValue::CEnterValue(CWnd* pCentreOver) : CDialog(IDD, pCentreOver), m_pCentreOver(pCentreOver) {}

BOOL CEnterValue::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(m_pCentreOver);
    return TRUE;
}

// The value is taken over as typed, without a check of its form.
void CEnterValue::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kEdit, m_strValue);
}

CFunctionDlg::CFunctionDlg(CWnd* pCentreOver) : CCalcListDlg(IDD, kList, pCentreOver), m_pCentreOver(pCentreOver) {}

// Only the names are listed and no item data is set, as the caller uses just the chosen name.
BOOL CFunctionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(m_pCentreOver);
    if (CListBox* pList = GetList())
        for (const char* name : kFunctionNames)
            pList->AddString(name);
    return TRUE;
}
