// The main frame's copy of a planogram section with its fixtures and, when asked, its
// products: one change request per copied cell on the global document, the copies of linked
// fixtures (pegboards and peg bars) pointing at the copy of their group's head.
#include "shell/MainFrame.h"
#include "shell/DescendantRows.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "PlaneSel.h"
#include "Request.h"
#include "ViewCfg.h"

#include "AppOptions.h"
#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include <map>
#include <vector>

// The copies of the linked fixtures met so far, by the link value (field 167) of their
// sources, with the id of the copy that heads each group; lives through one outermost copy.
struct CMainFrame::LinkGroups {
    struct Group {
        std::vector<const CCubeCell*> copies;
        long headId = 0;
    };
    std::map<long, Group> groups;
    int depth = 0;
};

namespace {

const int kLinkField = 167;
const int kFixtureTypeField = 25;
const int kProductStatusField = 458;
const long kUnplacedStatus = 5;

CCubeDoc* GlobalDocument()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetGlobalDocument() : nullptr;
}

WORD LocationField(int appField, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), level, ENTITY_LOCATION);
}

bool IsKey(const CDataDef& def, WORD field)
{
    for (const CWordArray* pKeys : {&def.PrimaryKeys(), &def.ForeignKeys()})
        for (INT_PTR i = 0; i < pKeys->GetSize(); ++i)
            if (pKeys->GetAt(i) == field)
                return true;
    return false;
}

// Fields the add fills from its template (the source) by the map: a copy's source position id.
bool IsTemplateFilled(const CDataDef& def, WORD field)
{
    const CMapField* pField = def.GetMapField(field);
    return pField && pField->GetTemplateFieldId() != 0;
}

// The add item of a copy takes the source's stored location values but its keys and links
// (the add makes those), those the add took from the source by the map, and the values the
// item has already (a section's ID and version).
void CopyStoredValues(CRequest& request, int item, const CCubeCell* pSource)
{
    const CList<CData*, CData*>& rows = pSource->GetDataList();
    for (POSITION pos = rows.GetHeadPosition(); pos;) {
        const CData* pRow = rows.GetNext(pos);
        const CDataDef* pDef = pRow ? pRow->GetDataDef() : nullptr;
        if (!pDef || pRow->GetEntity() != ENTITY_LOCATION)
            continue;
        for (WORD field : pDef->GetFieldIds()) {
            CDV value;
            if (IsKey(*pDef, field) || IsTemplateFilled(*pDef, field) || request.HasNewField(item, field) ||
                !pRow->GetValue(field, &value) || value.IsNull())
                continue;
            request.SetNewValue(item, field, &value);
        }
    }
}

// Sets fields of cells through one change request; 1 when it was applied.
int ChangeCells(CCubeDoc* pDoc, const std::vector<std::pair<const CCubeCell*, std::vector<std::pair<int, CDV>>>>& changes)
{
    CRequest request(pDoc);
    for (const auto& [pCell, values] : changes) {
        const int item = request.AppendChangeItem(pCell);
        if (item < 0)
            return 0;
        for (const auto& [appField, value] : values) {
            CDV copy(value);
            request.SetNewValue(item, LocationField(appField, pCell->GetHierarchyLevel()), &copy);
        }
    }
    return request.GetCount() ? pDoc->RequestApply(request) : 1;
}

}  // namespace

namespace {

// The rows of every descendant of the cell down to the deepest level, each level's with its
// keys and either every field of its definition or the application fields asked for.
void LoadDescendantRows(CCubeDoc* pDoc, const CCubeCell* pSource, HL_TYPE deepest, const std::vector<int>* pAppFields)
{
    // Every descendant, whatever the user's option: a plane of direct children only would
    // leave the grandchildren unloaded, while the nested copies take an ancestor's plane as
    // holding them.
    const BOOL allChildren = CAppOptions::AllChildren();
    CAppOptions::SetAllChildren(TRUE);
    for (int level = pSource->GetHierarchyLevel() + 1; level <= deepest; ++level) {
        const auto hl = static_cast<HL_TYPE>(level);
        CPlaneSel selection;
        selection.AddSelection(pSource);
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        cfg.AddField(LocationField(1, hl));
        cfg.AddField(LocationField(3, hl));
        CDataDef def(pDoc->GetDb(), hl, ENTITY_LOCATION);
        if (pAppFields) {
            // The keys link the rows to their parents and products, and the save finds them by them.
            for (const CWordArray* pKeys : {&def.PrimaryKeys(), &def.ForeignKeys()})
                for (INT_PTR i = 0; i < pKeys->GetSize(); ++i)
                    cfg.AddField(pKeys->GetAt(i));
            for (int appField : *pAppFields)
                if (const WORD field = LocationField(appField, hl); field && def.GetMapField(field))
                    cfg.AddField(field);
        } else {
            for (WORD field : def.GetFieldIds())
                cfg.AddField(field);
        }
        CFilterExp filter;
        if (const CPlane* pPlane = pDoc->GetChildPlane(&selection, &cfg, &filter, hl, 1, nullptr))
            pDoc->ReleasePlane(pPlane);
    }
    CAppOptions::SetAllChildren(allChildren);
}

}  // namespace

