// CAppOptions: the database layer's process-wide option switches, kept per user in the
// database (tsyapp.app_options) and shared by every view. Every switch is off until set or
// loaded.
#pragma once

#include "core/Types.h"

class CDatabase;

class CAppOptions {
public:
    // The user whose options Load and Save read and write (the logon's user id); 0, before
    // it is set, is no user.
    static void SetUser(long lUserId);
    static long GetUser();

    // Reads the user's options from the connection (null: the current connection); options
    // the user has not saved take their defaults, multiple-add mode stays as it is. FALSE,
    // and every option at its default, when there is no user or no connection. Raises
    // CDBException when the options cannot be read.
    static BOOL Load(CDatabase* pDb = NULL);
    // Writes the user's options (all but multiple-add mode, which lasts a session) in one
    // statement. FALSE when there is no user or no connection; raises CDBException when the
    // database refuses them.
    static BOOL Save(CDatabase* pDb = NULL);
    // Every option back to its default (off).
    static void SetDefaults();

    // Lengths shown in metric units (millimetres and metres) rather than inches and feet.
    static BOOL Metric();
    static void SetMeasureToMetric(BOOL bMetric);

    // The physical placement rules are applied to changes.
    static BOOL PhysicalOn();
    static void SetPhysical(BOOL bOn);

    // Positions are adjusted around a moved or resized object.
    static BOOL AdjustmentOn();
    static void SetAdjustment(BOOL bOn);

    // Facings are expanded (blown out) into their single units.
    static BOOL BlowOutOn();
    static void SetBlowout(BOOL bOn);

    // Copying a fixture copies the products on it.
    static BOOL CopyProductsOn();
    static void SetCopyProducts(BOOL bOn);

    // Copying a planogram copies its store assignments.
    static BOOL IncludeAssignmentsOn();
    static void SetIncludeAssignments(BOOL bOn);

    // A plane view reads all children of its cells, not only the immediate ones.
    static BOOL AllChildren();
    static void SetAllChildren(BOOL bOn);

    // Layouts are drawn by layer: objects of other layers are set apart and dimmed.
    static BOOL LayeringOn();
    static void SetLayering(BOOL bOn);
    // Layout titles name the active layer.
    static BOOL ShowLayerInTitle();
    static void SetShowLayerInTitle(BOOL bOn);
    // Opening a section shows its right side view when the section has a side cut.
    static BOOL DisplaySideViewOn();
    static void SetDisplaySideView(BOOL bOn);

    // What layouts show: peg holes of pegboards, notches of uprights, stack-limit lines of
    // shelves.
    static BOOL ViewPegHolesOn();
    static void SetViewPegholes(BOOL bOn);
    static BOOL ViewNotchesOn();
    static void SetViewNotches(BOOL bOn);
    static BOOL ViewStackLimitLineOn();
    static void SetViewStackLimitLine(BOOL bOn);

    // Printed product layouts fill the page.
    static BOOL FillPageOn();
    static void SetFillPage(BOOL bOn);

    // Statements are traced to the SQL trace file (which must exist to be written).
    static BOOL SaveSQLOn();
    static void SetSaveSQL(BOOL bOn);

    // Multiple-add mode (scanning adds one object after another); never saved.
    static BOOL MultipleAddOn();
    static void SetMultipleAdd(BOOL bOn);
};

// Once at start-up: prepares the database layer (every option at its default). Returns TRUE.
BOOL __InitDataLayerDll();
