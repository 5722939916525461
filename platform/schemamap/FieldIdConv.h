// CFieldIdConv: application field numbers to field ids of the current schema map and back.
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

class CFieldIdConv {
public:
    // The field id of an application field at a level (entity 0: the level's default); an
    // id of 1000 or more already is a field id and comes back unchanged; 0 when not mapped.
    static WORD AppField2MapField(int appField, HL_TYPE level, DWORD entity);
    // The same in one table.
    static WORD AppField2MapField(int appField, int tableNo);
    // The application number of a field id; 0 when none.
    static int MapField2AppField(WORD fieldId);
    // Whether an application field number is common to several levels (the map resolves
    // it at more than one level).
    static BOOL IsCommonField(int appField);
    // The level of a field id; 0 when unknown.
    static HL_TYPE FieldIdLevel(WORD fieldId);
};
