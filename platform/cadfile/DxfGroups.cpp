#include "DxfGroups.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace cadfile {

namespace {

// What DXF allows in one line (a string value of 2049 characters at most).
constexpr std::size_t kLongestLine = 2049;
// dxflib reads a line into a buffer of 1024 bytes; longer values are cut to this, on a
// character's boundary, rather than split into a group of their own.
constexpr std::size_t kLongestValue = 1020;
constexpr int kHighestCode = 1071;
// Extended data (1000 and up) belongs to other programs; nothing here reads it.
constexpr int kFirstExtendedCode = 1000;
// A polyline larger than this is no store's drawing; the bound keeps dxflib's arrays sane.
constexpr long kMostVertices = 1L << 20;

struct Group {
    int code;
    std::string_view value;
};

// The sections and entities the drawing reader keeps; dxflib reads the rest (tables,
// objects, hatches, splines, leaders) with code that trusts its counts.
constexpr std::array<std::string_view, 3> kKeptSections = {"HEADER", "ENTITIES", "BLOCKS"};
constexpr std::array<std::string_view, 13> kKeptEntities = {"LINE",   "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND",
                                                            "TEXT",   "MTEXT",      "BLOCK",    "ENDBLK", "CIRCLE",
                                                            "ARC",    "ELLIPSE",    "INSERT"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view Trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The group code of a line: digits only, 0 to 1071; -1 when it is none.
int CodeOf(std::string_view line)
{
    line = Trimmed(line);
    if (line.empty() || line.size() > 4)
        return -1;
    int code = 0;
    for (char c : line) {
        if (c < '0' || c > '9')
            return -1;
        code = code * 10 + (c - '0');
    }
    return code <= kHighestCode ? code : -1;
}

// An integer value as dxflib converts it (strtol, then int), so that the check sees the count
// dxflib will allocate for.
int IntegerAsRead(std::string_view value)
{
    const std::string text(value);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string_view CutToFit(std::string_view value)
{
    if (value.size() <= kLongestValue)
        return value;
    std::size_t end = kLongestValue;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return value.substr(0, end);
}

bool Refuse(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

bool SplitGroups(std::string_view bytes, std::vector<Group>& groups, std::string* error)
{
    if (bytes.find('\0') != std::string_view::npos)
        return Refuse(error, "the file is damaged or is not a DXF drawing");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > kLongestLine)
            return Refuse(error, "the file is damaged or is not a DXF drawing");
        lines.push_back(line);
    }
    if (lines.size() % 2 != 0)
        return Refuse(error, "the file is damaged or is not a DXF drawing");
    groups.reserve(lines.size() / 2);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const int code = CodeOf(lines[i]);
        if (code < 0)
            return Refuse(error, "the file is damaged or is not a DXF drawing");
        // Names (entity types, section names) are compared as dxflib compares them: trimmed.
        const std::string_view value = code == 0 || code == 2 ? Trimmed(lines[i + 1]) : lines[i + 1];
        groups.push_back({code, value});
    }
    return true;
}

}  // namespace

bool CleanDxfGroups(std::string_view bytes, std::string& clean, std::string* error)
{
    std::vector<Group> groups;
    if (!SplitGroups(bytes, groups, error))
        return false;
    clean.clear();
    clean.reserve(bytes.size());
    const auto keep = [&clean](const Group& g) {
        clean += std::to_string(g.code);
        clean += '\n';
        clean += CutToFit(g.value);
        clean += '\n';
    };
    bool inDroppedSection = false;
    bool keepEntity = true;
    // Within a light-weight polyline: dxflib writes a bulge (42) at the current vertex, which
    // is only one of its array once a count of at least one and a first vertex (10) came.
    bool inLightPolyline = false;
    bool counted = false;
    bool atVertex = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (inDroppedSection) {
            inDroppedSection = !(g.code == 0 && g.value == "ENDSEC");
            continue;
        }
        if (g.code == 0) {
            if (g.value == "EOF") {
                keep(g);
                return true;
            }
            if (g.value == "SECTION") {
                const bool named = i + 1 < groups.size() && groups[i + 1].code == 2;
                if (!named || !Holds(kKeptSections, groups[i + 1].value)) {
                    inDroppedSection = true;
                    continue;
                }
                keepEntity = true;
            } else {
                keepEntity = g.value == "ENDSEC" || Holds(kKeptEntities, g.value);
            }
            inLightPolyline = g.value == "LWPOLYLINE";
            counted = atVertex = false;
            if (keepEntity)
                keep(g);
            continue;
        }
        if (!keepEntity || g.code >= kFirstExtendedCode)
            continue;
        if (inLightPolyline) {
            if (g.code == 90) {
                const long count = IntegerAsRead(g.value);
                // Each vertex takes at least one of the groups still to come.
                if (count > std::min<long>(kMostVertices, static_cast<long>(groups.size() - i)))
                    return Refuse(error, "the file is damaged or is not a DXF drawing");
                counted = count >= 1;
                atVertex = false;
            } else if (g.code == 10 && counted) {
                atVertex = true;
            } else if (g.code == 42 && !atVertex) {
                continue;
            }
        }
        keep(g);
    }
    // A drawing cut short has no end-of-file group.
    return Refuse(error, "the file is damaged or is not a DXF drawing");
}

}  // namespace cadfile
