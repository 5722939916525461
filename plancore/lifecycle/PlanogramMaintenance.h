// CPlanogramMaintenance: runs one maintenance job over its planograms. A replace job gives
// every position of an outgoing product the paired incoming product and fills the old block
// again with the new unit, or keeps the old position and puts the new product above the
// planogram when it cannot take its place; an add job puts the incoming products above each
// planogram; a remove job deletes (or unplaces) the positions of the outgoing products and the
// pegs that held them. Every touched position gets a maintenance status and every job item a
// job item status. Replace and add load and save the planograms in a cube document of their
// own, so that nothing a planner has pending in the application's document is saved with them.
#pragma once

#include "core/String.h"
#include "core/Types.h"

#include <vector>

class CCubeCell;
class CCubeDoc;
class CLorvantiDb;
class PObject;

// A planogram of the job and its height.
struct stPlanogramInfo {
    long lPogId = 0;
    double dHeight = 0;
};

// A product pair of the job, with the incoming product's width.
struct stProductInfo {
    long lOutMerchId = 0;
    long lOutMastId = 0;
    long lInMerchId = 0;
    long lInMastId = 0;
    double dInWidth = 0;
};

// What the run reads of an incoming product's merchandise record: one unit's size, its
// facing limits (wide, high, deep; a maximum of 0 is none) and its peg holes.
struct IncomingMerch {
    double width = 0, height = 0, depth = 0;
    long minFacings[3] = {0, 0, 0};
    long maxFacings[3] = {0, 0, 0};
    double holeDown[3] = {0, 0, 0};
    double holeAcross[3] = {0, 0, 0};
};

// Application field 413 of a position.
enum NestDirection { NEST_NONE = 0, NEST_LEFT, NEST_RIGHT, NEST_UP, NEST_DOWN, NEST_FORWARD, NEST_BACK };

class CPlanogramMaintenance {
public:
    explicit CPlanogramMaintenance(CLorvantiDb* pDb) : m_pDb(pDb) {}

    // Runs the job (its id is the request's); 1 success, 0 failure. A database error is
    // logged as the request's notification. After a successful replace job that asks for it,
    // the assignments of the planograms maintained without anything to review are approved.
    int DoMaintenance(long lJobId);

private:
    int DoReplace(long lJobId, std::vector<stPlanogramInfo>& planograms, std::vector<stProductInfo>& products);
    int DoAdd(long lJobId, std::vector<stPlanogramInfo>& planograms, std::vector<stProductInfo>& products);
    int DoRemove(long lJobId);
    // 1 when the incoming product cannot take the position's place: the position's facings
    // lie outside its facing limits, or, on a hanging fixture, a peg hole in use differs.
    int CheckForConflict(const CCubeCell* pOld, const IncomingMerch& incoming) const;
    // Moves the coordinate by the object's origin less its box's minimum corner on the axis of
    // the field (14 x, 15 y, 16 z).
    void AdjustCoordinate(float& coordinate, WORD field, const PObject* pObject) const;
    NestDirection GetEffectiveNestDirection(const CCubeCell* pPosition, NestDirection direction) const;

    // The job's replace and add runs, on the document; 0 when a planogram or product is
    // missing or a save failed.
    int ReplaceOn(CCubeDoc& doc, long lJobId, std::vector<stPlanogramInfo>& planograms,
                  std::vector<stProductInfo>& products);
    int AddOn(CCubeDoc& doc, long lJobId, std::vector<stPlanogramInfo>& planograms,
              std::vector<stProductInfo>& products);
    void ResetPositionStatus(long lJobId);
    void Execute(const CString& sql);
    void ApproveCleanPlanograms(long lJobId);

    CLorvantiDb* m_pDb;
};

// Writes the outcome of the request to the notification log: type 1 failure, 2 success; the
// text is the message's string (4050 "Planogram Maintenance" for a success without one), shown
// first to the planner when the request is a run-now request (510). Nothing is written without
// a request row, and a log that cannot be written changes nothing.
void LogMaintenanceNotification(CLorvantiDb* pDb, int nRequestId, int nMessageType, int nMessageId);
