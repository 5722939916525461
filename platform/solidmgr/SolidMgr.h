// SolidMgr: the physical object manager. It makes, links, refreshes, copies, measures and
// dumps the physical objects (PObject) of cells. It holds no state: make one where it is used.
#pragma once

#include "core/Types.h"

#include <iosfwd>

class PObject;
class PValueSource;

// Kinds of physical objects.
enum POBJ_TYPE {
    POBJ_NONE = 0,
    POBJ_SOLID = 1,     // a plain box: a location, a fixture, a sub-fixture
    POBJ_BIN = 2,       // a fixture that products are filled into (fixture type 3)
    POBJ_PEGBOARD = 3,  // a sub-fixture with peg holes (fixture type 4)
    POBJ_PRODUCT = 4    // a product placed on a fixture
};

class SolidMgr {
public:
    // A new object of the kind, owned by the caller (DeletePObject); null for POBJ_NONE or a
    // number that is no kind.
    PObject* CreatePObject(POBJ_TYPE kind);
    // Deletes the object (null allowed); its children stay, without a parent.
    void DeletePObject(PObject* pObject);

    // The cell the object stands for, and the cell a copied object was copied from.
    void SetCellPointer(PObject* pObject, PValueSource* pCell);
    void SetOriginalCellPointer(PObject* pObject, const PValueSource* pCell);
    // Places the object in a parent object (null: at the top).
    void SetParent(PObject* pObject, PObject* pParent);

    // Reads every value of the object again from its cell (a value the cell no longer has is
    // dropped); nothing without a cell.
    void RefreshPObject(PObject* pObject);
    // Reads one application field again from the object's cell, when it is one the object
    // keeps.
    void UpdatePObject(WORD appField, PObject* pObject);
    // Gives the copy the source's values; how 1 (a tracking copy) also places it in the
    // source's parent object, how 0 leaves its parent as it is.
    void CopyPObject(PObject* pCopy, const PObject* pSource, int how);

    // Size in metres; 0 without an object.
    double GetWidth(const PObject* pObject) const;
    double GetHeight(const PObject* pObject) const;
    double GetDepth(const PObject* pObject) const;

    // Writes one numbered part of the object's VRML text (the part number is the depth of the
    // object in the hierarchy times 100 plus the part's number): 0 its box as a shape,
    // 1 its box as a "Fixture" node (prototype of the scene's header file), 2 a transform to
    // its centre, 4 the centre's coordinates, 5 the LOD range at which its detail shows,
    // 7 a light over it, 8 a comment naming it. Other numbers write nothing; so does a null
    // object or stream.
    void DumpGeometry(const PObject* pObject, std::ofstream* pStream, int part) const;
};
