// PSShelf: the shelf rules' answer to all: once the planner answered a shelf rule's question
// for every shelf an edit touches, the rules ask no more for that edit. An edit of many rows
// at once (a deletion of several records) keeps the answer for its whole length.
#pragma once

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
};
