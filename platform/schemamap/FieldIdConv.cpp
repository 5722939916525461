/*
 * Converts numbers through the map that is current at the moment of the call, so results may
 * differ once another map has been loaded. Without a map each lookup answers zero, false or
 * HL_NONE instead of failing.
 */
#include "FieldIdConv.h"

#include "MapField.h"
#include "SchemaMapping.h"

namespace {
// Numbers below this are application numbers, the others field ids.
const int kFirstFieldId = 1000;
}  // namespace

WORD CFieldIdConv::AppField2MapField(int appField, HL_TYPE level, DWORD entity)
{
    // This comes before the map is fetched, so 1000 comes back as 1000 even with no map or no such
    // field, while 999 is looked up. A number above 65535 would not fit a WORD and goes to the
    // lookup too.
    if (appField >= kFirstFieldId && appField <= 0xFFFF)
        return static_cast<WORD>(appField);
    const CSchemaMapping* map = CSchemaMapping::GetCurrent();
    return map ? map->AppFieldAtLevel(appField, level, entity) : 0;
}

WORD CFieldIdConv::AppField2MapField(int appField, int tableNo)
{
    if (appField >= kFirstFieldId && appField <= 0xFFFF)
        return static_cast<WORD>(appField);
    const CSchemaMapping* map = CSchemaMapping::GetCurrent();
    return map ? map->AppFieldInTable(appField, tableNo) : 0;
}

int CFieldIdConv::MapField2AppField(WORD fieldId)
{
    CMapField* field = nullptr;
    const CSchemaMapping* map = CSchemaMapping::GetCurrent();
    // GetField sets field whenever it returns TRUE, so the pointer is followed only then.
    return map && map->GetField(fieldId, field) ? field->GetAppId() : 0;
}

BOOL CFieldIdConv::IsCommonField(int appField)
{
    const CSchemaMapping* map = CSchemaMapping::GetCurrent();
    return map && map->IsCommonAppField(appField);
}

HL_TYPE CFieldIdConv::FieldIdLevel(WORD fieldId)
{
    CMapField* field = nullptr;
    const CSchemaMapping* map = CSchemaMapping::GetCurrent();
    return map && map->GetField(fieldId, field) ? field->GetLevel() : HL_NONE;
}
