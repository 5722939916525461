// The data of cube cells dragged or put on the clipboard (format "Tessary CubeCell"): each
// cell's key (level, entity bits, record id) and the sending process's id, never an address.
// A receiver in the same process finds the cells by their keys in memory; data from another
// process is refused.
//
// Layout, little-endian 32-bit words: the magic kCubeCellMagic, the sender's process id, the
// count n, then n keys of three words each (level, entity bits, id).
#pragma once

#include "HierarchyLevel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#define CUBECELL_FORMAT_NAME "Tessary CubeCell"
// Plan cells with their plan container, and merchandise members of a layout view's Map
// Merchandise to Section window, each in its own layout below.
#define CUBECELL2_FORMAT_NAME "Tessary Cubecell 2"
#define CUBECELL3_FORMAT_NAME "Tessary Cubecell 3"

// One dragged cell.
struct CubeCellKey {
    std::int32_t level = 0;    // HL_TYPE of the cell
    std::uint32_t entity = 0;  // the cell's primary entity bits
    std::int32_t id = 0;       // application field 1 of its level: the record's id
    bool operator==(const CubeCellKey&) const = default;
};

constexpr std::uint32_t kCubeCellMagic = 0x31434354;  // "TCC1"

// The words as little-endian bytes, and the word at an index of such bytes.
inline std::vector<unsigned char> CubeCellTransferBytes(const std::vector<std::uint32_t>& words)
{
    std::vector<unsigned char> bytes(words.size() * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(words[i] >> (8 * b));
    return bytes;
}

inline std::uint32_t CubeCellTransferWord(const void* data, std::size_t index)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t value = 0;
    for (std::size_t b = 0; b < 4; ++b)
        value |= static_cast<std::uint32_t>(bytes[index * 4 + b]) << (8 * b);
    return value;
}

// The bytes of the keys sent by the process.
inline std::vector<unsigned char> EncodeCubeCellKeys(std::uint32_t processId, const std::vector<CubeCellKey>& keys)
{
    std::vector<std::uint32_t> words = {kCubeCellMagic, processId, static_cast<std::uint32_t>(keys.size())};
    for (const CubeCellKey& key : keys) {
        words.push_back(static_cast<std::uint32_t>(key.level));
        words.push_back(key.entity);
        words.push_back(static_cast<std::uint32_t>(key.id));
    }
    return CubeCellTransferBytes(words);
}

// The keys of data the process itself sent; false (keys empty) for data of another process,
// of another format or cut short.
inline bool DecodeCubeCellKeys(const void* data, std::size_t size, std::uint32_t processId,
                               std::vector<CubeCellKey>& keys)
{
    keys.clear();
    const auto word = [data](std::size_t i) { return CubeCellTransferWord(data, i); };
    if (!data || size < 12 || word(0) != kCubeCellMagic || word(1) != processId)
        return false;
    const std::size_t count = word(2);
    if (count > (size - 12) / 12)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        CubeCellKey key;
        key.level = static_cast<std::int32_t>(word(3 + 3 * i));
        key.entity = word(4 + 3 * i);
        key.id = static_cast<std::int32_t>(word(5 + 3 * i));
        keys.push_back(key);
    }
    return true;
}

// Merchandise members dragged from a layout view's Map Merchandise to Section window (format
// "Tessary Cubecell 3"): the magic kMerchCellMagic, the sender's process id, the id of the
// view whose window it is, then the count and the keys as above.
constexpr std::uint32_t kMerchCellMagic = 0x33434354;  // "TCC3"

inline std::vector<unsigned char> EncodeMerchCellKeys(std::uint32_t processId, std::uint32_t viewId,
                                                      const std::vector<CubeCellKey>& keys)
{
    std::vector<unsigned char> bytes = EncodeCubeCellKeys(processId, keys);
    std::vector<unsigned char> view(4);
    for (std::size_t b = 0; b < 4; ++b) {
        bytes[b] = static_cast<unsigned char>(kMerchCellMagic >> (8 * b));
        view[b] = static_cast<unsigned char>(viewId >> (8 * b));
    }
    bytes.insert(bytes.begin() + 8, view.begin(), view.end());
    return bytes;
}

inline bool DecodeMerchCellKeys(const void* data, std::size_t size, std::uint32_t processId, std::uint32_t& viewId,
                                std::vector<CubeCellKey>& keys)
{
    keys.clear();
    viewId = 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!data || size < 16)
        return false;
    std::uint32_t magic = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        magic |= static_cast<std::uint32_t>(bytes[b]) << (8 * b);
        viewId |= static_cast<std::uint32_t>(bytes[8 + b]) << (8 * b);
    }
    if (magic != kMerchCellMagic)
        return false;
    // The rest is the cell format's layout once the view's word is taken out.
    std::vector<unsigned char> cells(bytes, bytes + size);
    cells.erase(cells.begin() + 8, cells.begin() + 12);
    for (std::size_t b = 0; b < 4; ++b)
        cells[b] = static_cast<unsigned char>(kCubeCellMagic >> (8 * b));
    return DecodeCubeCellKeys(cells.data(), cells.size(), processId, keys);
}

// Plan cells dragged with their plan containers (format "Tessary Cubecell 2"): the magic
// kPlanCellMagic, the sender's process id, the count n, then n records of four words each:
// the drag id of the plan container that holds the cell, and the fact cell's key as above.
constexpr std::uint32_t kPlanCellMagic = 0x32434354;  // "TCC2"

// One dragged plan cell.
struct PlanCellRecord {
    std::uint32_t container = 0;  // the plan container's drag id
    CubeCellKey fact;             // the fact cell in that container's cubes
    bool operator==(const PlanCellRecord&) const = default;
};

inline std::vector<unsigned char> EncodePlanCellRecords(std::uint32_t processId,
                                                        const std::vector<PlanCellRecord>& records)
{
    std::vector<std::uint32_t> words = {kPlanCellMagic, processId, static_cast<std::uint32_t>(records.size())};
    for (const PlanCellRecord& record : records) {
        words.push_back(record.container);
        words.push_back(static_cast<std::uint32_t>(record.fact.level));
        words.push_back(record.fact.entity);
        words.push_back(static_cast<std::uint32_t>(record.fact.id));
    }
    return CubeCellTransferBytes(words);
}

// The records of data the process itself sent in this layout; false (records empty) otherwise.
inline bool DecodePlanCellRecords(const void* data, std::size_t size, std::uint32_t processId,
                                  std::vector<PlanCellRecord>& records)
{
    records.clear();
    const auto word = [data](std::size_t i) { return CubeCellTransferWord(data, i); };
    if (!data || size < 12 || word(0) != kPlanCellMagic || word(1) != processId)
        return false;
    const std::size_t count = word(2);
    if (count > (size - 12) / 16)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        PlanCellRecord record;
        record.container = word(3 + 4 * i);
        record.fact.level = static_cast<std::int32_t>(word(4 + 4 * i));
        record.fact.entity = word(5 + 4 * i);
        record.fact.id = static_cast<std::int32_t>(word(6 + 4 * i));
        records.push_back(record);
    }
    return true;
}
