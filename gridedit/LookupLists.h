// The lookup lists of the grids' coded fields. Lookup texts may start with a sort prefix (a
// number or other characters before the first letter) that orders them in choice lists and is
// never shown; these helpers order by the prefix and then drop it.
#pragma once

#include "afxcoll.h"

class CFieldDef;
class CMapField;

// The line-feed separated entries (the last may lack its line feed) in byte order without
// duplicates, each with its prefix dropped and followed by a line feed. Ordering comes first,
// so a numeric prefix decides the order and then disappears.
void SortNTrimChoiceList(CString& list);

// The map rekeyed with the prefixes of its names dropped; values unchanged. Names that trim to
// the same text keep the value met last.
void TrimLkupNameToIdMap(CMapStringToString& nameToId);

// Every name of the map with its prefix dropped; keys unchanged. Nothing for a null map.
void TrimLkupIdxToNameMap(CMap<int, int, CString, CString>* pIdToName);

// Fills a lookup field's definition with its lookup table's texts by key (the texts keep
// their sort prefixes), as the grids that show the field need them.
void LoadFieldLookup(CFieldDef& def, const CMapField& field);
