// CAcroPDDoc: the PDF document object of the PDF tools' automation ("AcroExch.PDDoc"), through
// which a distribution assembles one document from the page files its capture printer wrote:
// a new document, pages of other documents inserted after a page, saved to a file.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QPDF;

class CAcroPDDoc {
public:
    CAcroPDDoc();
    ~CAcroPDDoc();
    CAcroPDDoc(const CAcroPDDoc&) = delete;
    CAcroPDDoc& operator=(const CAcroPDDoc&) = delete;

    // A new empty document; false when one is open.
    bool Create();
    // Opens the file; false when it is no readable PDF.
    bool Open(const std::string& path);
    // Pages of the open document, -1 when none is open.
    long GetNumPages() const;
    // Inserts pages nStart to nStart + nPages - 1 of the source after page nAfter (-1: before
    // the first); false when either is not open or the pages are out of range.
    bool InsertPages(long nAfter, const CAcroPDDoc& source, long nStart, long nPages);
    // Writes the document to the file; false when that fails.
    bool Save(const std::string& path);
    bool Close();

private:
    // Documents whose pages were inserted: the written file reads their objects.
    std::vector<std::shared_ptr<QPDF>> m_sources;
    std::shared_ptr<QPDF> m_shared;
};
