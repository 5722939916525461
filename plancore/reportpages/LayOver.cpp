#include "reportpages/LayOver.h"
#include "reportpages/OverlayDlg.h"
#include "reportpages/OverlayHFDlg.h"
#include "reportpages/OverlayOpen.h"

#include "lifecycle/PogMaster.h"
#include "PlancoreModule.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"
#include "viewcfg/HeaderFooterTabsDlg.h"

#include "Layout.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "LorvantiDb.h"
#include "OverlaySet.h"
#include "SavedOverlay.h"

#include "HFPlaces.h"
#include "Overlay.h"

#include "VViewport.h"

#include "afxwin.h"

#include <cstring>
#include <memory>

namespace {

CRivletApp* App() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

}  // namespace

CLayOver::~CLayOver()
{
    delete m_pOverlay;
    delete m_pSavedOverlay;
}

FOverlay* CLayOver::CreateOverlay()
{
    if (!m_pOverlay)
        m_pOverlay = new FOverlay;
    return m_pOverlay;
}

long CLayOver::GetSavedOverlayId() const { return m_pSavedOverlay ? m_pSavedOverlay->GetId() : -1; }

// The viewport draws the live items it holds: take them off it before they are deleted.
void CLayOver::TakeOffView(const FOverlayItem& item) const
{
    VViewport* pViewport = m_pLayout ? m_pLayout->GetViewPort() : nullptr;
    if (pViewport && pViewport->ViewObject(&item))
        pViewport->RemoveObject(item);
}

void CLayOver::TakeAllOffView() const
{
    for (int i = 0; m_pOverlay && i < m_pOverlay->GetSize(); ++i)
        if (const FOverlayItem* pItem = m_pOverlay->GetAt(i))
            TakeOffView(*pItem);
}

int CLayOver::DeleteOverlay()
{
    TakeAllOffView();
    delete m_pOverlay;
    m_pOverlay = nullptr;
    delete m_pSavedOverlay;
    m_pSavedOverlay = nullptr;
    return 1;
}

int CLayOver::LoadOverlay(long id)
{
    CRivletApp* pApp = App();
    CSavedOverlay* pSaved = nullptr;
    if (id == 0)
        pSaved = new CSavedOverlay(pApp ? pApp->GetLorvantiDb() : nullptr);
    else if (pApp && pApp->GetCfgMgr())
        pSaved = pApp->GetCfgMgr()->GetSavedOverlay(id, CSavedOverlay::kType);
    if (!pSaved)
        return 0;
    delete m_pSavedOverlay;
    m_pSavedOverlay = pSaved;
    CreateOverlayFromSaved(0, nullptr);
    if (id != 0 && m_pLayout)
        m_pLayout->RescaleFloatingOverlayTexts(1);
    return 1;
}

BOOL CLayOver::SavedItemOf(const FOverlayItem& item, CSavedOverlayItemInfo& saved)
{
    if (const auto* pArrow = dynamic_cast<const FOverlayArrowItem*>(&item)) {
        saved.m_nKind = 2;
        saved.m_nArrowhead = pArrow->GetArrowhead();
        saved.m_nLineThickness = pArrow->GetLineThickness();
        const auto* pStart = dynamic_cast<const FRootRatioAttachment*>(&pArrow->GetStart());
        const auto* pEnd = dynamic_cast<const FRootRatioAttachment*>(&pArrow->GetEnd());
        if (pStart && pEnd) {
            saved.m_fX1 = static_cast<float>(pStart->RatioX());
            saved.m_fY1 = static_cast<float>(pStart->RatioY());
            saved.m_fX2 = static_cast<float>(pEnd->RatioX());
            saved.m_fY2 = static_cast<float>(pEnd->RatioY());
        }
        return TRUE;
    }
    const auto* pText = dynamic_cast<const FOverlayTextItem*>(&item);
    if (!pText)
        return FALSE;
    const FLabelFormat& format = pText->GetFormat();
    saved.SetFont(format.GetLogicalFont());
    saved.m_lColor = pText->GetColor();
    if (pText->GetFormatted()) {
        saved.m_nKind = 0;
        saved.m_nHorzPlacement = SwapCentreAndRight(pText->GetHorzPosition());
        saved.m_nVertPlacement = pText->GetVertPosition();
    } else {
        saved.m_nKind = 1;
        const auto* pTopLeft = dynamic_cast<const FRootRatioAttachment*>(&pText->GetTopLeft());
        const auto* pBottomRight = dynamic_cast<const FRootRatioAttachment*>(&pText->GetBottomRight());
        if (pTopLeft && pBottomRight) {
            saved.m_fX1 = static_cast<float>(pTopLeft->RatioX());
            saved.m_fY1 = static_cast<float>(pTopLeft->RatioY());
            saved.m_fX2 = static_cast<float>(pBottomRight->RatioX());
            saved.m_fY2 = static_cast<float>(pBottomRight->RatioY());
        }
    }
    CString text = pText->GetText();
    text.Remove('\r');
    text.Remove('\n');
    saved.m_strText = text;
    saved.m_nVertJust = format.GetVerticalJustification();
    saved.m_nHorzJust = SwapCentreAndRight(format.GetHorizontalJustification());
    saved.m_bScaleToFit = format.GetScaleToFit() ? 1 : 0;
    saved.m_bPrintOnly = pText->IsPrintSpecific() ? 1 : 0;
    saved.m_nEncodedFields = std::min(pText->GetEncodedFieldCount(), static_cast<int>(CSavedOverlayItemInfo::kMaxEncodedFields));
    for (int i = 0; i < saved.m_nEncodedFields; ++i)
        saved.m_aEncodedFields[i] = pText->GetEncodedField(i);
    return TRUE;
}

