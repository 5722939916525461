// PObject: a physical object of the model: a box placed in its parent object, with the values
// of its cell that shape and place it, its kind, and the cells it stands for.
#pragma once

#include "core/Types.h"

#include <map>
#include <vector>

class PValueSource;

class PObject {
public:
    // Application fields an object takes from its cell: position x, y, z (14, 15, 16) in its
    // parent's frame, width, height, depth (17, 18, 19), rotation about x, y, z (20, 21, 22)
    // and the fixture type (25).
    enum {
        posX = 14, posY = 15, posZ = 16,
        width = 17, height = 18, depth = 19,
        rotX = 20, rotY = 21, rotZ = 22,
        fixtureType = 25
    };
    static BOOL IsModelField(WORD appField);

    explicit PObject(int kind);
    // Leaves its parent; its children stay without a parent.
    ~PObject();
    PObject(const PObject&) = delete;
    PObject& operator=(const PObject&) = delete;

    int GetKind() const { return m_nKind; }

    // Values by application field number; 0 for a value the object does not hold.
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

    // The object it is placed in; moving it there takes it out of its former parent.
    PObject* GetParent() const { return m_pParent; }
    void SetParent(PObject* pParent);
    int GetNumChildren() const { return static_cast<int>(m_children.size()); }
    PObject* GetChild(int index) const;

    // The cell it stands for, and for a copy the cell it was copied from.
    PValueSource* GetCell() const { return m_pCell; }
    void SetCell(PValueSource* pCell) { m_pCell = pCell; }
    const PValueSource* GetOriginalCell() const { return m_pOriginalCell; }
    void SetOriginalCell(const PValueSource* pCell) { m_pOriginalCell = pCell; }

private:
    int m_nKind;
    std::map<WORD, double> m_values;
    PObject* m_pParent;
    std::vector<PObject*> m_children;  // not owned
    PValueSource* m_pCell;
    const PValueSource* m_pOriginalCell;
};
