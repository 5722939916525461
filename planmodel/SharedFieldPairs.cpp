/*
 * Filters the source fields and lets the schema map test each one left against the targets in
 * turn.
 */
#include "SharedFieldPairs.h"

#include "MapField.h"
#include "SchemaMapping.h"

bool IsSharedAttributeSource(const CMapField& field)
{
    if (field.GetColumnType() != 3)
        return true;
    CString name = field.GetName();
    name.MakeUpper();
    // Find gives -1 for absent and 0 for a leading match, and both pass; "UNIT MIX%" gives 5 and
    // is refused.
    return name.Find("MIX%") <= 0 && name.Find("VAR%") <= 0;
}

void AppendSharedFieldPairs(const CSchemaMapping& map, const CObList& sources, const CObList& targets, CObList& pairs)
{
    for (POSITION s = sources.GetHeadPosition(); s;) {
        const auto* pSource = static_cast<const CMapField*>(sources.GetNext(s));
        if (!IsSharedAttributeSource(*pSource))
            continue;
        for (POSITION t = targets.GetHeadPosition(); t;)
            map.CheckAttribute(pSource, static_cast<const CMapField*>(targets.GetNext(t)), pairs, 0);
    }
}
