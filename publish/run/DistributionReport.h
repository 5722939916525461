// CDistributionReport: what a web layout run keeps of the store in hand, all static: the run's
// planogram status type and web root, the store, its dates and times, its planogram count,
// the future planograms the store folder already holds (StoreLocations.xml) and the errors of
// the store's run (StoreStatistics.xml). The web layout writer reports its errors here too.
#pragma once

#include "afx.h"

#include <list>

namespace TSY_INT_API {
// The planogram status types of a web run.
enum POG_STATUS_TYPE { CURRENT_AND_NEXT = 8, CHANGED_CURRENT_AND_NEXT = 9, NEXT_ONLY = 10 };
}  // namespace TSY_INT_API

class CDistributionReport {
public:
    CDistributionReport() = delete;

    static void SetDistribModeAndWebRootFolder(TSY_INT_API::POG_STATUS_TYPE type, CString folder);
    // The store in hand: with type 8 its folder is emptied; with 9 and 10 the flag tells whether
    // an earlier run left its store list (9 without one notes 10023).
    static void SetStoreIdNameAndFolder(CString storeId, CString storeName, CString storeFolder);
    static void SetCurrentDate(CString date);
    static void SetStartTime(CString time);
    static void SetEndTime(CString time);
    static void SetNoPogs(int count);
    static TSY_INT_API::POG_STATUS_TYPE GetDistributionType() { return m_nPogStatusType; }
    static bool IsSameFolder() { return m_bIsSameFolder; }
    static void ReportError(CString text);
    // Keeps the earlier run's lines of planograms that have not started by the run date.
    static void OpenPreviousStoreLocations();
    // True when the future planogram was distributed to the section before (its line kept);
    // otherwise a planogram not yet started is listed as distributed now.
    static bool PogDistributedBefore(int sectionId, CString sectionUserId, CString sectionName, CString sectionFolder,
                                     int planogramId, CString planogramStartDate);
    static bool WriteStoreLocations();
    static bool WriteStoreStatistics();

    // The store folder on disk, "/" between its parts.
    static CString StoreFolderPath();
    static const std::list<CString>& ErrorMessages() { return m_vErrorMessages; }
    // A message of the string table, its %s filled with the insert.
    static CString Message(UINT id, const CString& insert = CString());
    // The text with &, <, >, " and ' written as the XML references they stand for.
    static CString Escape(const CString& text);

    static TSY_INT_API::POG_STATUS_TYPE m_nPogStatusType;
    static CString m_strWebRootFolderName;
    static CString m_strStoreId;
    static CString m_strStoreName;
    static CString m_strStoreFolderName;
    static bool m_bIsSameFolder;
    static CString m_strCurrentDate;
    static CString m_strStartTime;
    static CString m_strEndTime;
    static CString m_strNoPogs;
    static std::list<CString> m_vPreviousSections;
    static std::list<CString> m_vCurrentSections;
    static std::list<CString> m_vErrorMessages;

private:
    static bool FileExists(CString path);
    static void RemoveFolder(CString path);
    static CString FileOfStore(const char* name);
};
