/*
 * Turns resource tables and whole resource sets into bytes and back. Each table has one Fields
 * function that lists its fields in order; EncodeTable runs it with a Writer and DecodeTable with
 * a Reader, so both directions follow the same layout. That order is the stored format: moving,
 * adding or retyping a field makes data encoded earlier unreadable or misread. Read errors are not
 * reported where they occur but kept in the Reader's flag, which DecodeTable turns into its result
 * at the end. The look-ups on decoded tables are plain scans that return the first match, or null.
 */
#include "resources/ResourceFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace afxres {

namespace {

// Stands in front of an encoded set; all eight bytes must match for the set to decode.
constexpr char kSetMagic[8] = {'O', 'X', 'R', 'E', 'S', '0', '0', '1'};
// Nesting limit of decoded menus: malformed data must not recurse without end.
constexpr int kMaxMenuDepth = 32;

// The two directions of the format: each table's layout is written once (the Fields
// functions below) and run with a Writer to encode or with a Reader to decode.
class Writer {
public:
    // Lets a layout function leave out, at compile time, a step that only one direction has.
    static constexpr bool kReading = false;

    void U8(std::uint8_t v) { m_out.push_back(v); }
    // Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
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
    // A 4-byte length and then the bytes, without a terminator: "Hi" takes 6 bytes, an empty text
    // 4.
    void Text(const std::string& s)
    {
        U32(static_cast<std::uint32_t>(s.size()));
        m_out.insert(m_out.end(), s.begin(), s.end());
    }

    void Field(const bool& v) { U8(v ? 1 : 0); }
    void Field(const std::uint8_t& v) { U8(v); }
    void Field(const std::uint16_t& v) { U16(v); }
    void Field(const std::int16_t& v) { U16(static_cast<std::uint16_t>(v)); }
    void Field(const std::uint32_t& v) { U32(v); }
    void Field(const std::int32_t& v) { U32(static_cast<std::uint32_t>(v)); }
    void Field(const std::string& s) { Text(s); }
    void Field(const std::vector<std::uint8_t>& b)
    {
        U32(static_cast<std::uint32_t>(b.size()));
        m_out.insert(m_out.end(), b.begin(), b.end());
    }
    // The tag byte, 0 for a number and 1 for a text, tells the Reader what follows. Either way an
    // id takes at least 5 bytes.
    void Field(const ResId& id)
    {
        U8(id.IsNumber() ? 0 : 1);
        if (id.IsNumber())
            U32(id.number);
        else
            Text(id.text);
    }
    // Several fields in order.
    template <class A, class B, class... More>
    void Field(A& a, B& b, More&... more)
    {
        // Peels off the first field and recurses on the rest until one is left, so fields are
        // handled strictly from left to right.
        Field(a);
        Field(b, more...);
    }
    // The count, then each element as `each` lays it out.
    template <class T, class Each>
    void List(const std::vector<T>& items, std::size_t, Each each)
    {
        // The size parameter is unnamed because only the Reader uses it; it keeps both List
        // signatures alike, so one layout call fits either.
        U32(static_cast<std::uint32_t>(items.size()));
        for (const T& item : items)
            each(item);
    }
    // Moves the buffer out, so it has to be the last call on the Writer.
    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

// Bounds-checked reader: any read past the end sets the failure flag and yields zeros.
class Reader {
public:
    static constexpr bool kReading = true;

