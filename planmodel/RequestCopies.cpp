// The copy forms of a request's add items: the planogram copy with its ID and version
// questions and database checks, and the BPT copy.
#include "Request.h"

#include "DataValues.h"

#include "AddCell.h"
#include "BPTCopyMethodDialog.h"
#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "PlanmodelModule.h"
#include "RequestItem.h"
#include "UserId.h"
#include "VersionUserId.h"

#include "EntityBits.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>

namespace {

const UINT kPlanogramText = 23000;
const UINT kFixtureAssemblyText = 23001;
const UINT kCopyQuestion = 23002;
const DWORD kVersionFailed = 0xCEE4001B;
const DWORD kUserIdFailed = 0xCEE4001C;

// These are application field numbers. They must go through SectionField before a cell or a query
// sees them.
const int kLocationId = 7;
const int kUserIdField = 67;
const int kVersionField = 2;
const int kKindField = 903;

WORD SectionField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

// Gives an empty string when there is no cell or the cell has no value for the field, so callers
// need no null check.
CString TextOf(const CCubeCell* pCell, int appField)
{
    CDV value;
    CString text;
    if (pCell && pCell->GetValue(SectionField(appField), &value))
        value.GetString(text);
    return text;
}

// A missing cell, a missing value and a null all come back as 0, which a caller cannot tell from a
// stored 0.
long NumberOf(const CCubeCell* pCell, int appField)
{
    CDV value;
    long number = 0;
    if (pCell && pCell->GetValue(SectionField(appField), &value) && !value.IsNull())
        value.GetNum(&number);
    return number;
}

// A cursor over the sections (level 7, entity 2) of a location with an ID.
std::unique_ptr<CCellCursor> SectionsWithId(CLorvantiDb* pDb, CDataDef& def, const CString& userId, long locationId)
{
    auto cursor = std::make_unique<CCellCursor>(pDb, HL_SECTION);
    cursor->SetSQLFields(&def, 0, 0, 0);
    CDV location = NumberValue(locationId);
    CDV id = TextValue(userId);
    cursor->AddWhere(SectionField(kLocationId), &location, 1, 0, 0, 0);
    cursor->AddWhere(SectionField(kUserIdField), &id, 1, 0, 0, 0);
    return cursor;
}

}  // namespace

// Returns the index of the appended item, which callers use to set further values. A result of -1
// means the copy questions were cancelled or a database check failed.
int CRequest::AppendAddItem(HL_TYPE level, DWORD entity, const CCubeCell* pSource, int copyMode)
{
    const int index = Append(new CAddReqItem(new CAddCell(m_pDoc, level, entity, pSource, PLANE_NONE)));
    if (TakesRootContainer(entity))
        SetNewParent(index, m_pRootContainer);
    // Only a section whose entities are exactly ENTITY_LOCATION, copied with a nonzero mode, needs
    // an ID and version. Everything else is finished once it is appended.
    if (!copyMode || !pSource || level != HL_SECTION || pSource->GetEntities() != ENTITY_LOCATION)
        return index;
    return AskPlanogramCopy(index, pSource, copyMode);
}

