// The cube's diagnostics text and its VRML geometry dump.
#include "Cube.h"

#include "CubeCell.h"
#include "PlaneView.h"
#include "StoredCellList.h"
#include "StoredDataList.h"

#include "EntityBits.h"

#include "DataDef.h"

#include "core/DumpContext.h"

#include <fstream>

// Writes a cube out for inspection in two forms: a text report on its lists and views, and a VRML
// scene file of its location cells. Both only read the cube and leave the details to its parts,
// the report to each plane view and the scene to each cell. The lists and view types come in the
// order of the hash maps, which is not sorted.
void CCube::Dump(CDumpContext& dc) const
{
    dc << "\n- CUBE DIAGNOSTICS ------------------------------\n";
    dc << "\n " << m_strName << " cube : level = " << static_cast<int>(m_level) << "\n";
    dc << " Total number of master CData object lists: " << static_cast<int>(m_dataLists.GetCount()) << "\n";
    dc << " Total number of master CCubeCell object lists: " << static_cast<int>(m_cellLists.GetCount()) << "\n";
    dc << " Total number of view objects: " << static_cast<int>(m_planeViews.GetCount()) << "\n";
    dc << "- Master Data Lists -----------------------------" << "\n";
    POSITION pos = m_dataLists.GetStartPosition();
    while (pos) {
        DWORD entity = 0;
        void* pList = nullptr;
        m_dataLists.GetNextAssoc(pos, entity, pList);
        dc << " Entity type: " << static_cast<int>(entity) << "\n";
        dc << " Num Fields:  " << static_cast<int>(static_cast<CStoredDataList*>(pList)->GetDataDef()->GetFieldIds().size())
           << "\n";
    }
    dc << "- Master Cell Lists -----------------------------" << "\n";
    dc << "- Views -----------------------------------------" << "\n";
    pos = m_planeViews.GetStartPosition();
    while (pos) {
        DWORD type = 0;
        void* pList = nullptr;
        m_planeViews.GetNextAssoc(pos, type, pList);
        auto* pViews = static_cast<CPtrList*>(pList);
        for (POSITION at = pViews->GetHeadPosition(); at;)
            static_cast<CPlaneView*>(pViews->GetNext(at))->Dump(dc);
    }
    dc << " ";
}

// Writes to the current directory and replaces an earlier dump of the same name: a cube named
// Section gives "Section 0.wrl".
void CCube::DumpGeometry() const
{
    // Tested before the file is opened, so a cube without cell lists leaves no file behind.
    if (m_cellLists.IsEmpty())
        return;
    CString fileName;
    fileName.Format("%s %d.wrl", static_cast<LPCTSTR>(m_strName), 0);
    std::ofstream out(static_cast<LPCTSTR>(fileName), std::ios::out | std::ios::trunc);
    if (!out)
        return;
    out << "#VRML V2.0 utf8\n";
    // The node types are declared by reference to TSHeader.wrl, so a VRML viewer needs that file
    // beside the dump to show the scene.
    out << "EXTERNPROTO OverheadLight [ field SFColor color\tfield SFVec3f\tposition ] \"TSHeader.wrl#OverheadLight\"\n";
    out << "EXTERNPROTO Nav []\t\"TSHeader.wrl#Nav\"\n";
    out << "EXTERNPROTO Floor [] \"TSHeader.wrl#Floor\" \n";
    out << "EXTERNPROTO Fixture [ field SFColor color field MFString textureURL exposedField MFVec3f coordinates] "
           "\"TSHeader.wrl#Fixture\"\n";
    // Opens the children list that the last write closes; whatever the cells write in between
    // becomes part of this one Transform. Without location cells the scene still holds Nav and
    // Floor.
    out << "\nTransform { \n" << "\ttranslation 0 -1.3 0 \n" << "\tchildren [\n" << "\t\tNav{}\n" << "\t\tFloor{}\n";
    if (CStoredCellList* pList = GetMasterCellList(ENTITY_LOCATION)) {
        for (POSITION pos = pList->GetStartPosition(); pos;) {
            if (CCubeCell* pCell = pList->GetNext(pos))
                pCell->DumpGeometry(&out, m_level);
        }
    }
    out << "]\n}\n";
}