// The copies take their sources' values, and the link groups their fixture types and links.
void LoadDescendants(CCubeDoc* pDoc, const CCubeCell* pSource, HL_TYPE deepest)
{
    LoadDescendantRows(pDoc, pSource, deepest, nullptr);
}

void LoadDescendantFields(CCubeDoc* pDoc, const CCubeCell* pSource, HL_TYPE deepest, const std::vector<int>& appFields)
{
    LoadDescendantRows(pDoc, pSource, deepest, &appFields);
}

CCubeCell* CMainFrame::AddObject(const CCubeCell* pCell, int withProducts)
{
    CCubeDoc* pDoc = GlobalDocument();
    if (!pDoc || !pCell)
        return nullptr;
    CRequest request(pDoc);
    const int item = request.AppendAddItem(pCell->GetHierarchyLevel(), ENTITY_LOCATION, pCell, 1);
    if (item < 0)
        return nullptr;
    auto* pNew = const_cast<CCubeCell*>(request.GetNewCell(item));
    CopyStoredValues(request, item, pCell);
    CAppOptions::SetMultipleAdd(0);
    int applied = 0;
    {
        CWaitCursor wait;
        applied = pDoc->RequestApply(request);
        if (applied && pCell->GetPrimaryEntity() == ENTITY_LOCATION)
            AddChildObjects(pCell, pNew, withProducts ? HL_PRODUCT : HL_SUBFIXTURE, nullptr);
    }
    if (!applied)
        return nullptr;
    // The copy is a model planogram of no store; a change request so that the save writes it.
    CDV store(DV_LONG), kind(DV_TEXT);
    store.SetNum(-1L);
    kind.SetString("M");
    ChangeCells(pDoc, {{pNew, {{7, store}, {903, kind}}}});
    return pNew;
}

int CMainFrame::AddChildObjects(const CCubeCell* pSource, const CCubeCell* pTarget, HL_TYPE deepest,
                                LinkGroups* pGroups)
{
    CCubeDoc* pDoc = GlobalDocument();
    if (!pDoc || !pSource || !pTarget)
        return 0;
    if (pSource->GetHierarchyLevel() >= deepest)
        return 1;
    LinkGroups own;
    LinkGroups* pLinks = pGroups ? pGroups : &own;
    ++pLinks->depth;

    {
        CWaitCursor wait;
        LoadDescendants(pDoc, pSource, deepest);
    }

    std::vector<const CCubeCell*> children;
    POSITION pos = nullptr;
    for (CRelative* pChild = pSource->GetFirstChild(pos); pChild; pChild = pSource->GetNextChild(pos))
        if (auto* pCell = dynamic_cast<const CCubeCell*>(pChild))
            children.push_back(pCell);

    int result = 1;
    for (const CCubeCell* pChild : children) {
        const HL_TYPE level = pChild->GetHierarchyLevel();
        const long type = pChild->GetLongValue(kFixtureTypeField);
        // A link value of 0 (none) puts the fixture in no group.
        const long link = (type == 4 || type == 6) ? pChild->GetLongValue(kLinkField) : 0;
        const bool heads = link != 0 && link == pChild->GetLongValue(1);
        if (level > deepest || (level == HL_PRODUCT && pChild->GetLongValue(kProductStatusField) == kUnplacedStatus))
            continue;
        CRequest request(pDoc);
        const int item = request.AppendAddItem(level, ENTITY_LOCATION, pChild, 0);
        const CCubeCell* pCopy = item >= 0 ? request.GetNewCell(item) : nullptr;
        if (!pCopy) {
            result = 0;
            continue;
        }
        CopyStoredValues(request, item, pChild);
        request.SetNewParent(item, pTarget);
        if (!pDoc->RequestApply(request)) {
            result = 0;
            continue;
        }
        if (link != 0) {
            LinkGroups::Group& group = pLinks->groups[link];
            group.copies.push_back(pCopy);
            if (heads && group.headId == 0)
                group.headId = pCopy->GetLongValue(1);
        }
        if (!AddChildObjects(pChild, pCopy, deepest, pLinks))
            result = 0;
    }

    if (--pLinks->depth == 0) {
        std::vector<std::pair<const CCubeCell*, std::vector<std::pair<int, CDV>>>> changes;
        for (const auto& [link, group] : pLinks->groups) {
            // A group whose head was not copied keeps the links its members had.
            if (group.headId == 0)
                continue;
            CDV head(DV_LONG);
            head.SetNum(group.headId);
            for (const CCubeCell* pCopy : group.copies)
                changes.push_back({pCopy, {{kLinkField, head}}});
        }
        if (!changes.empty() && !ChangeCells(pDoc, changes))
            result = 0;
        pLinks->groups.clear();
    }
    return result;
}
