// The format pages' shared reading, confirming and change rules.
#include "layoutdlgs/FormatPage.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Request.h"

namespace {

// Null stands for "no such field": it comes back without model services and for field id 0, so
// callers test the pointer before they use it.
const CMapField* MapFieldOf(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices && fieldId ? pServices->GetMapField(fieldId) : nullptr;
}

// Turns an application field number into the field id of one hierarchy level, with entity 0. The
// same number can lead to different ids on different levels, so the level must be that of the cell
// being read or changed.
WORD FieldAt(int appField, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(appField, level, 0);
}

// The field's own format wins; the value's format serves where the level has no definition of the
// field.
FMT_TYPE FormatOf(const CMapField* pField, const CDV& value)
{
    return pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : value.GetFormatType();
}

int DecimalsOf(const CMapField* pField)
{
    return pField ? pField->GetDecimals() : 0;
}

// The text a value shows as on a page (a null value as ReadCellValue reads it).
CString ShownText(CDV value, const CMapField* pField)
{
    if (value.IsNull()) {
        if (value.GetType() == DV_TEXT)
            return "<NULL>";
        // The value came in by copy, so putting 0 here leaves the caller's null value untouched.
        value.SetNum(0L);
    }
    return value.GetFormatedText(FormatOf(pField, value), DecimalsOf(pField));
}

}  // namespace

CFormatPage::CFormatPage(UINT nIDTemplate, const CCubeCell* pCell) : CPropertyPage(nIDTemplate), m_pCell(pCell) {}

// Without a cell the value goes on as the caller passed it, and if it is null it still gets its
// substitute.
int CFormatPage::ReadCellValue(const CCubeCell* pCell, CDV& value, WORD fieldId)
{
    if (pCell)
        pCell->GetValue(fieldId, &value);
    if (value.IsNull()) {
        if (value.GetType() == DV_TEXT) {
            value.SetString("<NULL>");
        } else {
            value.SetNum(0L);
        }
    }
    return 1;
}

void CFormatPage::GetLengthUnitLabel(int formatType, CString& text)
{
    text = CDV::GetUnitText(formatType == FMT_MM ? FMT_MM : FMT_M, CAppOptions::Metric());
}

// The Apply methods call this after they have found a difference, so untouched fields raise no
// message box.
int CFormatPage::ConfirmFieldEdit(int appField, HL_TYPE level)
{
    const CMapField* pField = MapFieldOf(FieldAt(appField, level));
    if (!pField)
        return 0;
    if (!pField->IsEditable()) {
        CString text;
        text.LoadString(4016);
        text.Replace("%1", pField->GetName());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 0;
    }
    // No is the default button, so pressing Enter without reading refuses the edit.
    if (pField->GetEntity() == 1 || pField->GetEntity() == 0x800000) {
        CString text;
        text.LoadString(4007);
        text.Replace("%1", pField->GetName());
        text.Replace("%2", pField->GetName());
        if (AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2) == IDNO)
            return 0;
    }
    return 1;
}

// The typed text is compared with the old value in the form the page showed it, using the same
// format and decimals as ReadText. Comparing numbers instead would turn mere display rounding into
// a change.
int CFormatPage::ApplyTextChange(CRequest& request, int item, int appField, CString& text, HL_TYPE level)
{
    const WORD fieldId = FieldAt(appField, level);
    const CMapField* pField = MapFieldOf(fieldId);
    CDV old;
    request.GetOldValue(item, fieldId, &old);
    // Checked before formatting, because a null value may have a shown text such as "<NULL>" that
    // an emptied edit would not match.
    if (old.IsNull() && text.IsEmpty())
        return 0;
    // An untouched null value shows as ReadCellValue read it: that is no change either.
    if (old.GetFormatedText(FormatOf(pField, old), DecimalsOf(pField)) == text || ShownText(old, pField) == text)
        return 0;
    if (!ConfirmFieldEdit(appField, level))
        return 0;
    // Runs after the comparison, which needs the signs the formatted old value may carry.
    // "$1,250.50" becomes "1250.50" here, and since text is a reference the caller's string
    // changes too.
    if (old.GetType() == DV_DECIMAL)
        for (const char* sign : {"$", ",", "%", "\xA3"})
            text.Replace(sign, "");
    // Starting from a copy of the old value carries its data type over, and the text is then read
    // by the same format it was shown in.
    CDV value(old);
    value.SetText(text, FormatOf(pField, old));
    request.SetNewValue(item, fieldId, &value);
    return 1;
}