    // Borrows the bytes, which must outlive the Reader; the texts and byte lists it reads are
    // copies.
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return !m_failed; }
    // Unread bytes count as a failure too: the layout must use up the data exactly.
    bool Finished() const { return !m_failed && m_pos == m_size; }
    void Fail() { m_failed = true; }
    std::uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return m_data[m_pos++];
    }
    std::uint16_t U16()
    {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation.
        std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32()
    {
        std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::string Text()
    {
        std::uint32_t n = U32();
        // Checked before the string is built, so a damaged length cannot cause a huge allocation
        // or a read past the end.
        if (!Need(n))
            return {};
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }

    // These take non-const references, so an integer field binds only to the overload of its exact
    // type, which also fixes its width in the data.
    void Field(bool& v) { v = U8() != 0; }
    void Field(std::uint8_t& v) { v = U8(); }
    void Field(std::uint16_t& v) { v = U16(); }
    void Field(std::int16_t& v) { v = static_cast<std::int16_t>(U16()); }
    void Field(std::uint32_t& v) { v = U32(); }
    void Field(std::int32_t& v) { v = static_cast<std::int32_t>(U32()); }
    void Field(std::string& s) { s = Text(); }
    void Field(std::vector<std::uint8_t>& b)
    {
        std::uint32_t n = U32();
        if (!Need(n)) {
            b.clear();
            return;
        }
        b.assign(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
    }
    void Field(ResId& id)
    {
        // Clears what the id held before, so a number read into a reused id leaves no old text
        // behind.
        id = ResId();
        std::uint8_t kind = U8();
        if (kind == 0) {
            id.number = U32();
            return;
        }
        // The Writer produces no tags but 0 and 1, so another value means damaged data.
        if (kind != 1) {
            m_failed = true;
            return;
        }
        id.text = Text();
        if (id.text.empty())
            m_failed = true;
    }
    // Several fields in order.
    template <class A, class B, class... More>
    void Field(A& a, B& b, More&... more)
    {
        Field(a);
        Field(b, more...);
    }
    // A count of items each at least `minItemSize` bytes long (it fails when they cannot
    // fit), then each element as `each` lays it out.
    template <class T, class Each>
    void List(std::vector<T>& items, std::size_t minItemSize, Each each)
    {
        std::uint32_t n = U32();
        // The product is taken in 64 bits so that it cannot wrap. With 100 bytes left, a count of
        // 1,000,000 items of 7 bytes needs 7,000,000 and fails before resize allocates anything.
        // The minimum must not exceed the smallest real element, or valid short lists would be
        // refused.
        if (m_failed || static_cast<std::uint64_t>(n) * minItemSize > m_size - m_pos) {
            m_failed = true;
            n = 0;
        }
        items.resize(n);
        for (T& item : items) {
            if (m_failed)
                return;
            each(item);
        }
    }

private:
    bool Need(std::size_t n)
    {
        // Subtracting avoids the overflow that m_pos + n could have for a huge n; it relies on
        // m_pos never passing m_size. The flag is never cleared, so after one failure all later
        // reads fail as well.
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

// The layout of each table; `Table` is the table's type, const when encoding.
template <class Io, class Items>
void MenuItems(Io& io, Items& items, int depth)
{
    // The Writer has no Fail, so this must be if constexpr to compile for both. The top list has
    // depth 0, and at depth 33 even an empty child list fails, so a decodable menu has at most 32
    // levels of items.
    if constexpr (Io::kReading) {
        if (depth > kMaxMenuDepth) {
            io.Fail();
            return;
        }
    }
    io.List(items, 20, [&](auto& item) {
        io.Field(item.text, item.id, item.flags, item.helpId);
        // Children follow directly after their parent's fields with a count of their own, so an
        // item without a submenu ends in a count of 0.
        MenuItems(io, item.items, depth + 1);
    });
}

// The unnamed pointer only selects the overload: Table is deduced and matches any type, so without
// it the Fields functions could not be told apart. Its value is never used.
template <class Io, class Table>
void Fields(Io& io, Table& menu, MenuTemplate*)
{
    io.Field(menu.extended);
    MenuItems(io, menu.items, 0);
}

template <class Io, class Table>
void Fields(Io& io, Table& table, AcceleratorTable*)
{
    io.List(table.entries, 7, [&](auto& a) { io.Field(a.flags, a.key, a.command); });
}

template <class Io, class Table>
void Fields(Io& io, Table& toolBar, ToolBarTemplate*)
{
    io.Field(toolBar.buttonWidth, toolBar.buttonHeight);
    io.List(toolBar.commands, 4, [&](auto& command) { io.Field(command); });
}

template <class Io, class Table>
void Fields(Io& io, Table& d, DialogTemplate*)
{
    io.Field(d.extended, d.style, d.exStyle, d.helpId, d.x, d.y, d.cx, d.cy, d.menu, d.windowClass, d.caption,
             d.pointSize, d.weight, d.italic, d.charset, d.faceName);
    io.List(d.controls, 40, [&](auto& c) {
        io.Field(c.windowClass, c.text, c.imageId, c.id, c.style, c.exStyle, c.helpId, c.x, c.y, c.cx, c.cy,
                 c.creationData);
    });
}

template <class Io, class Table>
void Fields(Io& io, Table& init, DialogInitData*)
{
    io.List(init.entries, 8, [&](auto& e) { io.Field(e.controlId, e.message, e.data); });
}

template <class Io, class Table>
void Fields(Io& io, Table& v, VersionInfo*)
{
    // No count is stored for the version parts: the reader fills as many as the table already has.
    for (auto& part : v.fileVersion)
        io.Field(part);
    for (auto& part : v.productVersion)
        io.Field(part);
    io.Field(v.fileFlagsMask, v.fileFlags, v.fileOS, v.fileType, v.fileSubtype);
    io.List(v.stringTables, 8, [&](auto& table) {
        io.Field(table.block);
        // Each pair is two texts, whose length fields alone take 8 bytes, hence the minimum.
        io.List(table.values, 8, [&](auto& value) { io.Field(value.first, value.second); });
    });
    io.List(v.translations, 2, [&](auto& t) { io.Field(t); });
}

template <class Io, class Table>
void Fields(Io& io, Table& table, MessageTable*)
{
    io.List(table.messages, 8, [&](auto& message) { io.Field(message.first, message.second); });
}

template <class Io, class Table>
void Fields(Io& io, Table& set, ResourceSet*)
{
    // The two ids take at least 5 bytes each and the data's length 4, which leaves 2 of the 16 for
    // the language. The data itself passes through as plain bytes; a table inside it needs a
    // Decode call of its own.
    io.List(set.resources, 16, [&](auto& res) { io.Field(res.type, res.name, res.language, res.data); });
}

template <class T>
std::vector<std::uint8_t> EncodeTable(const T& table)
{
    Writer w;
    // Table is deduced as const T here and as plain T in DecodeTable, which is why the Writer's
    // overloads take const references.
    Fields(w, table, static_cast<T*>(nullptr));
    return w.Take();
}

template <class T>
bool DecodeTable(const std::uint8_t* data, std::size_t size, T& out)
{
    Reader r(data, size);
    Fields(r, out, static_cast<T*>(nullptr));
    // When this is false, out may be partly filled and should not be used.
    return r.Finished();
}

}  // namespace

// Keeps the text as given; reading "#12" as a number is left to the caller.
ResId::ResId(std::string name) : text(std::move(name)) {}

// A number never equals a text, not even 12 and "12". Texts are compared byte by byte without
// regard to case, so "MainMenu" equals "MAINMENU".
bool ResId::operator==(const ResId& other) const
{
    if (IsNumber() || other.IsNumber())
        return IsNumber() == other.IsNumber() && number == other.number;
    if (text.size() != other.text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The casts are needed because toupper accepts only unsigned char values and EOF, while a
        // plain char above 0x7F may be negative.
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(other.text[i])))
            return false;
    }
    return true;
}

// The language is not compared: of two entries with the same type and name, the earlier one wins.
// The pointer leads into the list and goes stale when the list changes.
const Resource* ResourceSet::Find(const ResId& type, const ResId& name) const
{
    for (const Resource& r : resources) {
        if (r.type == type && r.name == name)
            return &r;
    }
    return nullptr;
}

// Stops before the first zero byte, or takes all the data when there is none.
std::string DialogInitEntry::Text() const
{
    auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return std::string(data.begin(), end);
}

// Searches the string tables in order, whatever their block, and compares keys with regard to
// case, unlike ResId.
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

// These bytes carry no mark of their table's type, so they must be decoded as the type they were
// encoded from.
std::vector<std::uint8_t> Encode(const MenuTemplate& menu) { return EncodeTable(menu); }
std::vector<std::uint8_t> Encode(const AcceleratorTable& table) { return EncodeTable(table); }
std::vector<std::uint8_t> Encode(const ToolBarTemplate& toolBar) { return EncodeTable(toolBar); }
std::vector<std::uint8_t> Encode(const DialogTemplate& dialog) { return EncodeTable(dialog); }
std::vector<std::uint8_t> Encode(const DialogInitData& init) { return EncodeTable(init); }
std::vector<std::uint8_t> Encode(const VersionInfo& version) { return EncodeTable(version); }
std::vector<std::uint8_t> Encode(const MessageTable& table) { return EncodeTable(table); }

bool Decode(const std::uint8_t* data, std::size_t size, MenuTemplate& out) { return DecodeTable(data, size, out); }
bool Decode(const std::uint8_t* data, std::size_t size, AcceleratorTable& out) { return DecodeTable(data, size, out); }
bool Decode(const std::uint8_t* data, std::size_t size, ToolBarTemplate& out) { return DecodeTable(data, size, out); }
bool Decode(const std::uint8_t* data, std::size_t size, DialogTemplate& out) { return DecodeTable(data, size, out); }
bool Decode(const std::uint8_t* data, std::size_t size, DialogInitData& out) { return DecodeTable(data, size, out); }
bool Decode(const std::uint8_t* data, std::size_t size, VersionInfo& out) { return DecodeTable(data, size, out); }
bool Decode(const std::uint8_t* data, std::size_t size, MessageTable& out) { return DecodeTable(data, size, out); }

std::vector<std::uint8_t> Encode(const ResourceSet& set)
{
    std::vector<std::uint8_t> out(std::begin(kSetMagic), std::end(kSetMagic));
    std::vector<std::uint8_t> body = EncodeTable(set);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool Decode(const std::uint8_t* data, std::size_t size, ResourceSet& out)
{
    // The size test comes first because memcmp reads all eight bytes.
    if (size < sizeof kSetMagic || std::memcmp(data, kSetMagic, sizeof kSetMagic) != 0)
        return false;
    // An empty set is 12 bytes long, the magic and a count of 0; the magic alone fails because the
    // count is missing.
    return DecodeTable(data + sizeof kSetMagic, size - sizeof kSetMagic, out);
}

}  // namespace afxres
