// CPackageDocument: one store's package for printer, file and e-mail destinations: its cover
// page and PACKAGE CONTENTS pages, drawn on the destination's printer, the list of the store's
// entries, and, for files, the merge of the page files the capture printer wrote into one PDF
// document per location group, named after the store and the group, in the destination folder.
#pragma once

#include "afx.h"

#include <utility>
#include <vector>

class CBatchData;
class CDC;
class CDatabase;

class CPackageDocument {
public:
    CPackageDocument(CDatabase* pDatabase, long lRequestId);
    ~CPackageDocument();
    CPackageDocument(const CPackageDocument&) = delete;
    CPackageDocument& operator=(const CPackageDocument&) = delete;

    // Empties every text, destination type 0, and drops the entries.
    void Reset();
    void SetFileType(int nDestinationType, LPCTSTR lpszFileType);
    void SetDC(CDC* pDC) { m_pDC = pDC; }
    void SetFolder(LPCTSTR lpszFolder);
    // The output folder and the store, and as print file the folder, store name, store user
    // id, today ("%d-%b-%y") and the user name run together, blanks turned into "-".
    void SetOutput(LPCTSTR lpszFolder, LPCTSTR lpszStoreName, LPCTSTR lpszStoreUserId, LPCTSTR lpszUserName);
    void SetPrintFile(LPCTSTR lpszPath);
    // Merged documents are kept in this folder instead of moved to the output folder; each
    // is listed with the path it is meant for (GetMergedDocuments). Empty: moved at once, and
    // listed as lying where it is meant to.
    void SetStagingFolder(LPCTSTR lpszFolder) { m_strStagingFolder = lpszFolder; }
    const std::vector<std::pair<CString, CString>>& GetMergedDocuments() const { return m_merged; }
    // Keeps a copy of the entry.
    void AddEntry(const CBatchData& entry, LPCTSTR lpszText);

    void PrintCoverPage(LPCTSTR lpszSetDate, LPCTSTR lpszPackageName, LPCTSTR lpszStoreName, LPCTSTR lpszStoreUserId,
                        LPCTSTR lpszUserName);
    void PrintContentsPage();

    // Merges the page files "<folder>/<stem><sequence>.<type>" into one document per group of
    // the grouping level (DISTRIB_FILE_LOC_LEVEL, 4 to 7; 7 for a whole-request list) and moves
    // them to the output folder (or the staging folder). TRUE when a document could not be
    // made, filled, saved or moved (the reason is logged), FALSE otherwise.
    bool Merge(LPCTSTR lpszPageFolder, LPCTSTR lpszStem, bool bWholeRequest);

    const CString& GetPrintFile() const { return m_strPrintFile; }
    const CString& GetPrintFileTitle() const { return m_strPrintFileTitle; }
    const CString& GetOutputFolder() const { return m_strOutputFolder; }
    INT_PTR GetEntryCount() const { return m_entries.GetCount(); }

    // Lower-case roman numerals of the contents page numbers.
    static CString PageNumeral(int nPage);

private:
    struct Page;
    bool StartDocument();
    void ClearEntries();

    CString m_strPrintFile;
    CString m_strPrintFileTitle;
    CString m_strOutputFolder;
    CString m_strFolder;
    CString m_strSetDate;
    CString m_strStoreName;
    CString m_strStoreUserId;
    CString m_strFileType;
    CString m_strStagingFolder;
    std::vector<std::pair<CString, CString>> m_merged;  // staged document, its destination path
    int m_nDestinationType = 0;
    CDC* m_pDC = nullptr;
    CDatabase* m_pDatabase;
    long m_lRequestId;
    CObList m_entries;
    CStringList m_texts;
};

// Moves a finished document to its path (replacing what stands there), copying across file
// systems; the source is gone afterwards. FALSE when it could not be put there.
bool MoveDocument(const CString& from, const CString& to);
