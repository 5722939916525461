// Which assortment fields pass their values on to the layout's products as shared attributes.
#pragma once

class CMapField;
class CObList;
class CSchemaMapping;

// False for a field of column type 3 whose upper-cased name holds "MIX%" or "VAR%" after its
// first character: a share or variance of its parent's, no attribute of the product. A name
// that begins with one of them stays a source.
bool IsSharedAttributeSource(const CMapField& field);

// Appends to pairs (owned by the caller) the schema map's pair of each source field that may
// pass its value on (IsSharedAttributeSource) with each target field holding the same
// attribute, sources and targets in their lists' order.
void AppendSharedFieldPairs(const CSchemaMapping& map, const CObList& sources, const CObList& targets, CObList& pairs);
