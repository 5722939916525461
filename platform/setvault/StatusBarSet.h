// CStatusBarSet: a status bar set, one status bar text definition (FStatusBar of the
// decoration library) per hierarchy level. Its bars are stored in tsyapp.cfg_status_bars and
// tsyapp.cfg_status_bar_items; CCfgMgr::GetStatusBarSet and GetDefaultStatusBarSet read one.
#pragma once

#include "CfgSet.h"

#include <map>
#include <memory>

class FStatusBar;

class CStatusBarSet : public CCfgSet {
    DECLARE_DYNAMIC(CStatusBarSet)
public:
    CStatusBarSet(long id, const CString& name, CFGMGR_TYPES type);
    // A copy of the set (as CCfgSet copies it) and of its bars.
    CStatusBarSet(const CStatusBarSet& other);
    CStatusBarSet& operator=(const CStatusBarSet&) = delete;
    ~CStatusBarSet() override;

    // The status bar of the level, owned by the set; a level without one gets an empty one
    // that is kept from then on. FALSE when the set held none for the level before.
    BOOL GetStatusBar(int level, FStatusBar*& pBar);
    BOOL HasStatusBar(int level) const;
    // A new set of the type: no bars yet (each level opens with an empty one).
    void InitAsDefaultStatusBarSet(CFGMGR_TYPES type);
    // Takes a status bar read from the database for its level.
    void SetStatusBar(int level, std::unique_ptr<FStatusBar> pBar);

    // A set without a name is not written (it has to be named first). Save writes the row and
    // every bar, SaveLevel the row and the one level's bar, each in one transaction.
    BOOL Save(int bPrompt, int bReportErrors) override;
    BOOL SaveLevel(int level, int bReportErrors);

protected:
    void SaveContents(int level) override;

private:
    void WriteLevel(int level);

    std::map<int, std::unique_ptr<FStatusBar>> m_bars;
};
