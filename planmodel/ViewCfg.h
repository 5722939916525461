// CViewCfg: what a view asks a cube to load: a set of field ids, the entity bits they come
// from and the plane type asked for. Written to an archive as the field set only.
#pragma once

#include "PlaneType.h"

#include "afxcoll.h"

class CLorvantiDb;

class CViewCfg : public CObject {
    DECLARE_SERIAL(CViewCfg)
public:
    CViewCfg();
    CViewCfg(const CViewCfg& other);
    ~CViewCfg() override;

    // A 16-bit count, then (field id, flag) pairs in map order; the flag is 1 for a non-zero
    // value. Reading empties the set first and keeps the flags as values.
    void Serialize(CArchive& ar) override;
    virtual BOOL ClearFields();

    // 0 for field 0; otherwise 1, the field added once.
    BOOL AddField(WORD fieldId);
    BOOL DelField(WORD fieldId);
    BOOL HasField(WORD fieldId) const;
    int GetNumFields() const { return static_cast<int>(m_fields.GetCount()); }
    // The field ids in map order; 0 when the walk is over.
    WORD FirstFieldId(POSITION& pos) const;
    WORD NextFieldId(POSITION& pos) const;

    DWORD GetEntities() const { return m_dwEntities; }
    void SetEntities(DWORD entities) { m_dwEntities = entities; }
    PLANE_TYPE GetPlaneType() const { return m_planeType; }
    void SetPlaneType(PLANE_TYPE type) { m_planeType = type; }

    // Equal entities, plane types and field sets.
    bool operator==(const CViewCfg& other) const;
    // Adds the other's fields; the entities become those common to both.
    CViewCfg& operator+=(const CViewCfg& other);
    CViewCfg& operator=(const CViewCfg& other);
    // The fields of the entities other than the given one, in a new configuration the caller
    // owns; this one when it has no fields; null when a field is unknown to the map or no
    // field of another entity exists.
    CViewCfg* Mod(DWORD entity, CLorvantiDb*& pDb);

protected:
    static void WriteMap(CArchive& ar, const CMapWordToPtr& map);
    static void ReadMap(CArchive& ar, CMapWordToPtr& map);

    CMapWordToPtr m_fields;  // field id -> the id as added, or the flag read
    DWORD m_dwEntities = 0;
    PLANE_TYPE m_planeType = PLANE_NONE;
};
