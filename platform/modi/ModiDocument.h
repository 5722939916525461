// CModiDocument: the document imaging object ("MODI.Document") through which a distribution
// assembles one image document from the page files of the document image writer: a new or
// read document, its pages (Images) added to another's, saved as one multi-page TIFF file.
#pragma once

#include <QImage>

#include <string>
#include <vector>

// The pages of a document ("Images"): each a page picture of the sheet.
class CModiImages {
public:
    long Count() const { return static_cast<long>(m_pages.size()); }
    // The page at the index (0 on), a null picture past the end.
    QImage Item(long index) const;
    // Appends a copy of the page.
    void Add(const QImage& page) { m_pages.push_back(page); }

private:
    friend class CModiDocument;
    std::vector<QImage> m_pages;
};

class CModiDocument {
public:
    // SaveAs's file format and compression as the caller names them.
    enum : int { miFILE_FORMAT_TIFF_LOSSLESS = 4, miCOMP_LEVEL_MEDIUM = 2 };

    // An empty name: a new document without pages; otherwise the pages of the TIFF file.
    // False when one is open, or the file cannot be read.
    bool Create(const std::string& path);
    CModiImages& Images() { return m_images; }
    const CModiImages& Images() const { return m_images; }
    // Writes every page into the file, which becomes the document's; false when the format is
    // not the TIFF file format, there is no page or the file cannot be written.
    bool SaveAs(const std::string& path, int fileFormat, int compression);
    // Writes the document to its file again; false without one.
    bool Save();
    // Forgets the pages and the file.
    void Close();
    bool IsOpen() const { return m_bOpen; }

private:
    CModiImages m_images;
    std::string m_strPath;
    int m_nCompression = 0;
    bool m_bOpen = false;
};
