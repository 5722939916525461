// The files the page converter installs in a site's Resources folder.
#pragma once

#include <vector>

struct PageResourceFile {
    const char* name;
    const char* text;
};

const std::vector<PageResourceFile>& PageResourceFiles();
