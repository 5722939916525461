// CModelServices: what the data model asks of the application object: the one global layout
// document, the database connection, the definition of a field, the values of a lookup table
// and whether a planogram is approved. The application's class
// (CDbWinApp) implements it; the model finds it through the current application object, so
// that this library needs none of the application's code.
#pragma once

#include "core/Types.h"

class CCubeDoc;
class CLorvantiDb;
class CMapField;
class CMapWordToOb;

class CModelServices {
public:
    virtual ~CModelServices() = default;

    // The global layout document, created and opened on first use; null on failure.
    virtual CCubeDoc* GetGlobalDocument() = 0;
    // The connection of the process; null when it is not open.
    virtual CLorvantiDb* GetLorvantiDb() = 0;
    // The schema map's definition of a field id; null when unknown or without connection.
    virtual const CMapField* GetMapField(WORD fieldId) = 0;
    // Every row of the lookup table of the two fields: a new value of the text field under the
    // key field's code. The caller deletes the values.
    virtual void GetLookupValues(WORD keyField, WORD textField, CMapWordToOb& out) = 0;
    // Whether one of the planogram's assignments is approved, asked of the planogram master
    // service; 0 when it cannot tell (no connection, no assignment).
    virtual BOOL IsPlanogramApproved(long planogramId) = 0;

    // The services of the current application object; null when it offers none.
    static CModelServices* FromApp();
    // The shortcut the model uses: the global document of the application, or null.
    static CCubeDoc* GlobalDocument();
};
