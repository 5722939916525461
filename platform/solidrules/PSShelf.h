// PSShelf: the shelf rules' answer to all: once the planner answered a shelf rule's question
// for every shelf an edit touches, the rules ask no more for that edit. An edit of many rows
// at once (a deletion of several records) keeps the answer for its whole length.
#pragma once

class CCubeCell;

class PSShelf {
public:
    // The answer given for all shelves; false: the rules ask again.
    static void SetYes2All(bool bYes);
    static bool GetYes2All();
    // While kept, the answer outlasts each single request; letting go of it forgets it.
    static void SetKeepYes2All(bool bKeep);
    static bool GetKeepYes2All();
    // The end of one request: the answer goes unless it is kept.
    static void EndRequest();

    // Whether a product standing at x (its left edge, the shelf's frame), w wide with the
    // facings across, stands past the shelf's right end: more than half a facing over the
    // shelf's width, the gaps between facings counted when the shelf spaces them (fields 17,
    // 305, 312 and 309 of the shelf).
    static bool StandsPastEnd(const CCubeCell& shelf, double x, double w, long facings);
    // Whether it stands past the shelf's left end by the same measure.
    static bool StandsPastStart(double x, double w);
};
