/*
 * Assembles PDF documents with qpdf. An object holds at most one open document: Create or Open
 * starts it, InsertPages and Save work on it, and Close must come before another Create or Open.
 * Exceptions from qpdf in creating, opening, inserting and saving become a false result.
 */
#include "PDDoc.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

CAcroPDDoc::CAcroPDDoc() = default;

CAcroPDDoc::~CAcroPDDoc() = default;

bool CAcroPDDoc::Create()
{
    if (m_shared)
        return false;
    try {
        m_shared = std::make_shared<QPDF>();
        m_shared->emptyPDF();
        return true;
    } catch (const std::exception&) {
        m_shared.reset();
        return false;
    }
}

bool CAcroPDDoc::Open(const std::string& path)
{
    if (m_shared)
        return false;
    try {
        // Read into a local first, so a file that fails to parse leaves this object without a
        // document.
        auto pdf = std::make_shared<QPDF>();
        pdf->setSuppressWarnings(true);
        pdf->processFile(path.c_str());
        m_shared = std::move(pdf);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

long CAcroPDDoc::GetNumPages() const
{
    if (!m_shared)
        return -1;
    return static_cast<long>(QPDFPageDocumentHelper(*m_shared).getAllPages().size());
}

bool CAcroPDDoc::InsertPages(long nAfter, const CAcroPDDoc& source, long nStart, long nPages)
{
    if (!m_shared || !source.m_shared || nStart < 0 || nPages < 0)
        return false;
    try {
        QPDFPageDocumentHelper target(*m_shared);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*source.m_shared).getAllPages();
        std::vector<QPDFPageObjectHelper> existing = target.getAllPages();
        // Checked before the first insertion, so a bad range changes nothing. Zero pages within
        // range succeed.
        if (nStart + nPages > static_cast<long>(pages.size()) || nAfter >= static_cast<long>(existing.size()))
            return false;
        for (long i = 0; i < nPages; ++i) {
            QPDFPageObjectHelper page = pages[static_cast<size_t>(nStart + i)];
            // Each page goes after the one just inserted, which keeps the source order: with
            // nAfter -1, the first page goes to the front and the second after index 0.
            const long after = nAfter + i;
            if (after < 0) {
                target.addPage(page, true);
            } else {
                // Fetched anew on each pass because the previous insertion shifted the pages.
                existing = target.getAllPages();
                if (after + 1 >= static_cast<long>(existing.size()))
                    target.addPage(page, false);
                else
                    target.addPageAt(page, false, existing[static_cast<size_t>(after)]);
            }
        }
        // Shared ownership keeps the source's data alive until the target is written, even if the
        // source object is closed first.
        m_sources.push_back(source.m_shared);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CAcroPDDoc::Save(const std::string& path)
{
    if (!m_shared)
        return false;
    try {
        QPDFWriter writer(*m_shared, path.c_str());
        writer.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CAcroPDDoc::Close()
{
    if (!m_shared)
        return false;
    m_shared.reset();
    m_sources.clear();
    return true;
}
