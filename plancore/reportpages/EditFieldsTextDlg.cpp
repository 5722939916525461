#include "reportpages/EditFieldsTextDlg.h"

#include "reportpages/OverlayFieldDlg.h"

#include "shell/SmallDialogs.h"

#include "PlancoreModule.h"

#include "OverlayItem.h"

#include "afxdlgs.h"

#include <algorithm>
#include <cstring>

namespace {

enum : UINT { kFontButton = 55041, kTextEdit = 55042, kFieldsButton = 55043 };
enum : UINT { kEmptyText = 55085, kPickerTitle = 55096, kInsideRun = 55098 };

const int kMaxTextLength = 250;
const char kTooManyPaneFields[] = "A pane's text can hold no more than 25 fields.";

// A new text's font: the overlay texts' own.
LOGFONT DefaultPaneFont() { return FOverlayTextItem::DefaultFont(); }

}  // namespace

BEGIN_MESSAGE_MAP(CEditFieldsTextDlg, CDialog)
    ON_BN_CLICKED(kFieldsButton, OnFields)
    ON_BN_CLICKED(kFontButton, OnFont)
END_MESSAGE_MAP()

CEditFieldsTextDlg::CEditFieldsTextDlg(CPaneDef* pPane, CWnd* pParent) : CDialog(IDD, pParent), m_pPane(pPane) {}

CEditFieldsTextDlg::~CEditFieldsTextDlg() { FreeFields(); }

void CEditFieldsTextDlg::FreeFields()
{
    for (int i = 0; i < m_nFields; ++i) {
        delete m_aFields[i];
        m_aFields[i] = nullptr;
    }
    m_nFields = 0;
}

BOOL CEditFieldsTextDlg::OnInitDialog()
{
    if (m_pPane->m_bHasContent) {
        m_strText = m_pPane->m_strText;
        StripReturns(m_strText);
        m_logFont = m_pPane->m_font;
        FreeFields();
        m_edText.m_aFieldData.RemoveAll();
        const int count = std::clamp(m_pPane->m_nEncodedFields, 0, static_cast<int>(kMaxFields));
        for (int i = 0; i < count; ++i) {
            m_aFields[m_nFields] = new EncodedFieldData(m_pPane->m_aEncodedFields[i]);
            m_edText.m_aFieldData.Add(m_aFields[m_nFields++]);
        }
    } else {
        m_strText.Empty();
        m_logFont = DefaultPaneFont();
    }
    m_edText.SubclassDlgItem(kTextEdit, this);
    m_edText.LimitText(kMaxTextLength);
    m_edText.SetWindowText(m_strText);
    m_edText.RecalculateFieldDetails();
    m_edText.SetFocus();
    GetDlgItem(kFieldsButton)->EnableWindow(TRUE);
    CDialog::OnInitDialog();
    CenterDialog(this);
    return FALSE;
}

void CEditFieldsTextDlg::OnFields()
{
    int start = 0, end = 0;
    m_edText.GetSel(start, end);
    if (start != end || !m_edText.CursorIsOnEditableText('X', start, end)) {
        AfxMessageBox(kInsideRun, MB_OK);
        return;
    }
    // The pane's array holds 25 runs; the dialog keeps no more than that either.
    if (m_edText.m_aFieldData.GetSize() >= kMaxFields || m_nFields >= kMaxFields) {
        AfxMessageBox(kTooManyPaneFields, MB_OK);
        return;
    }
    COverlayFieldDlg picker(HL_SECTION, this);
    picker.m_strCaption = ResourceText(kPickerTitle);
    if (picker.DoModal() != IDOK || picker.GetFieldName().IsEmpty())
        return;
    auto* pRecord = new EncodedFieldData;
    pRecord->m_strEncoded = "$#" + picker.GetFieldName() + "#$";
    pRecord->m_nFieldId = static_cast<int>(picker.GetFieldId());
    pRecord->m_nStart = 0;
    pRecord->m_nEnd = 0;
    m_aFields[m_nFields++] = pRecord;
    m_edText.InsertRun(pRecord, start);
}

void CEditFieldsTextDlg::OnFont()
{
    LOGFONT font = m_logFont;
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_TTONLY, nullptr, this);
    if (dialog.DoModal() == IDOK)
        m_logFont = dialog.m_lf;
}

void CEditFieldsTextDlg::OnOK()
{
    CString text;
    m_edText.GetWindowText(text);
    if (text.IsEmpty()) {
        AfxMessageBox(kEmptyText, MB_OK);
        return;
    }
    m_edText.RecalculateFieldDetails();
    m_pPane->m_strText = text;
    m_pPane->m_font = m_logFont;
    const int count = std::min<int>(static_cast<int>(m_edText.m_aFieldData.GetSize()), kMaxFields);
    m_pPane->m_nEncodedFields = count;
    for (int i = 0; i < count; ++i)
        m_pPane->m_aEncodedFields[i].Copy(static_cast<EncodedFieldData*>(m_edText.m_aFieldData.GetAt(i)));
    EndDialog(IDOK);
}
