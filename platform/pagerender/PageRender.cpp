/*
 * Turns the XML pages of a store folder into HTML with XSLT. Initialize puts missing resource
 * files into the web root's Resources folder; Process expects the stylesheets there, beside the
 * store folder, so they must be in place before it runs. Process walks the store folder, picks the
 * page files by name, chooses one of two stylesheets by the page's content and has Convert write
 * index.html beside the page. A page that cannot be read does not stop the others.
 */
#include "PageRender.h"

#include "PageResources.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

const char* const CPageRender::kLocationStylesheet = "LocationPage.xsl";
const char* const CPageRender::kSectionStylesheet = "SectionPage.xsl";
const char* const CPageRender::kStoreReport = "StoreDistributionReport.html";

namespace {

// Gives forward slashes and no trailing one. Without the cut, parent_path of "web/lv4_3/" would be
// "web/lv4_3", and Process would look for Resources inside the store folder. A lone "/" is kept.
std::string Slashed(const CString& path)
{
    std::string text = path.GetString();
    for (char& c : text)
        c = c == '\\' ? '/' : c;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The process id keeps two converters apart, and the same folder keeps the later link or rename
// within one file system.
std::string TemporaryBeside(const fs::path& path)
{
    return path.string() + "." + std::to_string(::getpid()) + ".tmp";
}

// Writes the file only when it is missing: written aside and linked into place, so that of
// two converters installing at once one wins and neither overwrites what is there.
bool InstallWhenMissing(const fs::path& path, const char* text)
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        return true;
    const std::string temporary = TemporaryBeside(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            fs::remove(temporary, error);
            return false;
        }
    }
    // Linking fails when the name is already taken, so nothing gets overwritten; if another
    // process was first, the file is there and that counts as success. Removing the temporary name
    // leaves the linked file whole.
    fs::create_hard_link(temporary, path, error);
    const bool there = !error || fs::exists(fs::symlink_status(path));
    fs::remove(temporary, error);
    return there;
}

struct StylesheetFree {
    void operator()(xsltStylesheetPtr sheet) const { xsltFreeStylesheet(sheet); }
};
struct DocumentFree {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
struct TransformFree {
    void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};
struct SecurityFree {
    void operator()(xsltSecurityPrefsPtr prefs) const { xsltFreeSecurityPrefs(prefs); }
};
using Stylesheet = std::unique_ptr<xsltStylesheet, StylesheetFree>;
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// A page is read without network access and without expanding entities from outside.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

Stylesheet ReadStylesheet(const fs::path& path)
{
    Document document(xmlReadFile(path.c_str(), nullptr, kReadOptions));
    if (!document)
        return nullptr;
    xsltStylesheetPtr sheet = xsltParseStylesheetDoc(document.get());
    if (!sheet)
        return nullptr;
    // Ownership passes only on success. After a failed parse, document still frees the tree;
    // without the release here it would be freed twice.
    document.release();  // the stylesheet owns it now
    return Stylesheet(sheet);
}

// The page's format: a section page lists planograms under a window of type "Section".
bool IsSectionPage(xmlDocPtr page)
{
    xmlNodePtr root = xmlDocGetRootElement(page);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(node->name), "LayoutWindow"))
            continue;
        // Only the first LayoutWindow under the root counts. xmlGetProp returns a copy, or null
        // without the attribute, so the copy is compared before it is freed.
        xmlChar* level = xmlGetProp(node, reinterpret_cast<const xmlChar*>("Level"));
        const bool section = level && std::strcmp(reinterpret_cast<const char*>(level), "7") == 0;
        xmlFree(level);
        return section;
    }
    return false;
}

bool IsPageFile(const fs::path& file)
{
    const std::string name = file.filename().string();
    if (file.extension() != ".xml" || name.rfind("lv", 0) != 0)
        return false;
    // The page of a folder is named after it; the store's own folder holds "lv4_<id>.xml".
    const std::string folder = file.parent_path().filename().string();
    const std::string title = file.stem().string();
    // "lv2_5/lv2_5.xml" and "lv4_1/lv4_9.xml" pass, "lv3_8/lv2_5.xml" does not.
    return title == folder || (title.rfind("lv4_", 0) == 0 && folder.rfind("lv4_", 0) == 0);
}

bool Convert(xsltStylesheetPtr sheet, const fs::path& page)
{
    Document document(xmlReadFile(page.c_str(), nullptr, kReadOptions));
    if (!document)
        return false;
    // Declared before the context, which keeps a pointer to it, so that it is destroyed after the
    // context.
    std::unique_ptr<xsltSecurityPrefs, SecurityFree> prefs(xsltNewSecurityPrefs());
    // A stylesheet writes nothing and reaches nothing beyond the pages it reads.
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
                                      XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, TransformFree> context(xsltNewTransformContext(sheet, document.get()));
    if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        return false;
    Document result(xsltApplyStylesheetUser(sheet, document.get(), nullptr, nullptr, nullptr, context.get()));
    // A result tree can exist although the transformation ended in an error, so the state is asked
    // too.
    if (!result || context->state != XSLT_STATE_OK)
        return false;
    const fs::path target = page.parent_path() / "index.html";
    const std::string temporary = TemporaryBeside(target);
    if (xsltSaveResultToFilename(temporary.c_str(), result.get(), sheet, 0) < 0) {
        std::error_code error;
        fs::remove(temporary, error);
        return false;
    }
    std::error_code error;
    // The rename replaces an older index.html in one step, so a reader finds either the old page
    // or the new one, not half of one.
    fs::rename(temporary, target, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

// Messages of libxml and libxslt go nowhere: a failure is the result.
void Quiet(void*, const char*, ...) {}

}  // namespace

bool CPageRender::Initialize(const CString& webRoot)
{
    m_strWebRoot = webRoot;
    const fs::path resources = fs::path(Slashed(webRoot)) / "Resources";
    std::error_code error;
    fs::create_directories(resources, error);
    if (error || !fs::is_directory(resources))
        return false;
    bool installed = true;
    // The call stands before && so that the remaining files are still tried after one has failed;
    // Process does the same with its pages.
    for (const PageResourceFile& file : PageResourceFiles())
        installed = InstallWhenMissing(resources / file.name, file.text) && installed;
    return installed;
}

bool CPageRender::Process(const CString& storeFolder)
{
    // These handlers belong to the libraries, not to this call, and stay in place after it
    // returns.
    xmlSetGenericErrorFunc(nullptr, Quiet);
    xsltSetGenericErrorFunc(nullptr, Quiet);
    const fs::path store(Slashed(storeFolder));
    const fs::path resources = store.parent_path() / "Resources";
    Stylesheet location = ReadStylesheet(resources / kLocationStylesheet);
    Stylesheet section = ReadStylesheet(resources / kSectionStylesheet);
    if (!location || !section)
        return false;
    std::error_code error;
    if (!fs::is_directory(store, error))
        return false;
    bool converted = true;
    // Links inside the store folder are not followed.
    for (fs::recursive_directory_iterator it(store, error), end; !error && it != end; it.increment(error)) {
        // is_regular_file follows a link, so a link to a page is caught only by the second test.
        if (!it->is_regular_file(error) || it->is_symlink(error) || !IsPageFile(it->path()))
            continue;
        // Read here just to tell the format; Convert reads the page again for itself.
        Document probe(xmlReadFile(it->path().c_str(), nullptr, kReadOptions));
        if (!probe) {
            converted = false;
            continue;
        }
        converted = Convert(IsSectionPage(probe.get()) ? section.get() : location.get(), it->path()) && converted;
    }
    return converted && !error;
}
