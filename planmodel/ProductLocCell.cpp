/*
 * Lets a placed product take its width, height, depth and fill axis from a shared table of
 * dimensions instead of from its own fields. The table is read from the database once per
 * connection string into one static map, which every cell of this class uses. GetValue looks up
 * the id in field 917 there and hands the request to CLocationCell when the field is not a matrix
 * field or the id is not found. Edits pass through SetValue, which resets the section's BPT before
 * the base class stores anything.
 */
#include "ProductLocCell.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "Preference.h"
#include "SolidMgr.h"

#include "afxdb.h"

#include <map>

IMPLEMENT_DYNCREATE(CProductLocCell, CLocationCell)

namespace {

struct Dimensions {
    float width, height, depth;  // metres
    int fillAxis;                // 0 x, 1 y, 2 z
};

struct DimensionMatrix {
    BOOL read = FALSE;
    CString connect;  // the connection it was read on
    std::map<long, Dimensions> byId;
};

DimensionMatrix& TheMatrix()
{
    static DimensionMatrix matrix;
    return matrix;
}

// Gives 1 for "Y" or "y" and 2 for "Z" or "z"; any other text counts as x, 0.
int FillAxis(const CString& text)
{
    if (text == "Y" || text == "y")
        return 1;
    if (text == "Z" || text == "z")
        return 2;
    return 0;
}

// Read once a connection is there, and again for another database; a failure ends the
// reading with what was read so far.
const DimensionMatrix& Matrix()
{
    DimensionMatrix& matrix = TheMatrix();
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    // Without an open connection nothing is marked as read, so a later call tries again.
    if (!pDb || !pDb->IsOpen() || (matrix.read && matrix.connect == pDb->GetConnect()))
        return matrix;
    // Marked before the query runs, so a read that fails is not repeated by each GetValue on the
    // same connection.
    matrix.read = TRUE;
    matrix.connect = pDb->GetConnect();
    // A new reading drops the old rows, so iterators into the map must not be kept across calls of
    // Matrix().
    matrix.byId.clear();
    const CString sql = "select width, height, depth, fill_axis, dim_matrix_id from tsydata.dimension_matrix";
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString width, height, depth, axis, id;
            rows.GetFieldValue(static_cast<short>(0), width);
            rows.GetFieldValue(static_cast<short>(1), height);
            rows.GetFieldValue(static_cast<short>(2), depth);
            rows.GetFieldValue(static_cast<short>(3), axis);
            rows.GetFieldValue(static_cast<short>(4), id);
            // A later row with the same id replaces the earlier one.
            matrix.byId[atol(id)] = {static_cast<float>(atof(width)), static_cast<float>(atof(height)),
                                     static_cast<float>(atof(depth)), FillAxis(axis)};
        }
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
    }
    return matrix;
}

// A field added here also needs its own case in GetValue, whose default branch answers with the
// fill axis.
BOOL IsMatrixField(WORD appField)
{
    return (appField >= 17 && appField <= 19) || appField == 452;
}

}  // namespace

CProductLocCell::CProductLocCell()
{
    AddLinkEntity(ENTITY_MARKETING);
    if (CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0))
        AddLinkEntity(ENTITY_PRODUCT_MERCH);
    SetChildrenLoaded(CCubeCell::CHILDLOADED(2));
}

BOOL CProductLocCell::GetValue(WORD appField, CDV* pValue, int lookup, HL_TYPE level, CSectionContext* pEditor,
                               CSectionContext* pGrid, CSectionContext* pLayout) const
{
    if (!IsMatrixField(appField) || !pValue)
        return CLocationCell::GetValue(appField, pValue, lookup, level, pEditor, pGrid, pLayout);
    const DimensionMatrix& matrix = Matrix();
    const long id = GetLongValue(917, 0, HL_NONE);
    // Id 0 means that no matrix is named and is not looked up.
    auto found = id ? matrix.byId.find(id) : matrix.byId.end();
    if (found == matrix.byId.end())
        return CLocationCell::GetValue(appField, pValue, lookup, level, pEditor, pGrid, pLayout);
    const Dimensions& dimensions = found->second;
    pValue->SetType(DV_FLOAT);
    switch (appField) {
    case 17: pValue->SetNum(dimensions.width); break;
    case 18: pValue->SetNum(dimensions.height); break;
    case 19: pValue->SetNum(dimensions.depth); break;
    default:
        // The axis is a whole number, so the float type set above is replaced before the number
        // goes in.
        pValue->SetType(DV_SHORT);
        pValue->SetNum(dimensions.fillAxis);
        break;
    }
    return TRUE;
}

BOOL CProductLocCell::GetNumberValue(WORD appField, double& number) const
{
    return IsMatrixField(appField) ? NumberThroughGetValue(appField, number)
                                   : CLocationCell::GetNumberValue(appField, number);
}

PObject* CProductLocCell::CreatePObject()
{
    return SolidMgr().CreatePObject(POBJ_PRODUCT);
}

BOOL CProductLocCell::SetValue(WORD appField, CDV* pValue)
{
    // Field 10 is read before the base class stores the edit, so a change of field 10 itself
    // resets the section held until then.
    if (GetHierarchyLevel() == HL_PRODUCT)
        ResetSectionBPT(GetLongValue(10), nullptr);  // 10: the section the product is placed in
    return CLocationCell::SetValue(appField, pValue);
}
