#include "MessageFile.h"

#include "Diagnostics.h"
#include "Text.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace rc {

namespace {

struct Named {
    std::uint32_t value;
    std::string symbol;
};

std::string Trim(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::uint32_t Number(const std::string& text, const std::string& file, int line)
{
    std::string t = Trim(text);
    while (!t.empty() && (t.back() == 'L' || t.back() == 'l' || t.back() == 'U' || t.back() == 'u'))
        t.pop_back();
    try {
        std::size_t used = 0;
        unsigned long v = std::stoul(t, &used, 0);
        if (used != t.size() || v > 0xFFFFFFFFul)
            throw std::invalid_argument(t);
        return static_cast<std::uint32_t>(v);
    } catch (const std::exception&) {
        throw CompileError(file, line, "bad number '" + text + "'");
    }
}

// Reads "(Name=value[:symbol] ...)", which may continue over several lines.
std::map<std::string, Named> ReadNameList(std::string text, std::istringstream& lines, int& lineNo,
                                          const std::string& file)
{
    while (text.find(')') == std::string::npos) {
        std::string more;
        if (!std::getline(lines, more))
            throw CompileError(file, lineNo, "unterminated name list");
        ++lineNo;
        text += " " + more;
    }
    std::size_t open = text.find('(');
    std::size_t close = text.find(')');
    if (open == std::string::npos || close < open)
        throw CompileError(file, lineNo, "expected a name list in parentheses");
    std::map<std::string, Named> names;
    std::istringstream items(text.substr(open + 1, close - open - 1));
    std::string item;
    while (items >> item) {
        std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            throw CompileError(file, lineNo, "expected Name=value in '" + item + "'");
        std::string value = item.substr(eq + 1);
        std::string symbol;
        std::size_t colon = value.find(':');
        if (colon != std::string::npos) {
            symbol = value.substr(colon + 1);
            value = value.substr(0, colon);
        }
        names[Upper(item.substr(0, eq))] = {Number(value, file, lineNo), symbol};
    }
    return names;
}

std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

}  // namespace

MessageFileResult ReadMessageFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(path.string(), 0, "cannot open file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::istringstream lines(DecodeSource(buffer.str()));
    std::string file = path.string();

    std::map<std::string, Named> severities = {
        {"SUCCESS", {0x0, ""}}, {"INFORMATIONAL", {0x1, ""}}, {"WARNING", {0x2, ""}}, {"ERROR", {0x3, ""}}};
    std::map<std::string, Named> facilities = {{"SYSTEM", {0x0FF, ""}}, {"APPLICATION", {0xFFF, ""}}};
    std::map<std::string, Named> languageNames = {{"ENGLISH", {0x409, ""}}};
    std::string typedefName;

    MessageFileResult result;
    std::ostringstream header;
    header << "// Message ids of " << path.filename().string() << ", made by the resource compiler.\n#pragma once\n\n";
    auto table = [&](std::uint16_t language) -> afxres::MessageTable& {
        for (MessageFileResult::Language& l : result.languages) {
            if (l.id == language)
                return l.table;
        }
        result.languages.push_back({language, {}});
        return result.languages.back().table;
    };

    std::uint32_t severity = 0;
    std::uint32_t facility = 0;
    std::map<std::uint32_t, std::uint32_t> lastNumber;   // per facility
    bool haveMessage = false;
    std::uint32_t number = 0;
    bool numberGiven = false;
    bool numberRelative = false;
    std::string symbol;
    bool codeAssigned = false;
    std::uint32_t code = 0;

    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string t = Trim(line);
        if (t.empty())
            continue;
        if (t[0] == ';') {
            header << t.substr(1) << "\n";
            continue;
        }
        std::size_t eq = t.find('=');
        if (eq == std::string::npos)
            throw CompileError(file, lineNo, "expected Keyword=value but found '" + t + "'");
        std::string key = Upper(Trim(t.substr(0, eq)));
        std::string value = Trim(t.substr(eq + 1));

        if (key == "MESSAGEIDTYPEDEF") {
            typedefName = value;
        } else if (key == "SEVERITYNAMES") {
            severities = ReadNameList(value, lines, lineNo, file);
            for (const auto& [name, n] : severities) {
                if (!n.symbol.empty())
                    header << "#define " << n.symbol << " " << Hex(n.value) << "\n";
            }
        } else if (key == "FACILITYNAMES") {
            facilities = ReadNameList(value, lines, lineNo, file);
            for (const auto& [name, n] : facilities) {
                if (!n.symbol.empty())
                    header << "#define " << n.symbol << " " << Hex(n.value) << "\n";
            }
        } else if (key == "LANGUAGENAMES") {
            languageNames = ReadNameList(value, lines, lineNo, file);
        } else if (key == "OUTPUTBASE") {
            // Only changes how numbers are printed by other tools.
        } else if (key == "MESSAGEID") {
            haveMessage = true;
            numberGiven = !value.empty();
            numberRelative = numberGiven && value[0] == '+';
            number = numberGiven ? Number(numberRelative ? value.substr(1) : value, file, lineNo) : 0;
            symbol.clear();
            codeAssigned = false;
        } else if (key == "SEVERITY") {
            auto it = severities.find(Upper(value));
            if (it == severities.end())
                throw CompileError(file, lineNo, "unknown severity '" + value + "'");
            severity = it->second.value;
        } else if (key == "FACILITY") {
            auto it = facilities.find(Upper(value));
            if (it == facilities.end())
                throw CompileError(file, lineNo, "unknown facility '" + value + "'");
            facility = it->second.value;
        } else if (key == "SYMBOLICNAME") {
            symbol = value;
        } else if (key == "LANGUAGE") {
            if (!haveMessage)
                throw CompileError(file, lineNo, "message text before MessageId");
            auto it = languageNames.find(Upper(value));
            if (it == languageNames.end())
                throw CompileError(file, lineNo, "unknown language '" + value + "'");
            bool firstLanguage = !codeAssigned;
            if (!codeAssigned) {
                std::uint32_t last = lastNumber.count(facility) ? lastNumber[facility] : 0;
                if (!numberGiven)
                    code = lastNumber.count(facility) ? last + 1 : 1;
                else
                    code = numberRelative ? last + number : number;
                if (code > 0xFFFF)
                    throw CompileError(file, lineNo, "message number " + std::to_string(code) + " exceeds 16 bits");
                lastNumber[facility] = code;
                codeAssigned = true;
            }
            std::uint32_t id = (severity << 30) | ((facility & 0xFFF) << 16) | code;

            std::string text;
            bool ended = false;
            while (std::getline(lines, line)) {
                ++lineNo;
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line == ".") {
                    ended = true;
                    break;
                }
                text += line + "\r\n";
            }
            if (!ended)
                throw CompileError(file, lineNo, "message text without its closing '.' line");
            afxres::MessageTable& target = table(static_cast<std::uint16_t>(it->second.value));
            if (target.Find(id))
                throw CompileError(file, lineNo, "message " + Hex(id) + " is defined twice");
            target.messages.emplace_back(id, text);
            if (firstLanguage) {
                if (!symbol.empty()) {
                    if (typedefName.empty())
                        header << "#define " << symbol << " " << Hex(id) << "L\n";
                    else
                        header << "#define " << symbol << " ((" << typedefName << ")" << Hex(id) << "L)\n";
                }
            }
        } else {
            throw CompileError(file, lineNo, "unknown keyword '" + key + "'");
        }
    }
    result.header = header.str();
    return result;
}

}  // namespace rc
