// Stores laid out in a CAD drawing program (field 90 is 3): opening a store's drawing in the
// program the machine chooses, and the choice by name among overlapping objects of such a
// store that a double click or a right click hits.
#include "Layout.h"
#include "CadDocumentsHelper.h"
#include "DrillIn.h"

#include "CubeCell.h"

#include "AppOptions.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxdisp.h"
#include "afxwin.h"

#include <filesystem>
#include <system_error>

bool CLayout::IsFromCadDrawing(const CCubeCell* pCell)
{
    long origin = 0;
    return pCell && ReadCellNumber(*pCell, 90, origin) && origin == 3;
}

CString CLayout::StoreDrawingName(const CString& stored)
{
    CString name = stored;
    // A name that ends in a drawing extension (".dwg" or ".dxf"), in any case, is the file's own.
    const int length = name.GetLength();
    if (length < 4 || (name.Right(4).CompareNoCase(".dwg") != 0 && name.Right(4).CompareNoCase(".dxf") != 0))
        name += ".dwg";
    return name;
}

int CLayout::OpenStoreDrawing(const CCubeCell* pStore)
{
    if (!pStore)
        return 0;
    const CString stored = pStore->GetStringValue(92);
    if (stored.IsEmpty()) {
        AfxMessageBox("The selected Planmoor Plus store does not have an associated drawing file.", MB_OK);
        return 0;
    }
    const CString name = StoreDrawingName(stored);
    // Only a file goes to the program: a folder or a device of that name is no drawing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(name.GetString()), error)) {
        AfxMessageBox("Could not find drawing file " + name + ".", MB_OK);
        return 0;
    }
    std::unique_ptr<CCadDocumentsHelper> pDocuments = CCadDocumentsHelper::AttachToChosenServer();
    if (!pDocuments)
        return 0;
    COleVariant readOnly(static_cast<short>(FALSE), VT_BOOL);
    try {
        if (LPDISPATCH pDrawing = pDocuments->Open(name, readOnly))
            pDrawing->Release();
    } catch (COleDispatchException* e) {
        // The program could not open it: its reason, rather than a drawing that never comes.
        AfxMessageBox(e->m_strDescription, MB_OK);
        e->Delete();
        return 0;
    } catch (COleException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    return 1;
}

int CLayout::ResolveConflict(CPoint point)
{
    if (!m_ConflictMap.IsEmpty())
        m_ConflictMap.RemoveAll();
    m_ConflictNames.RemoveAll();
    if (!m_pViewport)
        return 0;
    CObList cells;
    m_pViewport->GetCellsAtPoint(point, cells);
    if (cells.GetCount() <= 1)
        return 0;
    for (POSITION pos = cells.GetHeadPosition(); pos && m_ConflictNames.GetSize() < CDrillIn::kMaxNames;) {
        auto* pCell = dynamic_cast<CCubeCell*>(cells.GetNext(pos));
        if (!pCell)
            continue;
        CString name = pCell->GetStringValue(29);
        if (name.IsEmpty())
            name = "Location";
        CString id;
        id.Format("_%d", static_cast<int>(pCell->GetLongValue(1)));
        name += id;
        m_ConflictNames.Add(name);
        m_ConflictMap.SetAt(name, pCell);
    }
    return m_ConflictNames.GetSize() >= 2 ? 1 : 0;
}

int CLayout::DblClkOnTppObj(UINT, CPoint point, const VObject* pObject, int)
{
    if (m_nCurrentLevel == HL_STORE && pObject && !pObject->Cell())
        return 1;
    if ((m_nCurrentLevel == HL_STORE && m_SelectObjectList.m_SelectionType != SELECTION_CELLS) || !pObject ||
        (m_nCurrentLevel == HL_SECTION && CAppOptions::LayeringOn()))
        return 0;
    if (!IsFromCadDrawing(m_pRootCell))
        return 0;
    if (!ResolveConflict(point))
        return 0;
    CDrillIn dialog(this);
    for (INT_PTR i = 0; i < m_ConflictNames.GetSize(); ++i)
        dialog.m_strNames[i] = m_ConflictNames[i];
    dialog.m_nCount = static_cast<int>(m_ConflictNames.GetSize()) + 1;
    if (dialog.DoModal() != IDOK || dialog.m_strSelection.IsEmpty())
        return 1;
    void* pChosen = nullptr;
    if (!m_ConflictMap.Lookup(dialog.m_strSelection, pChosen) || !pChosen || !m_pViewport)
        return 1;
    m_SelectObjectList.UnselectObjects(true);
    m_SelectObjectList.SelectObject(m_pViewport->ViewObject(static_cast<const CCubeCell*>(pChosen)));
    return 0;
}
