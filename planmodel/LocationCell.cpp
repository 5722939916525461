/*
 * Registers the entity and links of a location cell, and marks a section's BPT record as not valid
 * when derived cells are about to change. A static flag shared by all cells stops the reset from
 * setting off another.
 */
#include "LocationCell.h"

#include "CubeDoc.h"
#include "ModelServices.h"

#include "DV.h"

IMPLEMENT_DYNCREATE(CLocationCell, CCubeCell)

namespace {

const WORD kRecordType = 903;
const WORD kValidStatus = 117;

// Set while a BPT record is being reset, so that its own edit resets nothing.
bool s_resettingBPT = false;

}  // namespace

CLocationCell::CLocationCell()
{
    AddEntity(ENTITY_LOCATION);
    AddLinkEntity(ENTITY_MASTER);
    AddLinkEntity(ENTITY_LOCATION_ROLL);
    AddLinkEntity(ENTITY_MOVEMENT);
}

void CLocationCell::ResetSectionBPT(long sectionId, const CCubeCell* pSection)
{
    if (sectionId == 0 || s_resettingBPT)
        return;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CString key;
    key.Format("%ld", sectionId);
    // A section supplied by the caller saves the lookup, but the BPT record is still sought under
    // the id.
    if (!pSection)
        pSection = pDoc ? pDoc->GetCell(HL_SECTION, ENTITY_LOCATION, key, 1) : nullptr;
    if (!pSection || pSection->GetStringValue(kRecordType) != "T")
        return;
    auto* pBPT = const_cast<CCubeCell*>(pDoc ? pDoc->GetCell(HL_SECTION, ENTITY_BPT, key, 1) : nullptr);
    if (!pBPT)
        return;
    CDV notValid(DV_LONG);
    notValid.SetNum(0L);
    // The destructor clears the flag on leaving the function, even through an exception; otherwise
    // later resets would be blocked.
    struct Resetting {
        Resetting() { s_resettingBPT = true; }
        ~Resetting() { s_resettingBPT = false; }
    } resetting;
    pBPT->SetValue(kValidStatus, &notValid);
}
