/*
 * Picks a colour for a view object from its selection state, the attached highlight or its cell,
 * then makes or reuses a GDI pen and brush and selects them into the DC. SelectPen does both,
 * ending in SelectBrush, and ReleasePen undoes the pair afterwards. The selection pen and the
 * brush are kept until another colour or pattern is needed. Before a kept object is replaced, a
 * stock one takes its place in the DC, because GDI cannot delete an object that a DC still holds.
 * VPatternCode feeds both the brushes and GetPatternStyle.
 */
#include "VPenSelector.h"

#include "VDrawValues.h"
#include "VObject.h"
#include "VRep.h"
#include "VViewport.h"

#include "CubeCell.h"
#include "DV.h"
#include "Highlight.h"
#include "Preference.h"

#include "afxwin.h"

namespace {

const WORD kPatternField = 401;

const BYTE kPattern8[8] = {0x0F, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
const BYTE kPattern9[8] = {0x7F, 0x7F, 0x7F, 0x7F, 0xF7, 0xF7, 0xF7, 0xF7};

bool InPatternMode(const VObject& object)
{
    // Patterns apply to products and sections alone; any other object is filled solid even with
    // the attribute set.
    if (!object.GetAttribute(VSA_PATTERN) || !object.Cell())
        return false;
    const HL_TYPE level = object.Cell()->GetHierarchyLevel();
    return level == HL_PRODUCT || level == HL_SECTION;
}

// Gives -1 for codes drawn without a hatch. Callers must test for >= 0, since HS_HORIZONTAL is
// itself 0.
int HatchStyle(int code)
{
    switch (code) {
    case 1: return HS_FDIAGONAL;
    case 2: return HS_BDIAGONAL;
    case 3: return HS_CROSS;
    case 5: return HS_DIAGCROSS;
    case 6: return HS_VERTICAL;
    case 7: return HS_HORIZONTAL;
    default: return -1;
    }
}

}  // namespace

int VPatternCode(const VObject& object)
{
    const CCubeCell* cell = object.Cell();
    if (!cell)
        return 1;
    // A section answers before its fields are read, so a code stored in field 401 has no effect on
    // it.
    if (cell->GetHierarchyLevel() == HL_SECTION)
        return 5;
    CDV value;
    int code = 0;
    if (!cell->GetValue(kPatternField, &value) || value.IsNull() || !value.GetNum(&code))
        return 1;
    return code;
}

COLORREF VCellColour(FHighlightMap* pHighlightMap, const CCubeCell& cell)
{
    return pHighlightMap ? pHighlightMap->GetColor(&cell) : cell.GetOwnColor();
}

VPenSelector::VPenSelector(VViewport& viewport) : m_viewport(viewport), m_defaultPen(std::make_unique<CPen>())
{
    m_defaultPen->CreatePen(PS_INSIDEFRAME, 1, RGB(0, 0, 0));
}

// Defined here, where the pen, brush and highlight map types are complete, as their unique_ptr
// members need.
VPenSelector::~VPenSelector() = default;

void VPenSelector::Attach(const FHighlight* pHighlight)
{
    m_pHighlightMap.reset();
    if (pHighlight)
        m_pHighlightMap = std::make_unique<FHighlightMap>(*pHighlight);
}

COLORREF VPenSelector::GetColor(const VObject* pObject) const
{
    if (!pObject || !pObject->Cell())
        return 0;
    if (pObject->GetAttribute(VSA_GDI_SELECTED)) {
        // Within a frame the preference is read at the first selected object; a change made
        // meanwhile shows from the next frame on.
        if (m_bInFrame && !m_frameSelectedColour)
            m_frameSelectedColour = CPreference::GetSetting("SELECTED_OBJECT_COLOR", -1);
        const int selected =
            m_bInFrame ? *m_frameSelectedColour : CPreference::GetSetting("SELECTED_OBJECT_COLOR", -1);
        // The default of -1 means that no preference is set, and the object falls through to its
        // highlight or cell colour.
        if (selected >= 0)
            return static_cast<COLORREF>(selected);
    }
    if (m_pHighlightMap)
        return VCellColour(m_pHighlightMap.get(), *pObject->Cell());
    // Every face of the object in every tile it spans asks again.
    const CCubeCell* cell = pObject->Cell();
    return static_cast<COLORREF>(
        VDrawValues::Of(*pObject).Number(VDrawValues::ownColour, [cell] { return double(cell->GetOwnColor()); }));
}

void VPenSelector::StartFrame()
{
    m_bInFrame = true;
    m_frameSelectedColour.reset();
}

void VPenSelector::EndFrame()
{
    m_bInFrame = false;
    m_frameSelectedColour.reset();
}

void VPenSelector::FreePen(CDC* pDC, const CPen* pPen)
{
    if (pPen && pDC->GetCurrentPen() == pPen)
        pDC->SelectStockObject(BLACK_PEN);
}

void VPenSelector::FreeBrush(CDC* pDC)
{
    if (m_brush && pDC->GetCurrentBrush() == m_brush.get())
        pDC->SelectStockObject(BLACK_BRUSH);
}

void VPenSelector::SelectPen(CDC* pDC, const VRep* pRep, int width, IMAGE_MODE mode)
{
    SelectPen(pDC, pRep ? pRep->GetVObject() : nullptr, width, mode);
}

void VPenSelector::SelectPen(CDC* pDC, const VObject* pObject, int width, IMAGE_MODE mode)
{
    if (!pDC || !pObject)
        return;
    const COLORREF colour = GetColor(pObject);
    CPen* pen = m_defaultPen.get();
    if (pObject->GetAttribute(VSA_SELECTED)) {
        if (!m_selectionPen || colour != m_selectionColour) {
            FreePen(pDC, m_selectionPen.get());
            m_selectionPen = std::make_unique<CPen>();
            // GDI draws PS_DOT as dots at width 1 only, so the width asked for is not used for a
            // selected object.
            m_selectionPen->CreatePen(PS_DOT, 1, colour);
            m_selectionColour = colour;
        }
        pen = m_selectionPen.get();
    } else if (pObject->GetAttribute(VSA_OUTLINE) || mode == IMAGE_LINE_SHAPE || width != 1) {
        // Width alone gives a black pen: a plain object at width 3 in normal mode is black, while
        // a wireframe one at that width takes its colour.
        const bool inColour = pObject->GetAttribute(VSA_OUTLINE) || pObject->GetAttribute(VSA_WIREFRAME) ||
                              mode == IMAGE_LINE_SHAPE;
        FreePen(pDC, m_workingPen.get());
        m_workingPen = std::make_unique<CPen>();
        m_workingColour = inColour ? colour : RGB(0, 0, 0);
        m_workingPen->CreatePen(PS_INSIDEFRAME, width, m_workingColour);
        pen = m_workingPen.get();
    }
    m_pPreviousPen = pDC->SelectObject(pen);
    SelectBrush(pDC, *pObject, colour);
}

void VPenSelector::SelectBrush(CDC* pDC, const VObject& object, COLORREF colour)
{
    if (InPatternMode(object)) {
        const int code = VPatternCode(object);
        const bool coloured = (code >= 1 && code <= 3) || (code >= 5 && code <= 9);
        // Code 4 fills solid black and an unlisted code, such as 0 or 12, solid white; the others
        // use the object's colour.
        const COLORREF brushColour = coloured ? colour : code == 4 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        // Colour and code together are the key: codes 1 and 2 in the same red need different
        // brushes.
        if (!m_brush || brushColour != m_brushColour || code != m_brushCode) {
            FreeBrush(pDC);
            m_brush = std::make_unique<CBrush>();
            if (HatchStyle(code) >= 0) {
                m_brush->CreateHatchBrush(HatchStyle(code), colour);
            } else if (code == 8 || code == 9) {
                // Each row is one byte, padded to a word as the window system wants.
                WORD rows[8];
                for (int i = 0; i < 8; ++i)
                    rows[i] = (code == 8 ? kPattern8 : kPattern9)[i];
                CBitmap bitmap;
                bitmap.CreateBitmap(8, 8, 1, 1, rows);
                // A monochrome pattern brush draws its 0 bits in the DC's text colour and its 1
                // bits in the background colour.
                pDC->SetTextColor(colour);
                m_brush->CreatePatternBrush(&bitmap);
                // The brush has its own copy of the pattern, so the bitmap can go.
                bitmap.DeleteObject();
            } else {
                m_brush->CreateSolidBrush(brushColour);
            }
            m_brushColour = brushColour;
            m_brushCode = code;
        }
    } else if (!m_brush || colour != m_brushColour || m_brushCode != -1) {
        FreeBrush(pDC);
        m_brush = std::make_unique<CBrush>();
        m_brush->CreateSolidBrush(colour);
        m_brushColour = colour;
        // -1 marks a plain fill, so that a hatch of the same colour is not taken for it.
        m_brushCode = -1;
    }
    m_pPreviousBrush = pDC->SelectObject(m_brush.get());
}

void VPenSelector::ReleasePen(CDC* pDC)
{
    if (!pDC)
        return;
    if (m_pPreviousPen)
        pDC->SelectObject(m_pPreviousPen);
    if (m_pPreviousBrush)
        pDC->SelectObject(m_pPreviousBrush);
}

int VPenSelector::GetPatternStyle(const VObject* pObject) const
{
    if (!pObject || !InPatternMode(*pObject))
        return -1;
    // The results from 0 up equal the GDI hatch constants that HatchStyle picks: code 1 gives 2,
    // which is HS_FDIAGONAL.
    switch (VPatternCode(*pObject)) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 5: return 5;
    case 6: return 1;
    case 7: return 0;
    case 4: return -2;
    case 8: return -3;
    case 9: return -4;
    default: return -1;
    }
}
