// The merchandise layout plan a layout shows: the linear space a member takes in the active
// layer.
#include "Layout.h"

#include "CubeCell.h"

#include "DV.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxwin.h"

namespace {

constexpr UINT kNotAMerchLayer = 22225;  // "The active layer is not a valid merchandise layer. ..."
constexpr UINT kLinearSpace = 22226;   // "Total linear space for '%s': %s (%s)"

}  // namespace

void CLayout::SumLinearSpace(long merchId, int merchLevel, const CString& name)
{
    long active = 0;
    if (m_pRootCell)
        ReadCellNumber(*m_pRootCell, 80, active);
    if (active <= 1) {
        CString text;
        text.LoadString(kNotAMerchLayer);
        AfxMessageBox(text, MB_OK);
        return;
    }
    double sum = 0;
    if (m_pViewport) {
        const auto& objects = m_pViewport->VObjects();
        for (int i = 0; i < objects.GetSize(); ++i) {
            const CCubeCell* pCell = objects[i]->Cell();
            long member = 0, level = 0, layer = 0;
            if (!pCell || !ReadCellNumber(*pCell, 202, member) || !ReadCellNumber(*pCell, 933, level) ||
                !ReadCellNumber(*pCell, 79, layer))
                continue;
            if (member != merchId || level != merchLevel || layer != active)
                continue;
            double width = 0;
            if (pCell->GetDoubleValue(17, &width))
                sum += width;
        }
    }
    CDV total(DV_DOUBLE, FMT_MM);
    total.SetNum(sum);
    CString suffix, pattern, text;
    GetSuffix(FMT_MM, suffix);
    pattern.LoadString(kLinearSpace);
    text.Format(pattern, static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(total.GetFormatedText(FMT_MM, 2)),
                static_cast<LPCTSTR>(suffix));
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
