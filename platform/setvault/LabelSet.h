// CLabelSet: a label set, one label definition (FLabel of the decoration library) per
// hierarchy level, with the levels changed since the set was read. Its labels are stored in
// tsyapp.cfg_labels and tsyapp.cfg_label_items; CCfgMgr::GetLabelSet reads a set.
#pragma once

#include "CfgSet.h"

#include <map>
#include <memory>
#include <set>

class FLabel;

class CLabelSet : public CCfgSet {
    DECLARE_DYNAMIC(CLabelSet)
public:
    CLabelSet(long id, const CString& name, CFGMGR_TYPES type);
    // A copy of the set's name, type, connection and labels, with its own first reference.
    CLabelSet(const CLabelSet& other);
    CLabelSet& operator=(const CLabelSet&) = delete;
    ~CLabelSet() override;

    // The label of the level, owned by the set; a level without one gets an empty label (in
    // the default appearance) that is kept from then on.
    FLabel* GetLabel(int level);
    // Whether the set holds a label for the level.
    BOOL HasLabel(int level) const;
    // The levels whose labels the set holds, in ascending order.
    void GetLevels(CDWordArray& levels) const;

    // The level's label has changes not yet saved.
    void MarkLevelAsDirty(int level) { m_dirtyLevels.insert(level); }
    BOOL IsLevelDirty(int level) const { return m_dirtyLevels.count(level) != 0; }

    // Writes the level's label in place of the one stored, in one transaction; TRUE when
    // written. A set never stored (no id) or without a connection is not written. A database
    // error is shown with bReportErrors.
    BOOL SaveLevel(int level, int bReportErrors = 1);
    // Writes the set's row and every label it holds; TRUE when all were written.
    BOOL Save(int bPrompt, int bReportErrors);

    // Takes a label read from the database for its level (the set owns it).
    void SetLabel(int level, std::unique_ptr<FLabel> pLabel);

private:
    BOOL WriteLevel(int level);

    std::map<int, std::unique_ptr<FLabel>> m_labels;
    std::set<int> m_dirtyLevels;
};
