// The flag words of view objects and of representations, and the answers of the relation
// tests of the depth sort.
#pragma once

#include "core/Types.h"

// Flags of a view object.
enum VSpecialAttributeType : DWORD {
    VSA_SELECTED = 0x1,           // selected
    VSA_OUTLINE = 0x2,            // white fill, edges in the object's colour; facet edges become segments
    VSA_IMAGE = 0x4,              // image view mode
    VSA_LINE_SHAPE = 0x8,         // line-shape view mode
    VSA_PICKABLE = 0x20,          // can be picked
    VSA_PARTIAL = 0x40,           // member of the partial-redraw set
    VSA_CLIPPED = 0x80,           // outside the clipping rectangle
    VSA_USER_CLIPPED = 0x100,     // outside the user clipping rectangle
    VSA_REBUILD = 0x200,          // representations must be rebuilt
    VSA_LABEL = 0x400,            // label shown
    VSA_DATA_SIZED = 0x800,       // one dimension is taken from a data field
    VSA_HIDDEN = 0x1000,          // neither drawn nor picked
    VSA_IMAGE_DRAWN = 0x4000,     // a product's image or line shape was drawn
    VSA_OUTLINE_SHAPE = 0x8000,   // floor-plan outline rows are attached
    VSA_PATTERN = 0x10000,        // pattern-fill view mode
    VSA_GDI_SELECTED = 0x20000,   // drawn in the selected-object colour
    VSA_WIREFRAME = 0x40000,      // wireframe view mode
    VSA_TRANSLUCENT = 0x80000     // half transparent on the scene-graph path
};

// A bit that marks a view object for rebuild when changed, and that nothing else reads.
const DWORD VSA_RESERVED_0x10 = 0x10;

// Flags of a representation.
enum VRepAttributeType : DWORD {
    VRA_FOREMOST = 0x1,      // the foremost representation of its object; carries the label
    VRA_PLANE = 0x2,         // has a plane for point relation tests
    VRA_MOVED = 0x4,         // moved once towards the head by the depth sort
    VRA_BACK_FACING = 0x8,   // a facet whose normal points away from the viewer
    VRA_SUPPRESSED = 0x10,   // not drawn
    VRA_FLOATING = 0x20,     // kept out of the depth sort
    VRA_ON_TOP = 0x40,       // a floater drawn after the sorted representations
    VRA_SECONDARY = 0x80     // a secondary facet of a simple object (scene-graph path skips it)
};

// Where a representation lies relative to another's plane.
enum VSpatialRelationType {
    VSR_IN_FRONT = 0,
    VSR_BEHIND = 1,
    VSR_BOTH_SIDES = 2,
    VSR_UNDETERMINED = 3
};

// Combines one more answer into a running answer of a relation test.
VSpatialRelationType VCombineRelation(VSpatialRelationType current, VSpatialRelationType next);

class VSpecialAttributes {
public:
    static const DWORD defaultValue = 0x670;

    VSpecialAttributes() = default;
    void SetAttribute(DWORD type, int on) { m_word = on ? (m_word | type) : (m_word & ~type); }
    void SetAttribute(const VSpecialAttributes& other) { m_word = other.m_word; }
    DWORD GetAttribute(DWORD type) const { return m_word & type; }
    DWORD Word() const { return m_word; }

private:
    DWORD m_word = defaultValue;
};

class VRepAttributes {
public:
    static const DWORD defaultValue = 0x2;

    void SetAttribute(DWORD type, int on) { m_word = on ? (m_word | type) : (m_word & ~type); }
    DWORD GetAttribute(DWORD type) const { return m_word & type; }

private:
    DWORD m_word = defaultValue;
};
