// CTSXDocument: the application's automation server "Tessary.Document" (ITSXDocument): other
// programs open views of objects, list the ids of a level's table and open planograms in the
// running application.
// Calls arrive on the user-interface thread; they are answered only once a user has logged
// on. Objects keep the application alive while a client holds one.
#pragma once

#include "afxdisp.h"

class CRecordset;

class CTSXDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CTSXDocument)
public:
    // Takes the application lock.
    CTSXDocument();
    // Gives the application lock back.
    ~CTSXDocument() override;

    // The id walk's cursor, one per process and shared by every object; deleted here too.
    static void DeleteSharedCursor();
    // Registers (or removes) the type library "Plancore" that the core library carries, for
    // the program the library is linked into.
    static HRESULT RegisterTypeLibrary(BOOL bRegister);

protected:
    // Opens a view of the type (the grid type) of the object through the integration library;
    // the view is not used. Always an empty variant.
    VARIANT CreateGridView(long id, short level, short gridType);
    // Brings the main window forward and opens the object's layout through the integration
    // library, bringing the view to the front. Always an empty variant.
    VARIANT CreateLayoutView(short level, long id);
    // The ids of the level's table (entity 1 "mast", 2 "loc") into idlist as an array of
    // 32-bit integers, every row in result order; 0, or E_OUTOFMEMORY without an array.
    SCODE GetIDs(short level, short entity, VARIANT* idlist);
    // Starts the walk: the first id, pos 1; 0 with pos 0 when there is none; -1 without pos.
    long GetFirstID(short level, short entity, VARIANT* pos);
    // The next id with pos 1; past the last 0 with pos -1 (the walk ends); -1 without a walk.
    long GetNextID(short level, short entity, VARIANT* pos);
    // Brings the main window forward and opens the planogram (section id) read-only as a
    // layout.
    VARIANT LoadPlanogram(long id);
    // Does nothing.
    void Show() {}

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
    DECLARE_OLECREATE(CTSXDocument)
};