int CLayOver::CreateSavedFromOverlay(int printOnly)
{
    if (m_pSavedOverlay) {
        m_pSavedOverlay->ClearItems();
    } else {
        CRivletApp* pApp = App();
        m_pSavedOverlay = new CSavedOverlay(pApp ? pApp->GetLorvantiDb() : nullptr);
    }
    if (!m_pOverlay)
        return 1;
    for (int i = 0; i < m_pOverlay->GetSize(); ++i) {
        const FOverlayItem* pItem = m_pOverlay->GetAt(i);
        if (!pItem)
            continue;
        if (printOnly && !pItem->IsPrintSpecific())
            continue;
        auto* pSaved = new CSavedOverlayItemInfo;
        if (!SavedItemOf(*pItem, *pSaved)) {
            delete pSaved;
            return 0;
        }
        if (m_pLayout)
            pSaved->m_nLevel = m_pLayout->GetRootLevel();
        m_pSavedOverlay->AddItem(pSaved);
    }
    return 1;
}

FOverlayItem* CLayOver::LiveItemOf(const CSavedOverlayItemInfo& saved) const
{
    VViewport* pViewport = m_pLayout ? m_pLayout->GetViewPort() : nullptr;
    if (saved.m_nKind == 2)
        return FOverEasy::MakeArrow(new FRootRatioAttachment(saved.m_fX1, saved.m_fY1),
                                    new FRootRatioAttachment(saved.m_fX2, saved.m_fY2), saved.m_nArrowhead,
                                    saved.m_nLineThickness, false);
    LOGFONT font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = saved.m_lHeight;
    font.lfWeight = saved.m_lWeight;
    font.lfItalic = saved.m_bItalic;
    font.lfUnderline = saved.m_bUnderline;
    font.lfPitchAndFamily = saved.m_nPitchAndFamily;
    std::strncpy(font.lfFaceName, saved.m_strFaceName, LF_FACESIZE - 1);
    FLabelFormat format;
    format.SetLogicalFont(font);
    format.SetHorizontalJustification(static_cast<FHorizontalJustification>(SwapCentreAndRight(saved.m_nHorzJust)));
    format.SetVerticalJustification(static_cast<FVerticalJustification>(saved.m_nVertJust));
    format.SetScaleToFit(saved.m_bScaleToFit);
    format.SetMinFontSize(2);
    format.SetColor(saved.m_lColor);
    FString string(saved.m_strText);
    string.AddReturn();
    FOverlayTextItem* pText = nullptr;
    if (saved.m_nKind == 0) {
        FFormattedLabelSetup setup;
        if (m_pLayout && ::IsWindow(m_pLayout->GetSafeHwnd())) {
            CClientDC dc(m_pLayout);
            setup.size = format.GetStringSize(string.GetText(), &dc);
        }
        if (pViewport) {
            const FOverlayState state = pViewport->GetOverlayState();
            setup.viewportRect = pViewport->GetBoundingRect();
            setup.rootRect = state.m_rootRect;
            setup.pConversion = &pViewport->Converter();
        }
        setup.horzPosition = SwapCentreAndRight(saved.m_nHorzPlacement);
        setup.vertPosition = saved.m_nVertPlacement;
        pText = FOverEasy::MakeFormattedTextBox(string, setup, format);
        pText->SetFormatted(TRUE);
        pText->SetPositions(setup.horzPosition, setup.vertPosition);
    } else {
        pText = FOverEasy::MakeTextBox(new FRootRatioAttachment(saved.m_fX1, saved.m_fY1),
                                       new FRootRatioAttachment(saved.m_fX2, saved.m_fY2), string, format);
        pText->SetFormatted(FALSE);
    }
    pText->SetAssociation(saved.m_bPrintOnly ? FOverlayItem::associatePrintSpecific : FOverlayItem::associateView);
    pText->SetText(string.GetText());
    const int runs = std::min(saved.m_nEncodedFields, static_cast<int>(CSavedOverlayItemInfo::kMaxEncodedFields));
    for (int i = 0; i < runs; ++i)
        pText->AddEncodedField(saved.m_aEncodedFields[i]);
    return pText;
}

