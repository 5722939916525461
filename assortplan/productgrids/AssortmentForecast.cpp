/*
 * Fills a grid with one row for each SKU field that names a base field, then turns the percentages
 * typed there into CForecastItem lines on the plan document. OnInitDialog finds the grid and calls
 * FillFieldRows, which keeps the field ids as text in two hidden columns. OnOK reads those ids
 * back beside each percentage, so both methods depend on the same column layout. The lines are
 * collected first and handed to the document last, so leaving early changes nothing there.
 */
#include "productgrids/AssortmentForecast.h"
#include "productgrids/ProductGridSupport.h"

#include "AssortmentDoc.h"
#include "productgrids/ForecastItem.h"
#include "workflow/TsyDlgGrid.h"

#include "DataDef.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "NumericEditControl.h"

#include "shell/RivletApp.h"

#include <cstdlib>
#include <memory>
#include <vector>

using productgrids::kSkuEntity;
using productgrids::MapFieldOf;

namespace {

const COLORREF kGrey = 0xE1E1E1;

}  // namespace

BEGIN_MESSAGE_MAP(CAssortmentForecast, CDialog)
END_MESSAGE_MAP()

CAssortmentForecast::CAssortmentForecast(CAssortmentDoc* pDoc, int controlLevel, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDoc(pDoc), m_nControlLevel(controlLevel)
{
}

void CAssortmentForecast::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CAssortmentForecast::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRID)));
    // Asked for without a document, so this may be null; FillFieldRows then falls back to the
    // plan's own connection.
    m_pDb = productgrids::GlobalDb(nullptr);
    if (m_pGrid) {
        m_pGrid->GetParam()->EnableSelection(0);
        FillFieldRows();
    }
    return TRUE;
}

void CAssortmentForecast::FillFieldRows()
{
    CLorvantiDb* pDb = m_pDb ? m_pDb : (m_pDoc ? m_pDoc->GetDb() : nullptr);
    if (!m_pGrid || !pDb)
        return;
    // The lock is lifted because the header row is made read-only before its captions are written.
    // The previous state is put back at the end, so no return may be added in between.
    const BOOL wasReadOnly = m_pGrid->LockReadOnly(FALSE);
    CDataDef def(pDb, HL_PRODUCT, kSkuEntity);
    ROWCOL row = 0;
    for (WORD fieldId : def.GetFieldIds()) {
        const CMapField* pField = MapFieldOf(fieldId);
        if (!pField)
            break;
        // Zero means the field names no base field, so it gets no row.
        const WORD base = pField->GetForcastField();
        if (!base)
            continue;
        // Rows and columns are set up when the first forecastable field turns up, so this test
        // must come before row is advanced.
        if (row == 0) {
            m_pGrid->SetRowCount(1);
            m_pGrid->SetColCount(5);
            m_pGrid->SetStyleRange(CGXRange(0, 0, 0, 5), CGXStyle().SetReadOnly(TRUE));
            m_pGrid->SetRowHeight(0, 0, 80);
            m_pGrid->GetParam()->EnableMoveCols(FALSE);
            m_pGrid->GetParam()->EnableMoveRows(FALSE);
            m_pGrid->SetValueRange(CGXRange(0, kNameCol), "Field Name");
            m_pGrid->SetValueRange(CGXRange(0, kPercentCol), "Forecast %");
            m_pGrid->SetValueRange(CGXRange(0, kBaseNameCol), "Based On Field");
            m_pGrid->SetFrozenRows(0, 0);
        }
        ++row;
        m_pGrid->SetRowCount(row);
        // Both ids are stored as decimal text in the hidden columns; OnOK parses them back with
        // atol and atoi.
        CString id;
        id.Format("%u", static_cast<unsigned>(fieldId));
        CString baseId;
        baseId.Format("%u", static_cast<unsigned>(base));
        const CGXStyle fixed = CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
        m_pGrid->SetStyleRange(CGXRange(row, kFieldCol), CGXStyle(fixed).SetValue(id));
        m_pGrid->SetStyleRange(CGXRange(row, kBaseCol), CGXStyle(fixed).SetValue(baseId));
        m_pGrid->SetStyleRange(CGXRange(row, kNameCol),
                               CGXStyle(fixed).SetInterior(kGrey).SetValue(pField->GetLongName().IsEmpty()
                                                                               ? pField->GetName()
                                                                               : pField->GetLongName()));
        // The percentage is the one cell of the row open to typing. It starts blank, and OnOK
        // takes a blank as no forecast for the field.
        m_pGrid->SetStyleRange(CGXRange(row, kPercentCol), CGXStyle()
                                                               .SetControl(20010)
                                                               .SetReadOnly(FALSE)
                                                               .SetUserAttribute(IDS_UA_NUMFORMAT, "%1.2f")
                                                               .SetUserAttribute(IDS_UA_FIELDLENGTH, "3")
                                                               .SetUserAttribute(IDS_UA_DECIMALS, "2")
                                                               .SetValue(""));
        // A base field the catalogue does not hold still leaves the row in place, with an empty
        // name.
        const CMapField* pBase = MapFieldOf(base);
        m_pGrid->SetStyleRange(CGXRange(row, kBaseNameCol),
                               CGXStyle(fixed).SetInterior(kGrey).SetValue(
                                   pBase ? (pBase->GetLongName().IsEmpty() ? pBase->GetName() : pBase->GetLongName())
                                         : CString()));
    }
    CWordArray widths;
    // Widths of columns 0 to 5 in order; the two zeros belong to the id columns hidden below.
    for (WORD w : {3, 0, 0, 40, 8, 40})
        widths.Add(w);
    m_pGrid->SetColumnWidths(widths);
    m_pGrid->HideCols(kFieldCol, kBaseCol, TRUE);
    m_pGrid->LockReadOnly(wasReadOnly);
}