// Loops until the item has an ID and version or the user gives up. Mode 1 asks first whether to
// make a new version (answer 0) or enter a new ID (answer 1); other modes go straight to the ID
// entry.
int CRequest::AskPlanogramCopy(int index, const CCubeCell* pSource, int copyMode)
{
    // Switches MFC to the application's module state. It has to come before LoadString and the
    // dialogs, which look up their resources through the current state.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    // The root container's location wins over the source's own, so uniqueness is checked in the
    // location the request works in.
    const long locationId = NumberOf(m_pRootContainer ? m_pRootContainer : pSource, kLocationId);
    CString userId = TextOf(pSource, kUserIdField);
    CString kind = TextOf(pSource, kKindField);
    kind.MakeUpper();
    CString kindText;
    if (kind == "M")
        kindText.LoadString(kPlanogramText);
    else if (kind == "F")
        kindText.LoadString(kFixtureAssemblyText);
    // The loaded format takes two strings in this order: the kind text and the ID. A kind other
    // than M or F leaves the first one empty.
    CString format, question;
    format.LoadString(kCopyQuestion);
    question.Format(format, kindText.GetString(), userId.GetString());

    for (;;) {
        // Starting at 1 lets modes other than 1 skip the question and fall through to the ID
        // entry.
        int answer = 1;
        if (copyMode == 1) {
            CVersionUserId choice(question);
            answer = static_cast<int>(choice.DoModal());
        }
        if (answer == IDCANCEL)
            return -1;
        if (answer == 0) {
            CWaitCursor wait;
            const long version = UniqueVersionId(userId, locationId);
            // UniqueVersionId reports failure as 0, so zero or less ends the copy before any value
            // is set on the item.
            if (version <= 0)
                return -1;
            CDV id = TextValue(userId), number = NumberValue(version);
            SetNewValue(index, SectionField(kUserIdField), &id);
            SetNewValue(index, SectionField(kVersionField), &number);
            return index;
        }
        if (answer != 1) {
            question = "Do you want to create a new version of the planogram:  '" + userId +
                       "' or would you like to enter a new id?";
            continue;
        }
        CUserId entry;
        entry.m_nMode = copyMode;
        entry.SetOldId(userId);
        // Leaving the ID entry without OK goes back to the top of the loop rather than out of the
        // method, so mode 1 shows its question again.
        if (entry.DoModal() != IDOK)
            continue;
        const CString entered = entry.GetNewId();
        // The inner block ends the wait cursor as soon as the check is done, before the question
        // can be shown again.
        int unique = 0;
        {
            CWaitCursor wait;
            unique = UniqueUserId(entered, locationId);
        }
        if (unique < 0)
            return -1;
        if (unique > 0) {
            // An ID not yet used in the location has no earlier versions, so numbering starts at
            // 1.
            CDV id = TextValue(entered), first = NumberValue(1);
            SetNewValue(index, SectionField(kUserIdField), &id);
            SetNewValue(index, SectionField(kVersionField), &first);
            return index;
        }
        // Taken: the question names the entered ID and is asked again.
        userId = entered;
        question = "Do you want to create a new version of the planogram:  '" + userId +
                   "' or would you like to enter a new id?";
    }
}

// Returns 1 when no section in the location has the ID, 0 when one does, and -1 when there is no
// database or the query fails. Callers must test for -1 separately, because it is not the same as
// a taken ID.
int CRequest::UniqueUserId(CString userId, long locationId)
{
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    if (!pDb)
        return -1;
    CDataDef def(pDb, HL_SECTION, ENTITY_LOCATION);
    auto cursor = SectionsWithId(pDb, def, userId, locationId);
    try {
        cursor->Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        cursor->SaveSQL();
        ShowTableMessage(kUserIdFailed, e->m_strError);
        // MFC exceptions caught by pointer are released with their own Delete, not with the delete
        // operator.
        e->Delete();
        return -1;
    }
    cursor->SaveSQL();
    const int unique = cursor->IsEOF() ? 1 : 0;
    cursor->Close();
    return unique;
}

// Returns the highest stored version plus one: rows with versions 1, 2 and 5 give 6, and no rows
// give 1. Without a database, or after a failed query, it returns 0.
long CRequest::UniqueVersionId(CString userId, long locationId)
{
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    if (!pDb)
        return 0;
    CDataDef def(pDb, HL_SECTION, ENTITY_LOCATION);
    auto cursor = SectionsWithId(pDb, def, userId, locationId);
    // The loop below keeps the last version it reads, so the result depends on this sort.
    cursor->SetSort(SectionField(kVersionField), 1);
    try {
        cursor->Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        cursor->SaveSQL();
        ShowTableMessage(kVersionFailed, e->m_strError);
        e->Delete();
        return 0;
    }
    cursor->SaveSQL();
    // Sorted by version: the last row holds the highest.
    long version = 0;
    // One row object is refilled for each record, so nothing read from it may be kept past the
    // next FillData.
    std::unique_ptr<CData> row(def.NewData());
    for (; !cursor->IsEOF(); cursor->MoveNext()) {
        cursor->FillData(row.get());
        CDV value;
        // A null version is skipped and leaves the number from the rows before it in place.
        if (row->GetValue(SectionField(kVersionField), &value) && !value.IsNull())
            value.GetNum(&version);
    }
    cursor->Close();
    return version + 1;
}