int CLayOver::CreateOverlayFromSaved(int append, CPtrArray* pItems)
{
    if (!append) {
        TakeAllOffView();
        delete m_pOverlay;
        m_pOverlay = new FOverlay;
    }
    CPtrArray* pList = pItems ? pItems : (m_pSavedOverlay ? &m_pSavedOverlay->GetOverlayItems() : nullptr);
    if (!pList)
        return 1;
    VViewport* pViewport = m_pLayout ? m_pLayout->GetViewPort() : nullptr;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
        const auto* pSaved = static_cast<const CSavedOverlayItemInfo*>(pList->GetAt(i));
        if (!pSaved)
            continue;
        FOverlayItem* pItem = LiveItemOf(*pSaved);
        CreateOverlay()->Add(pItem);
        if (!pItem->IsPrintSpecific() && m_pLayout && m_pLayout->GetOverlaysShown() && pViewport)
            pViewport->AddObject(*pItem);
    }
    return 1;
}

int CLayOver::SaveOverlay()
{
    if (!m_pOverlay)
        return 1;
    if (!m_pSavedOverlay) {
        CRivletApp* pApp = App();
        m_pSavedOverlay = new CSavedOverlay(pApp ? pApp->GetLorvantiDb() : nullptr);
    }
    if (!m_pSavedOverlay->GetDatabase()) {
        AfxMessageBox(4006, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!CreateSavedFromOverlay(0))
        return 0;
    COverlayOpen dlg(0, m_pLayout);
    dlg.SetSavedOverlayName(m_pSavedOverlay->GetName());
    if (m_pLayout)
        m_pSavedOverlay->SetLevel(m_pLayout->GetRootLevel());
    if (dlg.DoModal() == IDOK) {
        m_pSavedOverlay->SetName(dlg.m_strName);
        // An existing overlay chosen by name is written over; a new name makes a new one.
        if (dlg.m_lId > 0 && dlg.m_lId != m_pSavedOverlay->GetId())
            m_pSavedOverlay->ReplaceId(dlg.m_lId);
        else if (dlg.m_lId <= 0 && dlg.m_strName != m_pSavedOverlay->GetName())
            m_pSavedOverlay->ReplaceId(0);
        m_pSavedOverlay->Save(0);
        m_bModified = 0;
    } else {
        m_bModified = 1;
    }
    return 1;
}

unsigned CLayOver::StripHFTextItems(int countOnly)
{
    if (!m_pOverlay)
        return 0;
    unsigned count = 0;
    for (int i = m_pOverlay->GetSize() - 1; i >= 0; --i) {
        FOverlayItem* pItem = m_pOverlay->GetAt(i);
        if (!pItem || pItem->GetKind() != 0 || !pItem->IsPrintSpecific())
            continue;
        ++count;
        if (!countOnly) {
            TakeOffView(*pItem);
            m_pOverlay->RemoveAt(i);
            delete pItem;
        }
    }
    return count;
}

namespace {

// A value in the format of its map field; its plain text without one.
CString FormattedValue(const CDV& value, const CMapField* pField)
{
    if (!pField)
        return value.GetText();
    return value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
}

// The value of a planogram master field of the record: looked up when the field names a
// lookup and a return field.
CString MasterFieldValue(const CData& record, const CMapField& field, CDbWinApp& app)
{
    CDV value;
    record.GetValue(field.GetId(), &value);
    if (value.IsNull())
        return value.GetText();
    if (field.GetLookupFieldId() && field.GetReturnFieldId()) {
        const CMapField* pReturn = app.GetMapField(field.GetReturnFieldId());
        CCellCursor cursor(app.GetLorvantiDb(), CFieldIdConv::FieldIdLevel(field.GetReturnFieldId()));
        CDV shown;
        if (cursor.DBLookupValue(field.GetLookupFieldId(), &value, field.GetReturnFieldId(), &shown))
            return FormattedValue(shown, pReturn);
    }
    return FormattedValue(value, &field);
}

// One field's value for a header/footer text: a planogram master field from the view's
// planogram master record ("N/A" without one; failed when the record cannot be read), any
// other field from the cell, in its display field's format.
CString FieldValue(CLayout& layout, const CCubeCell* pCell, WORD fieldId, CDbWinApp& app, bool& failed)
{
    const CMapField* pField = app.GetMapField(fieldId);
    if (!pField || pField->GetEntity() != ENTITY_POGMASTER) {
        CDV value;
        if (!pCell || !pCell->GetValue(fieldId, &value, 0, CFieldIdConv::FieldIdLevel(fieldId), nullptr, nullptr, &layout))
            return CString();
        CDV shown;
        if (const CMapField* pDisplay = pCell->GetpFieldForTelvo(fieldId, &shown, 0, nullptr, &layout))
            return FormattedValue(value, pDisplay);
        return value.GetText();
    }
    if (layout.GetPogMasterId() < 1)
        return ResourceText(52043);
    CData* pRecord = nullptr;
    CDataDef* pDef = nullptr;
    const int read = CPogMaster::GetPogMasterRecordForSection(layout.GetPogMasterId(), &pRecord, &pDef);
    std::unique_ptr<CData> record(pRecord);
    std::unique_ptr<CDataDef> definition(pDef);
    if (!read || !record) {
        failed = true;
        return CString();
    }
    return MasterFieldValue(*record, *pField, app);
}

class CReportOverlayLink : public CLayoutOverlayLink {
public:
    CLayoutOverlayHolder* CreateLayOver(CLayout* pLayout) override { return new CLayOver(pLayout); }
    BOOL RunOpenOverlayDialog(CLayout* pLayout, long& id) override
    {
        COverlayOpen dlg(1, pLayout);
        if (dlg.DoModal() != IDOK || dlg.m_lId <= 0)
            return FALSE;
        id = dlg.m_lId;
        return TRUE;
    }
    BOOL RunOverlayTextDialog(CLayout* pLayout, COverlayTextSpec& spec) override
    {
        COverlayDlg dlg(pLayout);
        dlg.m_pLayout = pLayout;
        dlg.m_strText = spec.text;
        dlg.m_logFont = spec.font;
        dlg.m_nAlignment = spec.alignment;
        dlg.m_nX = spec.x;
        dlg.m_nY = spec.y;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        spec.text = dlg.m_strText;
        spec.font = dlg.m_logFont;
        spec.alignment = dlg.m_nAlignment;
        spec.x = dlg.m_nX;
        spec.y = dlg.m_nY;
        return TRUE;
    }
    void RunHeaderFooterTextDialog(CLayout* pLayout, int position) override
    {
        COverlayHFDlg dlg(pLayout);
        dlg.BeginEditingHFText(position);
        dlg.DoModal();
    }
    CString FillFieldValues(CLayout* pLayout, const FOverlayTextItem& item) override
    {
        const CString text = item.GetText();
        auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
        if (!pLayout || !pApp || item.GetEncodedFieldCount() == 0)
            return text;
        const CCubeCell* pCell = pLayout->GetRootCell();
        if (pCell && pCell->GetHierarchyLevel() == HL_SECTION && pLayout->m_pPlanogramCell)
            pCell = pLayout->m_pPlanogramCell;
        CString filled;
        for (int at = 0; at < text.GetLength(); ++at) {
            bool inside = false;
            for (int i = 0; i < item.GetEncodedFieldCount(); ++i) {
                const EncodedFieldData& run = item.GetEncodedField(i);
                if (at < run.m_nStart || at > run.m_nEnd)
                    continue;
                inside = true;
                if (at != run.m_nStart)
                    continue;
                bool failed = false;
                filled += FieldValue(*pLayout, pCell, static_cast<WORD>(run.m_nFieldId), *pApp, failed);
                if (failed)
                    return CString();
            }
            if (!inside)
                filled += text[at];
        }
        return filled;
    }
    void ExpandHeaderFooterMarkup(CString& text, unsigned page, unsigned pages) override
    {
        CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(text, page, pages);
    }
    CString GetSubFooterText() override { return CHeaderFooterTabsDlg::GetSubFooterText(); }
    LOGFONT GetSubFooterFont() override { return CHeaderFooterTabsDlg::GetSubFooterFont(); }
    void ScaleLogFont(LOGFONT* pFont, CDC* pSourceDC, CDC* pTargetDC) override
    {
        ::ScaleLogFont(pFont, pSourceDC, pTargetDC);
    }
    void SetPrintPageRect(const CRect& rect) override
    {
        if (CRivletApp* pApp = App())
            pApp->Set_PrintPageRect_For_PrintSpecific_Overlays(rect);
    }
    CRect GetPrintPageRect() override
    {
        CRivletApp* pApp = App();
        return pApp ? pApp->Get_PrintPageRect_For_PrintSpecific_Overlays() : CRect();
    }
    void PreventRedundantRedraw(int on) override
    {
        if (CRivletApp* pApp = App()) {
            if (on)
                pApp->PreventRedundantRedrawingOfView();
            else
                pApp->ResetPreventRedundantRedrawingOfViewFlag();
        }
    }
};

}  // namespace

void RegisterLayoutOverlayLink()
{
    static CReportOverlayLink link;
    CLayoutOverlayLink::Register(&link);
}
