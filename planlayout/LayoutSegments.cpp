// The layout's Define Segments command: a section is divided into segments of one fixed
// width or by a segment set, chosen in the application's define segments dialog.
#include "Layout.h"
#include "LayoutShell.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"
#include "VObject.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "Preference.h"

#include <cstdlib>

namespace {

const int kSegmentWidthField = 69;
const int kSegmentSetField = 70;
const int kSectionWidthField = 17;

// The field number depends on the cell's hierarchy level, so it is looked up for each cell; the
// command below takes a result of 0 as a level without that field.
WORD SegmentField(int app, const CCubeCell& cell)
{
    return CFieldIdConv::AppField2MapField(app, cell.GetHierarchyLevel(), 0);
}

}  // namespace

void CLayout::OnDefineSegments()
{
    if (IsReadOnly() || m_SelectObjectList.GetCount() != 1 || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pCell || !pShell || !pDoc)
        return;
    const WORD widthField = SegmentField(kSegmentWidthField, *pCell);
    const WORD setField = SegmentField(kSegmentSetField, *pCell);
    CDV fixedWidth(DV_DOUBLE);
    // This is the test for a section: both fields must exist at the cell's level and the width
    // must be readable. A null width passes and is dealt with further down.
    if (!widthField || !setField || !pCell->GetValue(widthField, &fixedWidth)) {
        AfxMessageBox("Segments can be defined for sections only.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const FMT_TYPE format = fixedWidth.GetFormatType();
    CLayoutShell::SegmentsChoice choice;
    choice.format = format;
    CDV setId(DV_LONG);
    double number = 0.0;
    if (pCell->GetValue(setField, &setId) && !setId.IsNull() && setId.GetNum(&number)) {
        choice.hasSet = true;
        choice.setId = static_cast<long>(number);
    }
    // A stored width wins over a stored set, so a section holding both opens the dialog on the
    // fixed width.
    if (!fixedWidth.IsNull() && fixedWidth.GetNum(&number)) {
        choice.fixed = 1;
        choice.fixedWidth = static_cast<float>(number);
    } else {
        // Without a width the dialog starts on the set if there is one, else on a fixed width. The
        // preference is in the units of the width's format and is converted, because the choice
        // carries metres.
        choice.fixed = choice.hasSet ? 0 : 1;
        const double proposed = std::atof(CPreference::GetSetting("DEFAULTSEGWIDTH", "0"));
        choice.fixedWidth = static_cast<float>(CDV::ConvertToMeters(proposed, format));
    }
    double sectionWidth = 0.0;
    CDV width(DV_DOUBLE);
    if (pCell->GetValue(SegmentField(kSectionWidthField, *pCell), &width))
        width.GetNum(&sectionWidth);
    choice.sectionWidth.Format("%.3f", CDV::ConvertFromMeters(sectionWidth, format));

    if (pShell->DefineSegments(choice, this) != IDOK)
        return;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pCell);
    // Only the width is written here. A set id already stored stays on the section and is offered
    // again the next time.
    if (choice.fixed) {
        CDV value(DV_DOUBLE);
        value.SetNum(static_cast<double>(choice.fixedWidth));
        request.SetNewValue(item, widthField, &value);
    } else {
        // A set that could not be saved has no id to write: the section keeps what it had.
        if (choice.setId == 0)
            return;
        CDV value(DV_LONG);
        value.SetNum(choice.setId);
        request.SetNewValue(item, setField, &value);
        // The width has to be nulled together with writing the set, since a width left in place
        // would win when the command next reads the section.
        CDV none(DV_DOUBLE);
        none.SetNull();
        request.SetNewValue(item, widthField, &none);
    }
    CWaitCursor wait;
    pDoc->RequestApply(request);
}

void CLayout::OnUpdateDefineSegments(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly() && m_SelectObjectList.GetCount() == 1 &&
                   m_SelectObjectList.m_SelectionType == SELECTION_CELLS);
}
