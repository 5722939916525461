#include "resources/ResourceFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace afxres {

namespace {

constexpr char kSetMagic[8] = {'O', 'X', 'R', 'E', 'S', '0', '0', '1'};
// Nesting limit of decoded menus: malformed data must not recurse without end.
constexpr int kMaxMenuDepth = 32;

class Writer {
public:
    void U8(std::uint8_t v) { m_out.push_back(v); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void Bytes(const std::vector<std::uint8_t>& b)
    {
        U32(static_cast<std::uint32_t>(b.size()));
        m_out.insert(m_out.end(), b.begin(), b.end());
    }
    void Text(const std::string& s)
    {
        U32(static_cast<std::uint32_t>(s.size()));
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    void Id(const ResId& id)
    {
        U8(id.IsNumber() ? 0 : 1);
        if (id.IsNumber())
            U32(id.number);
        else
            Text(id.text);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

// Bounds-checked reader: any read past the end sets the failure flag and yields zeros.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_pos == m_size; }
    std::uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return m_data[m_pos++];
    }
    std::uint16_t U16()
    {
        std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32()
    {
        std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::vector<std::uint8_t> Bytes()
    {
        std::uint32_t n = U32();
        if (!Need(n))
            return {};
        std::vector<std::uint8_t> b(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
        return b;
    }
    std::string Text()
    {
        std::uint32_t n = U32();
        if (!Need(n))
            return {};
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }
    ResId Id()
    {
        std::uint8_t kind = U8();
        if (kind == 0)
            return ResId(U32());
        if (kind != 1) {
            m_failed = true;
            return {};
        }
        std::string text = Text();
        if (text.empty())
            m_failed = true;
        ResId id;
        id.text = std::move(text);
        return id;
    }
    // A count of items each at least `minItemSize` bytes long; fails when they cannot fit.
    std::uint32_t Count(std::size_t minItemSize)
    {
        std::uint32_t n = U32();
        if (m_failed || static_cast<std::uint64_t>(n) * minItemSize > m_size - m_pos) {
            m_failed = true;
            return 0;
        }
        return n;
    }

private:
    bool Need(std::size_t n)
    {
        if (m_failed || n > m_size - m_pos) {
            m_failed = true;
            return false;
        }
        return true;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

void WriteItems(Writer& w, const std::vector<MenuItem>& items)
{
    w.U32(static_cast<std::uint32_t>(items.size()));
    for (const MenuItem& item : items) {
        w.Text(item.text);
        w.U32(item.id);
        w.U32(item.flags);
        w.U32(item.helpId);
        WriteItems(w, item.items);
    }
}

bool ReadItems(Reader& r, std::vector<MenuItem>& items, int depth)
{
    if (depth > kMaxMenuDepth)
        return false;
    std::uint32_t n = r.Count(20);
    items.resize(n);
    for (MenuItem& item : items) {
        item.text = r.Text();
        item.id = r.U32();
        item.flags = r.U32();
        item.helpId = r.U32();
        if (!ReadItems(r, item.items, depth + 1))
            return false;
    }
    return r.Ok();
}

bool Finished(const Reader& r) { return r.Ok() && r.AtEnd(); }

}  // namespace

ResId::ResId(std::string name) : text(std::move(name)) {}

bool ResId::operator==(const ResId& other) const
{
    if (IsNumber() || other.IsNumber())
        return IsNumber() == other.IsNumber() && number == other.number;
    if (text.size() != other.text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(other.text[i])))
            return false;
    }
    return true;
}

const Resource* ResourceSet::Find(const ResId& type, const ResId& name) const
{
    for (const Resource& r : resources) {
        if (r.type == type && r.name == name)
            return &r;
    }
    return nullptr;
}

std::string DialogInitEntry::Text() const
{
    auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return std::string(data.begin(), end);
}

const std::string* VersionInfo::Find(const std::string& key) const
{
    for (const StringTable& table : stringTables) {
        for (const auto& [name, value] : table.values) {
            if (name == key)
                return &value;
        }
    }
    return nullptr;
}

const std::string* MessageTable::Find(std::uint32_t id) const
{
    for (const auto& [number, text] : messages) {
        if (number == id)
            return &text;
    }
    return nullptr;
}

std::vector<std::uint8_t> Encode(const MenuTemplate& menu)
{
    Writer w;
    w.U8(menu.extended ? 1 : 0);
    WriteItems(w, menu.items);
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, MenuTemplate& out)
{
    Reader r(data, size);
    out.extended = r.U8() != 0;
    return ReadItems(r, out.items, 0) && Finished(r);
}

std::vector<std::uint8_t> Encode(const AcceleratorTable& table)
{
    Writer w;
    w.U32(static_cast<std::uint32_t>(table.entries.size()));
    for (const Accelerator& a : table.entries) {
        w.U8(a.flags);
        w.U16(a.key);
        w.U32(a.command);
    }
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, AcceleratorTable& out)
{
    Reader r(data, size);
    out.entries.resize(r.Count(7));
    for (Accelerator& a : out.entries) {
        a.flags = r.U8();
        a.key = r.U16();
        a.command = r.U32();
    }
    return Finished(r);
}

std::vector<std::uint8_t> Encode(const ToolBarTemplate& toolBar)
{
    Writer w;
    w.U16(toolBar.buttonWidth);
    w.U16(toolBar.buttonHeight);
    w.U32(static_cast<std::uint32_t>(toolBar.commands.size()));
    for (std::uint32_t command : toolBar.commands)
        w.U32(command);
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, ToolBarTemplate& out)
{
    Reader r(data, size);
    out.buttonWidth = r.U16();
    out.buttonHeight = r.U16();
    out.commands.resize(r.Count(4));
    for (std::uint32_t& command : out.commands)
        command = r.U32();
    return Finished(r);
}

std::vector<std::uint8_t> Encode(const DialogTemplate& d)
{
    Writer w;
    w.U8(d.extended ? 1 : 0);
    w.U32(d.style);
    w.U32(d.exStyle);
    w.U32(d.helpId);
    w.I16(d.x);
    w.I16(d.y);
    w.I16(d.cx);
    w.I16(d.cy);
    w.Id(d.menu);
    w.Id(d.windowClass);
    w.Text(d.caption);
    w.U16(d.pointSize);
    w.U16(d.weight);
    w.U8(d.italic);
    w.U8(d.charset);
    w.Text(d.faceName);
    w.U32(static_cast<std::uint32_t>(d.controls.size()));
    for (const DialogControl& c : d.controls) {
        w.Text(c.windowClass);
        w.Text(c.text);
        w.U32(c.imageId);
        w.U32(static_cast<std::uint32_t>(c.id));
        w.U32(c.style);
        w.U32(c.exStyle);
        w.U32(c.helpId);
        w.I16(c.x);
        w.I16(c.y);
        w.I16(c.cx);
        w.I16(c.cy);
        w.Bytes(c.creationData);
    }
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, DialogTemplate& d)
{
    Reader r(data, size);
    d.extended = r.U8() != 0;
    d.style = r.U32();
    d.exStyle = r.U32();
    d.helpId = r.U32();
    d.x = r.I16();
    d.y = r.I16();
    d.cx = r.I16();
    d.cy = r.I16();
    d.menu = r.Id();
    d.windowClass = r.Id();
    d.caption = r.Text();
    d.pointSize = r.U16();
    d.weight = r.U16();
    d.italic = r.U8();
    d.charset = r.U8();
    d.faceName = r.Text();
    d.controls.resize(r.Count(40));
    for (DialogControl& c : d.controls) {
        c.windowClass = r.Text();
        c.text = r.Text();
        c.imageId = r.U32();
        c.id = static_cast<std::int32_t>(r.U32());
        c.style = r.U32();
        c.exStyle = r.U32();
        c.helpId = r.U32();
        c.x = r.I16();
        c.y = r.I16();
        c.cx = r.I16();
        c.cy = r.I16();
        c.creationData = r.Bytes();
    }
    return Finished(r);
}

std::vector<std::uint8_t> Encode(const DialogInitData& init)
{
    Writer w;
    w.U32(static_cast<std::uint32_t>(init.entries.size()));
    for (const DialogInitEntry& e : init.entries) {
        w.U16(e.controlId);
        w.U16(e.message);
        w.Bytes(e.data);
    }
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, DialogInitData& out)
{
    Reader r(data, size);
    out.entries.resize(r.Count(8));
    for (DialogInitEntry& e : out.entries) {
        e.controlId = r.U16();
        e.message = r.U16();
        e.data = r.Bytes();
    }
    return Finished(r);
}

std::vector<std::uint8_t> Encode(const VersionInfo& v)
{
    Writer w;
    for (std::uint16_t part : v.fileVersion)
        w.U16(part);
    for (std::uint16_t part : v.productVersion)
        w.U16(part);
    w.U32(v.fileFlagsMask);
    w.U32(v.fileFlags);
    w.U32(v.fileOS);
    w.U32(v.fileType);
    w.U32(v.fileSubtype);
    w.U32(static_cast<std::uint32_t>(v.stringTables.size()));
    for (const VersionInfo::StringTable& table : v.stringTables) {
        w.Text(table.block);
        w.U32(static_cast<std::uint32_t>(table.values.size()));
        for (const auto& [key, value] : table.values) {
            w.Text(key);
            w.Text(value);
        }
    }
    w.U32(static_cast<std::uint32_t>(v.translations.size()));
    for (std::uint16_t t : v.translations)
        w.U16(t);
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, VersionInfo& v)
{
    Reader r(data, size);
    for (std::uint16_t& part : v.fileVersion)
        part = r.U16();
    for (std::uint16_t& part : v.productVersion)
        part = r.U16();
    v.fileFlagsMask = r.U32();
    v.fileFlags = r.U32();
    v.fileOS = r.U32();
    v.fileType = r.U32();
    v.fileSubtype = r.U32();
    v.stringTables.resize(r.Count(8));
    for (VersionInfo::StringTable& table : v.stringTables) {
        table.block = r.Text();
        table.values.resize(r.Count(8));
        for (auto& [key, value] : table.values) {
            key = r.Text();
            value = r.Text();
        }
    }
    v.translations.resize(r.Count(2));
    for (std::uint16_t& t : v.translations)
        t = r.U16();
    return Finished(r);
}

std::vector<std::uint8_t> Encode(const MessageTable& table)
{
    Writer w;
    w.U32(static_cast<std::uint32_t>(table.messages.size()));
    for (const auto& [id, text] : table.messages) {
        w.U32(id);
        w.Text(text);
    }
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, MessageTable& out)
{
    Reader r(data, size);
    out.messages.resize(r.Count(8));
    for (auto& [id, text] : out.messages) {
        id = r.U32();
        text = r.Text();
    }
    return Finished(r);
}

std::vector<std::uint8_t> Encode(const ResourceSet& set)
{
    Writer w;
    for (char c : kSetMagic)
        w.U8(static_cast<std::uint8_t>(c));
    w.U32(static_cast<std::uint32_t>(set.resources.size()));
    for (const Resource& res : set.resources) {
        w.Id(res.type);
        w.Id(res.name);
        w.U16(res.language);
        w.Bytes(res.data);
    }
    return w.Take();
}

bool Decode(const std::uint8_t* data, std::size_t size, ResourceSet& out)
{
    if (size < sizeof kSetMagic || std::memcmp(data, kSetMagic, sizeof kSetMagic) != 0)
        return false;
    Reader r(data + sizeof kSetMagic, size - sizeof kSetMagic);
    out.resources.resize(r.Count(16));
    for (Resource& res : out.resources) {
        res.type = r.Id();
        res.name = r.Id();
        res.language = r.U16();
        res.data = r.Bytes();
    }
    return Finished(r);
}

}  // namespace afxres
