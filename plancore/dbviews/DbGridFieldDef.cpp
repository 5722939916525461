#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"

#include "FldList.h"

#include "afxwin.h"

namespace {

// The fields offered for a column: master, location and location-roll fields below the
// product's children, the level's own entity above.
DWORD FieldEntitiesOf(HL_TYPE level)
{
    return level < 11 ? 0x800005 : 256;
}

}  // namespace

void CDbGridView::EditFieldDef(ROWCOL row, ROWCOL col)
{
    if (FieldOf(row, col) <= 0 || !FieldDefOf(row, col))
        return;
    std::unique_ptr<CFldList> pFieldList;
    {
        CWaitCursor wait;
        pFieldList.reset(CreateOfferedFieldList());
        if (!pFieldList && GetDocument())
            pFieldList.reset(GetDocument()->FieldList(m_nLevel, FieldEntitiesOf(m_nLevel)));
    }
    // The document selects the layout's fields (MakeViewCfg), so the replaced definition
    // also names the field of the next selection.
    EditFieldDefFrom(row, col, pFieldList.get());
}
