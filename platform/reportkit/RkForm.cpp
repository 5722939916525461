/*
 * Turns a form into the bytes of its file and back. Write fills a zeroed header, then adds one
 * tab-separated line per entry and, if there is a limit, a row line; Read checks the header and
 * accepts the body only if every non-blank line parses. Both use the same offsets and the same
 * order of values in a line, so a change to one needs the matching change in the other.
 */
#include "RkForm.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Replaces as many bytes as it inserts, so the header keeps its size. The limits leave one zero
// after each text: a title of 51 characters fills bytes 4 to 54 and byte 55 stays zero.
void PutRkText(std::string& header, int offset, const std::string& text, int max)
{
    header.replace(offset, std::min<int>(max, text.size()), text.substr(0, max));
}

// Without a zero the text runs to the header's end, which is why Read cuts the title afterwards.
std::string RkTextAt(const std::string& header, int offset)
{
    const size_t end = header.find('\0', offset);
    return header.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
}

std::string RkEntryLine(const char* tag, const StrField& field)
{
    std::ostringstream line;
    // The direction is cast because a char would be written as a raw character, not as a number.
    // The name goes last so that it may contain spaces.
    line << tag << '\t' << field.kind << '\t' << field.fieldId << '\t' << field.valueType << '\t' << field.length
         << '\t' << field.decimals << '\t' << int(field.sortDirection) << '\t' << field.name << '\n';
    return line.str();
}

// One entry line's fields after its tag; false for a line that is not one.
bool ParseRkEntry(std::istringstream& in, StrField& field)
{
    long kind, id, type, length, decimals, direction;
    if (!(in >> kind >> id >> type >> length >> decimals >> direction))
        return false;
    // The id must fit a WORD, and the length later sizes a run's text buffer.
    if (id < 0 || id > 65535 || type < 1 || type > RK_PICTURE || length < 0 || length > 4000 || decimals < 0 ||
        decimals > 15)
        return false;
    std::string name;
    // Takes the tab after the direction, which would otherwise begin the name.
    in.get();
    std::getline(in, name);
    if (name.empty() || name.size() >= sizeof field.name)
        return false;
    field.kind = int(kind);
    field.fieldId = WORD(id);
    field.valueType = int(type);
    field.length = int(length);
    field.decimals = int(decimals);
    field.sortDirection = char(direction);
    std::strncpy(field.name, name.c_str(), sizeof field.name - 1);
    return true;
}

}  // namespace

CRkForm::Result CRkForm::Read(const std::string& path)
{
    *this = CRkForm();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Unreadable;
    std::string header(kHeaderSize, '\0');
    if (!file.read(header.data(), kHeaderSize))
        return NotAForm;
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.data());
    // Built byte by byte, lowest first, so the result does not depend on the machine's byte order.
    const unsigned magic = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | unsigned(bytes[3]) << 24;
    if (magic != kMagic)
        return NotAForm;
    // Filled aside and moved over at the end, so a bad line halfway leaves no partial form behind.
    CRkForm form;
    form.title = RkTextAt(header, 4).substr(0, kTitleMax);
    form.level = RkTextAt(header, kLevelOffset);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty())
            continue;
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        StrField field;
        if (tag == "FIELD" && ParseRkEntry(in, field))
            form.fields.push_back(field);
        else if (tag == "SORT" && ParseRkEntry(in, field))
            form.sorts.push_back(field);
        else if (tag == "ROWS" && (in >> form.maxRows) && form.maxRows >= 0)
            continue;
        else
            return NotAForm;
    }
    *this = std::move(form);
    return Ok;
}

bool CRkForm::Write(const std::string& path) const
{
    std::string header(kHeaderSize, '\0');
    for (int i = 0; i < 4; ++i)
        header[i] = char((kMagic >> (8 * i)) & 0xFF);
    PutRkText(header, 4, title, kTitleMax);
    PutRkText(header, kLevelOffset, level, kLevelMax);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(header.data(), kHeaderSize);
    for (const StrField& field : fields)
        file << RkEntryLine("FIELD", field);
    for (const StrField& sort : sorts)
        file << RkEntryLine("SORT", sort);
    if (maxRows > 0)
        file << "ROWS\t" << maxRows << '\n';
    // Flushing makes a failed write of buffered data show in the result.
    return bool(file.flush());
}
