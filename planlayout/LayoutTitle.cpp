/*
 * Builds window titles by filling markers in a format one after another, each step working on the
 * result of the step before. Level names come from the location hierarchy, the other parts from
 * the cell's fields and from string resources. The functions keep no state and only read the cell.
 */
#include "LayoutTitle.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "Hierarchy.h"

#include "afxwin.h"

namespace {

WORD PlanogramField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

CString LevelName(HL_TYPE level, bool plural)
{
    CString name;
    CLocationHierarchy hierarchy;
    if (plural)
        hierarchy.GetPluralName(level, name);
    else
        hierarchy.GetName(level, name);
    return name;
}

CString String(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

CString ReplaceCharWithText(const CString& text, char ch, const CString& replacement)
{
    // Only the first match is replaced, so a format that repeats a marker shows the second one as
    // it is: "? / ?" with the name Dairy gives "Dairy / ?".
    const int at = text.Find(ch);
    if (at < 0)
        return text;
    return text.Left(at) + (replacement.IsEmpty() ? CString("NULL") : replacement) + text.Mid(at + 1);
}

CString FormatLayoutTitle(const CString& format, const CCubeCell& cell, HL_TYPE rootLevel, HL_TYPE currentLevel)
{
    // The map keeps field 29 as a second name of the name column (field 73's), which the
    // cell answers only under the column's own field.
    CString name = cell.GetStringValue(29);
    if (name.IsEmpty())
        name = cell.GetStringValue(73);
    CString code = cell.GetStringValue(67);
    if (cell.GetHierarchyLevel() == HL_SECTION)
        code += " v" + cell.GetStringValue(PlanogramField(2));
    CString title = ReplaceCharWithText(format, '!', LevelName(rootLevel, false));
    title = ReplaceCharWithText(title, '?', name);
    title = ReplaceCharWithText(title, '~', code);
    return ReplaceCharWithText(title, '^', LevelName(currentLevel, true));
}

CString SinglePlanogramPrefix(const CCubeCell& cell)
{
    // The walk up the parents may end in null; the kind is then empty and the last prefix is used.
    const CCubeCell* pPlanogram = &cell;
    if (cell.GetHierarchyLevel() == HL_FIXTURE)
        pPlanogram = static_cast<const CCubeCell*>(cell.GetParent());
    else if (cell.GetHierarchyLevel() == HL_SUBFIXTURE && cell.GetParent())
        pPlanogram = static_cast<const CCubeCell*>(cell.GetParent()->GetParent());
    CString kind = pPlanogram ? pPlanogram->GetStringValue(PlanogramField(903)) : CString();
    // Kinds are compared in upper case, so "c" counts as "C".
    kind.MakeUpper();
    if (kind == "C" || kind == "D")
        return String(55199);
    if (kind == "T")
        return String(55200);
    if (kind == "F")
        return "Fixture Assembly ";
    // CLayout::IsModelView recognises a view by a title that starts with this string, so the two
    // must use the same one.
    return String(55198) + " ";
}
