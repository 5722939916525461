// Texture images found along the search path, in the system's search order, and downloaded
// from a web server on the loopback address into the download cache.
#include "core/TextureSearchPath.h"

#include "TestEnvironment.h"
#include "WebServer.h"

#include "win32/Directories.h"
#include "win32/Errors.h"
#include "win32/Registry.h"
#include "win32/UrlDownload.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because an ofstream creates a file but no folders. The stream
// is a temporary, so the file is flushed and closed by the end of the statement and whole for
// whatever searches or serves it next.
void Touch(const fs::path& path, const std::string& content = "image")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

std::string Content(const std::string& path)
{
    // A file that cannot be opened gives an empty string, since the iterator then starts at its
    // end.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using testsupport::WebServer;

}  // namespace

TEST(SearchPath, FindsInTheListedFoldersInOrder)
{
    testsupport::TempDir dir;
    const fs::path root(dir.str());
    Touch(root / "b" / "shelf.png");
    Touch(root / "c" / "shelf.png");
    Touch(root / "c" / "sub" / "deep.png");
    // Folder "a" is listed but not created, so the search has to pass over an absent folder. Both
    // "b" and "c" hold shelf.png, and "b" has to win because it is listed first.
    const std::string folders = (root / "a").string() + ";" + (root / "b").string() + ";" + (root / "c").string();
    char buffer[MAX_PATH];
    LPTSTR part = nullptr;
    const DWORD length = SearchPath(folders.c_str(), "shelf.png", nullptr, MAX_PATH, buffer, &part);
    EXPECT_EQ(std::string(buffer), (root / "b" / "shelf.png").string());
    EXPECT_EQ(length, std::string(buffer).size());
    EXPECT_STREQ(part, "shelf.png");
    // The name has no extension, so ".png" is appended, and the subfolder in the name is kept:
    // only c/sub/deep.png fits. A null part pointer is accepted.
    EXPECT_GT(SearchPath(folders.c_str(), "sub/deep", ".png", MAX_PATH, buffer, nullptr), 0u);
    // Four characters cannot hold the path. The result is then the size needed with the closing
    // zero, one more than the length returned on success.
    EXPECT_EQ(SearchPath(folders.c_str(), "shelf.png", nullptr, 4, buffer, nullptr), length + 1);
    EXPECT_EQ(SearchPath(folders.c_str(), "none.png", nullptr, MAX_PATH, buffer, nullptr), 0u);
}

TEST(TextureSearch, LocalFoldersThenTheSystemOrderAndUnsafeNames)
{
    testsupport::TempDir dir;
    const fs::path root(dir.str());
    // The shared-files folder is process-wide: use the one found, or name ours.
    testsupport::TempDir machine;
    setenv("OXEL_MACHINE_REGISTRY_DIR", machine.str().c_str(), 1);
    if (CVGetHalvernSharedFilesPath().IsEmpty()) {
        HKEY key;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern Inc.\\Common Data\\Shared Files", &key),
                  ERROR_SUCCESS);
        const std::string shared = (root / "shared").string();
        // The byte count of a REG_SZ value includes its closing zero, hence size() + 1.
        RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(shared.c_str()), DWORD(shared.size() + 1));
        RegCloseKey(key);
    }
    const fs::path shared(CVGetHalvernSharedFilesPath().GetString());
    std::error_code error;
    fs::create_directories(shared, error);
    // A folder already named on the machine may not be writable for the user running the test. The
    // shared-folder checks are then skipped instead of failing.
    const bool sharedUsable = !error && access(shared.c_str(), W_OK) == 0;
    if (sharedUsable) {
        Touch(fs::path(CVGetDefaultImageSearchPath().GetString()) / "a-texture.png");
        Touch(shared / "images" / "b-texture.png");
    }
    Touch(root / "cwd" / "c-texture.png");
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const fs::path before = fs::current_path();
    fs::current_path(root / "cwd");
    char buffer[kTexturePathSize];
    if (sharedUsable) {
        CVGetURLTextureSearchPath(nullptr, "a-texture.png", buffer);
        EXPECT_EQ(fs::path(buffer), fs::path(CVGetDefaultImageSearchPath().GetString()) / "a-texture.png");
        CVGetURLTextureSearchPath(nullptr, "b-texture.png", buffer);
        EXPECT_EQ(fs::path(buffer), shared / "images" / "b-texture.png");
    }
    // The hit in the current folder comes back as a relative path, so the buffer names the file
    // only while that folder stays current.
    CVGetURLTextureSearchPath(nullptr, "c-texture.png", buffer);
    EXPECT_EQ(fs::path(buffer), fs::path("./c-texture.png"));
    // Not found, and no caller to download for.
    CVGetURLTextureSearchPath(nullptr, "missing.png", buffer);
    EXPECT_STREQ(buffer, "");
    // A name that climbs out finds nothing; an absolute one is used as it is.
    Touch(root / "outside.png");
    // Seen from "cwd" this name does reach the file just made, so the empty result comes from
    // refusing the name and not from a missing file.
    CVGetURLTextureSearchPath(nullptr, "../outside.png", buffer);
    EXPECT_STREQ(buffer, "");
    const std::string absolute = (root / "outside.png").string();
    CVGetURLTextureSearchPath(nullptr, absolute.c_str(), buffer);
    EXPECT_EQ(std::string(buffer), absolute);
    fs::current_path(before);
    unsetenv("OXEL_MACHINE_REGISTRY_DIR");
}

TEST(TextureSearch, DownloadsIntoTheCacheForACaller)
{
    testsupport::TempDir dir;
    const fs::path root(dir.str());
    Touch(root / "site" / "product.png", "png bytes");
    // Set before the first download, so that the cached file lands under the temporary folder,
    // where the parent path is checked below.
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    WebServer server((root / "site").string());
    ASSERT_GT(server.Port(), 0);
    char buffer[kTexturePathSize];
    // The server object is no COM object. The cast only supplies a non-null caller, so the test
    // depends on nothing being called through this pointer.
    auto* caller = reinterpret_cast<IUnknown*>(&server);
    CVGetURLTextureSearchPath(caller, server.Url("product.png").c_str(), buffer);
    ASSERT_STRNE(buffer, "");
    EXPECT_EQ(fs::path(buffer).parent_path(), root / "cache" / "oxel" / "urlcache");
    EXPECT_EQ(fs::path(buffer).extension(), ".png");
    EXPECT_EQ(Content(buffer), "png bytes");
    // Without a caller nothing is fetched; a missing page fails.
    CVGetURLTextureSearchPath(nullptr, server.Url("product.png").c_str(), buffer);
    EXPECT_STREQ(buffer, "");
    CVGetURLTextureSearchPath(caller, server.Url("missing.png").c_str(), buffer);
    EXPECT_STREQ(buffer, "");
    // Only http and https.
    const std::string file = "file://" + (root / "site" / "product.png").string();
    // The file exists, so the failure can only come from the scheme.
    EXPECT_NE(URLDownloadToCacheFileA(nullptr, file.c_str(), buffer, kTexturePathSize, 0, nullptr), 0);
    // The page exists too, but ten characters are too few for the cache path, and the call has to
    // report an error.
    EXPECT_NE(URLDownloadToCacheFileA(nullptr, server.Url("product.png").c_str(), buffer, 10, 0, nullptr), 0);
    unsetenv("XDG_CACHE_HOME");
}
