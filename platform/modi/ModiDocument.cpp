/*
 * Keeps a document's page pictures in memory between opening and saving: Create fills them from a
 * TIFF file or starts empty, and SaveAs writes them out together. An open flag gates the calls, so
 * a second Create needs a Close first.
 */
#include "ModiDocument.h"

#include "gdiplus/ImageCodec.h"

#include "print/Printers.h"

QImage CModiImages::Item(long index) const
{
    if (index < 0 || index >= Count())
        return QImage();
    return m_pages[static_cast<size_t>(index)];
}

bool CModiDocument::Create(const std::string& path)
{
    if (m_bOpen)
        return false;
    m_images.m_pages.clear();
    if (!path.empty()) {
        m_images.m_pages = afx::image::ReadTiffPages(path);
        if (m_images.m_pages.empty())
            return false;
    }
    m_strPath = path;
    m_bOpen = true;
    return true;
}

bool CModiDocument::SaveAs(const std::string& path, int fileFormat, int compression)
{
    if (!m_bOpen || fileFormat != miFILE_FORMAT_TIFF_LOSSLESS)
        return false;
    // The pages keep the resolution the image writer drew them at.
    const int dpi = m_images.m_pages.empty()
                        ? 0
                        : qRound(m_images.m_pages.front().dotsPerMeterX() * 0.0254);
    // Rounding matters: 300 dpi is stored as 11811 dots per metre, which converts back to
    // 299.9994.
    if (!afx::image::WriteTiffPages(path, m_images.m_pages, dpi > 0 ? dpi : afx::print::ImageWriterDpi,
                                    compression >= miCOMP_LEVEL_MEDIUM))
        return false;
    // Path and compression are adopted after a successful write, so a failed SaveAs leaves Save
    // aimed at the previous file.
    m_strPath = path;
    m_nCompression = compression;
    return true;
}

bool CModiDocument::Save()
{
    if (!m_bOpen || m_strPath.empty())
        return false;
    return SaveAs(m_strPath, miFILE_FORMAT_TIFF_LOSSLESS, m_nCompression);
}

void CModiDocument::Close()
{
    m_images.m_pages.clear();
    m_strPath.clear();
    m_bOpen = false;
}