int CFormatPage::ApplyLongChange(CRequest& request, int item, int appField, long number, HL_TYPE level)
{
    const WORD fieldId = FieldAt(appField, level);
    CDV old;
    request.GetOldValue(item, fieldId, &old);
    // A null old value showed as 0 on the page.
    long oldNumber = 0;
    old.GetNum(&oldNumber);
    if (oldNumber == number)
        return 0;
    if (!ConfirmFieldEdit(appField, level))
        return 0;
    // The new value keeps the old one's numeric type. An old value with no type or of text type
    // gives none to follow, so DV_LONG is used.
    CDV value(old.GetType() == DV_NONE || old.GetType() == DV_TEXT ? DV_LONG : old.GetType());
    value.SetNum(number);
    request.SetNewValue(item, fieldId, &value);
    return 1;
}

int CFormatPage::ApplyIntChange(CRequest& request, int item, int appField, int number, HL_TYPE level)
{
    return ApplyLongChange(request, item, appField, number, level);
}

HL_TYPE CFormatPage::Level() const
{
    return m_pCell ? m_pCell->GetHierarchyLevel() : HL_NONE;
}

WORD CFormatPage::FieldId(int appField) const
{
    return FieldAt(appField, Level());
}

const CMapField* CFormatPage::FieldDef(int appField) const
{
    return MapFieldOf(FieldId(appField));
}

// Text goes out as it stands, including the "<NULL>" that ReadCellValue puts in; other types are
// formatted, so a null number shows as a formatted 0.
CString CFormatPage::ReadText(int appField, CString* pUnit) const
{
    CDV value;
    ReadCellValue(m_pCell, value, FieldId(appField));
    const CMapField* pField = FieldDef(appField);
    if (pUnit)
        GetLengthUnitLabel(FormatOf(pField, value), *pUnit);
    if (value.GetType() == DV_TEXT)
        return value.GetText();
    return value.GetFormatedText(FormatOf(pField, value), DecimalsOf(pField));
}

// Starts from 0, so a value that yields no number reads as 0.
long CFormatPage::ReadNumber(int appField) const
{
    CDV value;
    ReadCellValue(m_pCell, value, FieldId(appField));
    long number = 0;
    value.GetNum(&number);
    return number;
}

// Gives 0 when there is no cell, or when a product has no parent that is a cube cell. Pages
// compare the result with lists of fixture types, none of which contains 0.
int CFormatPage::FixtureType() const
{
    if (!m_pCell)
        return 0;
    const CCubeCell* pFixture = m_pCell;
    if (Level() == HL_PRODUCT)
        pFixture = dynamic_cast<const CCubeCell*>(m_pCell->GetParent());
    if (!pFixture)
        return 0;
    long type = 0;
    CDV value;
    // The field id is taken at the fixture's own level, not at Level(), which for a product would
    // be the product's.
    if (pFixture->GetValue(FieldAt(25, pFixture->GetHierarchyLevel()), &value))
        value.GetNum(&type);
    return static_cast<int>(type);
}

// A read-only edit still shows its text and lets it be selected, unlike one switched off through
// Enable. A control missing from the template is passed over.
void CFormatPage::SetReadOnly(int id, bool readOnly)
{
    if (CWnd* pEdit = GetDlgItem(id))
        pEdit->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

void CFormatPage::Enable(int id, bool enable)
{
    if (CWnd* pControl = GetDlgItem(id))
        pControl->EnableWindow(enable);
}
