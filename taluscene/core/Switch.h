// CVSwitch: visits only its chosen child; -1 chooses none.
#pragma once

#include "NodeFields.h"
#include "Node.h"
#include "SFields.h"

class CVSwitch : public CVChild {
    CV_DECLARE_DYNAMIC(CVSwitch)
public:
    CVSwitch();

    // A choice at or past the number of children raises CInvalidArgException.
    void Traverse(CVAction* action, CVNodePath* path, int index) override;
    // None: its traversal saves the whole state around its choice.
    unsigned int GetChangedAttributes() const override { return 0; }

    static void AddToTypeNameSpace() {}

    CVMFNode<CVChild*> children;
    CVSFInt32 whichChoice;
};

// A node that can be bound to a render area (the viewpoint).
class CVBindable : public CVChild {
    CV_DECLARE_DYNAMIC(CVBindable)
public:
    CVBindable();

    virtual void Bind(CVGLRenderArea* renderArea) = 0;
    virtual void UnBind() {}

    CVSFBool bound;
};

// Selection callbacks, stored for the library's users; the library itself never calls them.
class CVSelection : public CVNode {
    CV_DECLARE_DYNAMIC(CVSelection)
public:
    typedef void (*CVSelectionCB)(void* userData, CArray<CVNodePath*, CVNodePath*>* paths);
    struct CVSelectionCBDef {
        CVSelectionCB callback;
        void* userData;
    };

    void AddSelectionCallback(CVSelectionCB callback, void* userData);
    // Removes every definition with this callback and user data.
    void RemoveSelectionCallback(CVSelectionCB callback, void* userData);
    const CArray<CVSelectionCBDef, const CVSelectionCBDef&>& GetSelectionCallbacks() const { return m_callbacks; }

private:
    CArray<CVSelectionCBDef, const CVSelectionCBDef&> m_callbacks;
};
