// PObject: a physical object of the model: a box placed in its parent object, with the values
// of its cell that shape and place it, its kind, the cells it stands for, and the parts it is
// drawn from (its facets, segments and points, and the extra parts of its sides).
#pragma once

#include "MBounding.h"
#include "MMatrix.h"
#include "MVector.h"

#include "core/Object.h"
#include "core/Types.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class PRep;
class PValueSource;

class PObject : public CObject {
    DECLARE_DYNAMIC(PObject)
public:
    // Application fields an object takes from its cell: position x, y, z (14, 15, 16) in its
    // parent's frame, width, height, depth (17, 18, 19), rotation about x, y, z (20, 21, 22)
    // and the fixture type (25). Other values are read from the cell when asked.
    enum {
        posX = 14, posY = 15, posZ = 16,
        width = 17, height = 18, depth = 19,
        rotX = 20, rotY = 21, rotZ = 22,
        fixtureType = 25,
        stackHeightLimit = 175
    };
    // Bits of the flag word: the object is drawn, and it can be picked.
    enum { flagDisplayable = 0x2000, flagSelectable = 0x4000 };
    static BOOL IsModelField(WORD appField);

    explicit PObject(int kind);
    // Leaves its parent; its children stay without a parent.
    ~PObject() override;
    PObject(const PObject&) = delete;
    PObject& operator=(const PObject&) = delete;

    int GetKind() const { return m_nKind; }

    // Values by application field number: the object's own, else, for a value the object does
    // not keep, the cell's (kept while a PReadFrame is open); 0 for a value neither holds.
    // HasValue: whether the object keeps it.
    BOOL HasValue(WORD appField) const;
    float GetFloat(WORD appField) const;
    int GetInt(WORD appField) const;
    double GetDouble(WORD appField) const;
    void SetValue(WORD appField, double value);
    void RemoveValue(WORD appField);
    // Every value of the other object (the kind stays this object's).
    void CopyValues(const PObject& other);

    // Size in metres.
    double GetWidth() const { return GetDouble(width); }
    double GetHeight() const { return GetDouble(height); }
    double GetDepth() const { return GetDouble(depth); }
    // The object's corner of least x, y and z in the frame of the root object (the positions
    // of its ancestors added up).
    void GetWorldPosition(double& x, double& y, double& z) const;

    // Turn (values 20, 21, 22) then move (14, 15, 16), then the parent's child matrix: takes
    // the object's own frame, in metres, to the root's.
    MMatrix GetChildMatrix() const;
    // The unit box scaled by the size, then the child matrix: takes the parts' vertices to the
    // root's frame.
    MMatrix GetGlobalMatrix() const;
    // A move along the object's own axes, as the move of its position in its parent's frame.
    MVector3D GetRotatedMove(const MVector3D& move) const;

    // The flag word (flagDisplayable, flagSelectable; both set for a new object).
    DWORD m_dwFlags;
    bool IsSelectable() const { return (m_dwFlags & flagSelectable) != 0; }
    // The box of the object's eight corners in the root's frame.
    MBoundingBox GetBoundingBox() const;

    // The parts in drawing order: the six faces (front, back, left, right, bottom, top), a
    // shelf's stack-limit line when the cell gives it a stack-height limit, a capped product's
    // six cap faces (PFacet::typeCap, in the faces' order), then the parts added. Faces have their vertices counter-clockwise seen from outside.
    const std::vector<PRep*>& GetReps() const;
    // Adds a part, owned by the object.
    void AddRep(PRep* pRep);
    // Extra parts drawn with a side of the object (for example a label plate on its front).
    const std::vector<PRep*>& GetSideReps() const;
    bool HasSideReps() const { return !m_sideReps.empty(); }
    void AddSideRep(PRep* pRep);

    // The object it is placed in; moving it there takes it out of its former parent.
    PObject* GetParent() const { return m_pParent; }
    void SetParent(PObject* pParent);
    int GetNumChildren() const { return static_cast<int>(m_children.size()); }
    PObject* GetChild(int index) const;

    // The cell it stands for, and for a copy the cell it was copied from.
    PValueSource* GetCell() const { return m_pCell; }
    void SetCell(PValueSource* pCell);
    const PValueSource* GetOriginalCell() const { return m_pOriginalCell; }
    void SetOriginalCell(const PValueSource* pCell) { m_pOriginalCell = pCell; }

private:
    void RefreshStackLimit() const;
    // A product with caps (values 406, 407, 408 caps deep, across and high, any above 0)
    // gets the six faces of its cap block, laid on their side on top of its facings.
    void RefreshCaps() const;
    double CellValue(WORD appField) const;
    // The own value of a field; null when the object keeps none.
    const double* OwnValue(WORD appField) const;

    int m_nKind;
    // The object's own values, sorted by field: a few cache lines read on every draw.
    std::vector<std::pair<WORD, double>> m_values;
    PObject* m_pParent;
    std::vector<PObject*> m_children;  // not owned
    PValueSource* m_pCell;
    const PValueSource* m_pOriginalCell;
    std::vector<std::unique_ptr<PRep>> m_faces;
    std::vector<std::unique_ptr<PRep>> m_added;
    std::vector<std::unique_ptr<PRep>> m_ownedSideReps;
    std::vector<PRep*> m_sideReps;
    mutable std::unique_ptr<PRep> m_stackLimit;
    mutable std::vector<std::unique_ptr<PRep>> m_caps;
    mutable MVector3D m_capCorner;  // the far corner of the cap block the faces were made for
    mutable std::vector<PRep*> m_reps;
    // The cell's values read in the frame of m_frameGeneration.
    mutable std::vector<std::pair<WORD, double>> m_frameValues;
    mutable unsigned long m_frameGeneration = 0;
};