void CAssortmentForecast::OnOK()
{
    // Moves the entry still being edited into the grid; without it the last typed percentage would
    // be missed by the loop.
    if (m_pGrid)
        m_pGrid->TransferCurrentCell(TRUE);
    // Owned here until the loop has finished, so No or Cancel at the warning frees them and leaves
    // the plan's list as it was.
    std::vector<std::unique_ptr<CForecastItem>> lines;
    BOOL warned = FALSE;
    for (ROWCOL row = 1; m_pGrid && row <= m_pGrid->GetRowCount(); ++row) {
        const CString text = m_pGrid->GetValueRowCol(row, kPercentCol);
        if (text.IsEmpty())
            continue;
        const WORD fieldId = static_cast<WORD>(std::atol(m_pGrid->GetValueRowCol(row, kFieldCol)));
        const CMapField* pField = MapFieldOf(fieldId);
        // Asked at most once per OK, at the first filled row with a movement field, and only for a
        // control level above 1.
        if (pField && pField->GetMovementField() && !warned && m_nControlLevel > 1) {
            warned = TRUE;
            const int answer = AfxMessageBox(CString("You have made changes to a movement field.  ") +
                                                 "If you accept these changes, all data " +
                                                 "will be lost at the lower levels.  " +
                                                 "Do you want to accept these changes?",
                                             MB_YESNOCANCEL);
            if (answer == IDNO) {
                EndDialog(0);
                return;
            }
            // Cancel keeps the dialog open with its entries, whereas No closes it with 0.
            if (answer == IDCANCEL)
                return;
        }
        double percent = std::atof(text);
        auto pLine = std::make_unique<CForecastItem>();
        // The sign goes into the increase flag and the size into the percentage: "-12.5" is read
        // again from its second character as 12.5 and stored as a decrease of 0.125.
        if (percent < 0) {
            pLine->SetIncrease(0);
            percent = std::atof(static_cast<LPCTSTR>(text) + 1);
        } else {
            pLine->SetIncrease(1);
        }
        pLine->SetPercent(percent / 100);
        pLine->SetFieldId(fieldId);
        pLine->SetBaseFieldId(static_cast<WORD>(std::atoi(m_pGrid->GetValueRowCol(row, kBaseCol))));
        lines.push_back(std::move(pLine));
    }
    // Appends behind lines already on the list. release() passes ownership to the document;
    // without a document the vector frees the lines.
    if (m_pDoc)
        for (auto& pLine : lines)
            m_pDoc->m_ForecastList.AddTail(pLine.release());
    EndDialog(IDOK);
}

void CAssortmentForecast::OnCancel() { EndDialog(0); }
