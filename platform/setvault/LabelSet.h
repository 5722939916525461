// CLabelSet: a label set, one label definition (FLabel of the decoration library) per
// hierarchy level, with the levels changed since the set was read. Its labels are stored in
// tsyapp.cfg_labels and tsyapp.cfg_label_items; CCfgMgr::GetLabelSet reads a set.
#pragma once

#include "CfgSet.h"

#include <map>
#include <memory>

class FLabel;

class CLabelSet : public CCfgSet {
    DECLARE_DYNAMIC(CLabelSet)
public:
    CLabelSet(long id, const CString& name, CFGMGR_TYPES type);
    // A copy of the set (as CCfgSet copies it) and of its labels, with its own first reference.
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

    // The level's label has changes not yet saved (IsLevelDirty tells).
    using CCfgSet::MarkLevelAsDirty;
    void MarkLevelAsDirty(int level) { CCfgSet::MarkLevelAsDirty(level, TRUE); }

    // Writes the set's row and the level's label in place of the one stored, in one
    // transaction; TRUE when written. A set never stored (no id) or without a connection is
    // not written. A database error is shown with bReportErrors. Save (CCfgSet) writes the
    // row and every label the same way.
    BOOL SaveLevel(int level, int bReportErrors = 1);

    // A new set of the type: no labels yet, so every level opens with an empty label, which
    // the editor shows in its default appearance.
    void InitAsDefaultLabelSet(CFGMGR_TYPES type);

    // Takes a label read from the database for its level (the set owns it).
    void SetLabel(int level, std::unique_ptr<FLabel> pLabel);

protected:
    // Rewrites the rows of the level's label (0: of every label the set holds).
    void SaveContents(int level) override;

private:
    void WriteLevel(int level);

    std::map<int, std::unique_ptr<FLabel>> m_labels;
};
