// CFormatPage: what the pages of the layout view's Format and Format Product sheets share.
// Each page is made on the cell it formats, reads the cell's values before the sheet shows
// (InitializeData), and after OK writes the values the planner changed as new values of the
// caller's change item for the cell (GetChanges), so that one request of the view changes
// them all. Values are addressed by application field number at the cell's level.
#pragma once

#include "LayoutDialogs.h"

#include "shell/SmallControls.h"

#include "DV.h"
#include "Hierarchy.h"

#include "afxdlgs.h"

class CCubeCell;
class CMapField;
class CRequest;

class CFormatPage : public CPropertyPage, public CFormatPageLink {
public:
    CFormatPage(UINT nIDTemplate, const CCubeCell* pCell);

    CPropertyPage* GetPage() override { return this; }

    // The field's value; a null value becomes the text "<NULL>" when its type is text, else
    // the number 0. Always 1.
    static int ReadCellValue(const CCubeCell* pCell, CDV& value, WORD fieldId);
    // The unit beside a length: "(mm.)" or "(in.)" for format type 9, "(m.)" or "(ft.)" for
    // any other (metric or not by the application options).
    static void GetLengthUnitLabel(int formatType, CString& text);
    // Whether the planner may change the field: a field that is not editable is refused with
    // string 4016; one of the master record (entity 1 or 0x800000) asks string 4007 (No
    // refuses). A field the level does not have is refused without a message.
    static int ConfirmFieldEdit(int appField, HL_TYPE level);
    // The page's text or number as the item's new value of the field when it differs from the
    // old one and the edit is confirmed; non-zero when it was stored. A text of a field of
    // data type 11 loses its "$", ",", "%" and pound signs first (the page keeps it so).
    static int ApplyTextChange(CRequest& request, int item, int appField, CString& text, HL_TYPE level);
    static int ApplyIntChange(CRequest& request, int item, int appField, int number, HL_TYPE level);
    static int ApplyLongChange(CRequest& request, int item, int appField, long number, HL_TYPE level);

protected:
    HL_TYPE Level() const;
    WORD FieldId(int appField) const;
    const CMapField* FieldDef(int appField) const;
    // The value as the page shows it: formatted by its field's format type and decimals; the
    // unit label of its format type into pUnit.
    CString ReadText(int appField, CString* pUnit = nullptr) const;
    long ReadNumber(int appField) const;
    // Field 25 of the product's parent fixture, or of the cell itself.
    int FixtureType() const;
    // Makes the edit read-only (or writable again).
    void SetReadOnly(int id, bool readOnly);
    void Enable(int id, bool enable);

    const CCubeCell* m_pCell;  // not owned
};
