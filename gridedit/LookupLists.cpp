/*
 * Reworks lookup texts between their stored form, with sort prefixes, and the form shown in grids.
 * LoadFieldLookup copies a lookup table into a field definition with the prefixes intact. The
 * other helpers edit a caller's list or map in place and take the prefixes off, so whatever
 * depends on prefix order has to happen before they run.
 */
#include "LookupLists.h"

#include "GridCfg.h"
#include "ModelServices.h"

#include "DV.h"
#include "MapField.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

void SortNTrimChoiceList(CString& list)
{
    // std::string orders byte by byte, as the list is meant to be ordered.
    std::set<std::string> entries;
    const std::string text(static_cast<LPCTSTR>(list));
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Duplicates are judged with their prefixes: "2 Oak\n1 Elm\n2 Oak" becomes "Elm\nOak\n",
        // while "1 Oak\n2 Oak" keeps both entries.
        entries.insert(text.substr(start, end - start));
        start = end + 1;
    }
    list.Empty();
    for (const std::string& entry : entries) {
        CString trimmed(entry.c_str());
        CGridCfg::TrimLeftNonAlpha(trimmed);
        list += trimmed + "\n";
    }
}

void TrimLkupNameToIdMap(CMapStringToString& nameToId)
{
    // The pairs are copied out first because trimming changes the keys, and the map cannot be
    // rekeyed while it is being walked.
    std::vector<std::pair<CString, CString>> entries;
    for (POSITION pos = nameToId.GetStartPosition(); pos;) {
        CString name;
        CString id;
        nameToId.GetNextAssoc(pos, name, id);
        entries.emplace_back(name, id);
    }
    nameToId.RemoveAll();
    for (auto& [name, id] : entries) {
        CGridCfg::TrimLeftNonAlpha(name);
        nameToId.SetAt(name, id);
    }
}

void TrimLkupIdxToNameMap(CMap<int, int, CString, CString>* pIdToName)
{
    if (!pIdToName)
        return;
    for (POSITION pos = pIdToName->GetStartPosition(); pos;) {
        int key = 0;
        CString name;
        pIdToName->GetNextAssoc(pos, key, name);
        CGridCfg::TrimLeftNonAlpha(name);
        // The key already exists, so SetAt only replaces its value and adds no entry that could
        // disturb the walk.
        pIdToName->SetAt(key, name);
    }
}

void LoadFieldLookup(CFieldDef& def, const CMapField& field)
{
    CModelServices* pServices = CModelServices::FromApp();
    if (!pServices)
        return;
    CMapWordToOb values;
    pServices->GetLookupValues(field.GetLookupFieldId(), field.GetReturnFieldId(), values);
    // The texts keep their sort prefixes: the choice lists are ordered by them.
    auto& lookup = def.GetLookupMap();
    lookup.clear();
    for (POSITION pos = values.GetStartPosition(); pos;) {
        WORD code = 0;
        CObject* pObject = nullptr;
        values.GetNextAssoc(pos, code, pObject);
        auto* pText = dynamic_cast<CDV*>(pObject);
        lookup[code] = pText ? pText->GetText() : CString();
        delete pObject;
    }
}