// Finds the highest version among the sections tied to one combination of location, merchandise,
// fixture type and orientation. Callers add 1 themselves, unlike with UniqueVersionId.
long CRequest::GetMaxVersion(long locationId, short locationLevel, long merchId, short merchLevel, long typeId,
                             long orientId)
{
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : (m_pDoc ? m_pDoc->GetDb() : nullptr);
    if (!pDb)
        return 0;
    CString sql;
    sql.Format("select max(version_id) from tsydata.lv7loc a, tsydata.BPT_mast b \t\t\t\t\twhere b.location_id = %ld "
               "and b.location_level = %d \t\t\t\t\tand b.merch_id = %ld and b.merch_level = %d and a.fixture_type_id = "
               "%ld \t\t\t\t\tand a.auto_orient_id = %ld and a.lv7loc_id = b.lv7loc_id",
               locationId, static_cast<int>(locationLevel), merchId, static_cast<int>(merchLevel), typeId, orientId);
    CRecordset recordset(pDb);
    recordset.Open(CRecordset::forwardOnly, sql);
    CString text;
    if (!recordset.IsEOF())
        recordset.GetFieldValue(static_cast<short>(0), text);
    recordset.Close();
    // An empty text converts to 0, so a combination without versions gives 0 and the caller's next
    // version is 1.
    return std::atol(text);
}

// The location, merchandise, orientation and type arguments go into the dialog and are overwritten
// only when a new BPT is chosen. Callers must look at result before using the returned index: with
// result 2 the item has already been removed.
int CRequest::AppendAddItem(const CCubeCell* pSource, int& locationId, int& locationLevel, CString& text1,
                            int& merchId, int& merchLevel, CString& text2, int& orientId, CString& text3, int& typeId,
                            CString& text4, int& out1, int& out2, int& result)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    const int index = Append(new CAddReqItem(new CAddCell(m_pDoc, HL_SECTION, ENTITY_LOCATION, pSource, PLANE_NONE)));
    SetNewParent(index, m_pRootContainer);
    const CString userId = TextOf(pSource, kUserIdField);

    CBPTCopyMethodDialog method;
    method.m_lLocationId = locationId;
    method.m_nLocationLevel = locationLevel;
    method.m_strLocationName = text1;
    method.m_lMerchId = merchId;
    method.m_nMerchLevel = merchLevel;
    method.m_strMerchName = text2;
    method.m_lOrientationId = orientId;
    method.m_strOrientationName = text3;
    method.m_lFixtureTypeId = typeId;
    method.m_strFixtureTypeName = text4;
    const INT_PTR answer = method.DoModal();
    // Both options are read before the answer is examined, so out1 and out2 are set on a cancel
    // too.
    out1 = method.m_bIncludeProducts;
    out2 = method.m_bIncludeAffinityGroups;

    if (answer == CBPTCopyMethodDialog::IDC_NEW_BPT) {
        locationId = static_cast<int>(method.m_lLocationId);
        locationLevel = method.m_nLocationLevel;
        text1 = method.m_strLocationName;
        merchId = static_cast<int>(method.m_lMerchId);
        merchLevel = method.m_nMerchLevel;
        text2 = method.m_strMerchName;
        orientId = static_cast<int>(method.m_lOrientationId);
        text3 = method.m_strOrientationName;
        typeId = static_cast<int>(method.m_lFixtureTypeId);
        text4 = method.m_strFixtureTypeName;
        CString id;
        // Built from the values just taken from the dialog: merchandise 12, location 7, type Shelf
        // and orientation Left give _12_7_Shelf_Left.
        id.Format("_%d_%d_%s_%s", merchId, locationId, text4.GetString(), text3.GetString());
        CDV idValue = TextValue(id), first = NumberValue(1);
        SetNewValue(index, SectionField(kUserIdField), &idValue);
        SetNewValue(index, SectionField(kVersionField), &first);
        result = CBPTCopyMethodDialog::IDC_NEW_BPT;
        return index;
    }
    if (answer == CBPTCopyMethodDialog::IDC_NEW_VERSION) {
        // A new version keeps the source's ID and looks up the values passed in, not the dialog's.
        // A highest version of 3 gives 4.
        const long version = GetMaxVersion(locationId, static_cast<short>(locationLevel), merchId,
                                           static_cast<short>(merchLevel), typeId, orientId) + 1;
        CDV idValue = TextValue(userId), number = NumberValue(version);
        SetNewValue(index, SectionField(kUserIdField), &idValue);
        SetNewValue(index, SectionField(kVersionField), &number);
        result = CBPTCopyMethodDialog::IDC_NEW_VERSION;
        return index;
    }
    // Any other answer takes the appended item back. It is deleted first, because erasing the slot
    // would lose the way to reach it.
    delete GetItem(index);
    m_slots.erase(m_slots.begin() + index);
    result = 2;
    return index;
}
