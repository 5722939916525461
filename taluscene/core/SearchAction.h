// CVSearchAction: finds nodes by identity, name or type, with the path from the node the
// search was applied to down to each match. Unselectable groups hide their subtrees.
#pragma once

#include "Action.h"

class CVSearchAction : public CVAction {
public:
    // 0 stops at the first match; any other value collects every match.
    enum Interest { FIRST = 0, ANY = 1, ALL = 2 };
    // The criteria bits; with several set, any one suffices.
    enum { eNode = 1, eType = 2, eName = 4 };

    CVSearchAction() = default;
    ~CVSearchAction() override;

    void SetNode(CVNode* node);
    void SetType(CRuntimeClass* type);
    void SetName(LPCTSTR name);
    CVNode* GetNode() const { return m_pNode; }
    CRuntimeClass* GetType() const { return m_pType; }
    const CString& GetName() const { return m_name; }
    void SetInterest(int interest) { m_interest = interest; }
    int GetInterest() const { return m_interest; }

    // Forgets the paths found before; 0 for a null node, else 1.
    int Apply(CVNode* node) override;
    void PreActOn(CVNode* node) override;

    // The paths found, in the order found; owned by the action until the next Apply. The
    // nodes in them are not referenced.
    const CArray<CVNodePath*, CVNodePath*>& GetPathList() const { return m_paths; }
    int GetCount() const { return m_count; }

protected:
    void Reset() override;
    bool MatchesSearchCriteria(CVNode* node) const;
    void DeletePaths();

private:
    CArray<CVNodePath*, CVNodePath*> m_paths;
    int m_interest = ALL;
    int m_criteria = 0;
    CVNode* m_pNode = nullptr;
    CString m_name;
    CRuntimeClass* m_pType = nullptr;
    int m_count = 0;
};
