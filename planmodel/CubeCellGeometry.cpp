// The cell's node of the VRML geometry dump: its physical object's parts, as the object
// manager writes them, in a level-of-detail node with its children's nodes inside.
#include "CubeCell.h"

#include "SolidMgr.h"

#include <fstream>
#include <string>

// Part numbers and node names both come from the depth: at depth 3 the parts are 301, 302 and so
// on, and the name is P3002. A cell without a physical object writes nothing, and its children are
// then left out too, since this method is what descends to them.
void CCubeCell::DumpGeometry(std::ofstream* pStream, int depth) const
{
    const PObject* pObject = GetPObject();
    if (!pObject || !pStream)
        return;
    SolidMgr manager;
    std::ofstream& out = *pStream;
    auto part = [&](int number) { manager.DumpGeometry(pObject, pStream, depth * 100 + number); };
    auto children = [&] {
        POSITION pos = nullptr;
        // Relatives that are not cube cells are passed over.
        for (CRelative* pChild = GetFirstChild(pos); pChild; pChild = GetNextChild(pos)) {
            if (const auto* pCell = dynamic_cast<const CCubeCell*>(pChild))
                pCell->DumpGeometry(pStream, depth + 1);
        }
    };
    const bool hasChildren = GetNumChildren() > 0;
    const std::string name = "P" + std::to_string(depth * 1000 + 2);

    if (hasChildren && depth == 8)
        manager.DumpGeometry(pObject, pStream, 808);
    out << "LOD {\nrange [ ";
    part(5);
    out << "]\ncenter ";
    part(4);
    out << "\nlevel[\n";
    if (!hasChildren) {
        part(1);
    } else if (depth >= 1 && depth <= 7) {
        out << "Transform {\nchildren [ #  SECTION\n\n";
        children();
        part(7);
        // Cells of one depth share a name. USE refers to the latest DEF of it, so it must follow
        // its own node before a sibling defines the name again.
        out << "DEF " << name << " ";
        part(2);
        out << "]\n}\n"
            << "USE " << name << " \n";
    } else if (depth == 8 || depth == 9) {
        out << "DEF " << name << " "
            << "Transform {\nchildren [\n # " << (depth == 8 ? "FIXTURE" : "SUBFIXTURE") << "\n";
        children();
        part(1);
        out << "]\n}\n"
            << "USE " << name << " \n";
        part(1);
    } else if (depth == 10) {
        out << "DEF " << name << " ";
        part(1);
        part(0);
        part(2);
    }
    out << "]\n}\n";
}
