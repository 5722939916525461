/*
 * Turns a map field number into the table and column names used in SQL, going from the application
 * to its connection and on to that connection's schema map.
 */
#include "shell/StoredNames.h"

#include "shell/DbWinApp.h"

#include "LorvantiDb.h"

#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

bool StoredFieldNames(WORD mapField, CString& table, CString& column)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    const CMapField* pField = pApp && mapField ? pApp->GetMapField(mapField) : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapTable* pTable = nullptr;
    // A break anywhere in the chain, field number 0 included, returns before either output is
    // written, so the caller's strings keep their values.
    if (!pField || !pMap || !pMap->GetTable(pField->GetTable(), pTable) || !pTable)
        return false;
    table = pTable->GetStoredName();
    column = pField->GetField();
    return true;
}
