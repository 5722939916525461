// The records of the modeling wizard: what its pages choose and what an instance holds, row
// by row. The sheet owns them; the pages read and write them through the sheet.
#pragma once

#include "core/String.h"

#include <map>
#include <vector>

// Instance types (mod_inst_type_id).
enum { kLocationSpecific = 0, kLocationIndependent = 1 };

enum WizardSheet_Mode { WizardMode_New = 0, WizardMode_Edit = 1 };

// Section template ids that are not rows of the template table.
enum { kSegTmplHorizontal = -1, kSegTmplVertical = -2, kSegTmplNotChosen = -10 };

struct stInstanceHeader {
    int nType = kLocationSpecific;
    CString strName;
};

struct stCycleSettings {
    long lPeriodLkupId = 0;
    long lLayerId = -1;
};

// One master assortment version: an assortment row with one of its plan periods.
struct stMastAsstData {
    CString strUserId;
    CString strName;
    CString strStartDate;
    CString strEndDate;
    long lAssortmentId = 0;
    long lVersionId = 0;
};

// A master assortment as it covers one merchandise node at the lowest assortment level.
struct SMerchComponent {
    long lAssortmentId = 0;
    long lSpxMastId = 0;
    long lCtreeId = 0;
};

// One BPT of an aggregate BPT.
struct stBptItem {
    long lBptId = 0;
    long lBptSequence = 0;
    long lBptMerchId = 0;
};

// A merchandise member by id and level number.
struct CMerchItem {
    long lMerchId = 0;
    long lMerchLevel = 0;
};

using MastAsstMap = std::map<CString, SMerchComponent>;

// One chosen merchandise x location combination.
struct stSelMerchLoc {
    long lMerchId = 0;
    long lMerchLevel = 0;
    long lLv4LocId = 0;
    long lAssortmentId = 0;
    MastAsstMap mapMastAssts;               // location-independent: assortments on offer here
    std::map<long, long> mapAggrComponents;  // location-specific: merchandise node -> component
    long lSpxMastId = 0;
    long lMerchSeq = 0;
    long lBptId = 0;
    std::vector<stBptItem> vecBpts;
    long lProfileId = 0;
    long lKpiProfileId = 0;
    int nFillMode = 0;
    int nGapMode = 0;
    double dMinGapWidth = 0;
};

// One row of an instance as stored.
struct InstanceItems {
    long lModInstanceId = 0;
    long lLv4LocId = 0;
    long lMerchId = 0;
    long lMerchLevel = 0;
    long lMerchSeq = 0;
    long lAssortmentId = 0;
    long lSpxMastId = 0;
    long lPeriodLkupId = 0;
    long lLayerId = 0;
    long lBptId = 0;
    std::vector<stBptItem> vecBpts;
    long lProfileId = 0;
    long lKpiProfileId = 0;
    int nFillMode = 0;
    int nGapMode = 0;
    double dMinGapWidth = 0;
    long lModResultsId = 0;
    MastAsstMap mapMastAssts;
};

// One section of an instance with its model planogram and segment template. A section is
// incomplete while lTargetPogId is -1 or lSegMastId is kSegTmplNotChosen.
struct SectionInstance {
    long lGroupId = -1;
    long lTargetPogId = -1;
    long lSectionId = -1;
    long lVersion = -1;
    long lSegMastId = kSegTmplNotChosen;
};
