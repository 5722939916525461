// Reads the statements of a preprocessed resource script into a resource set.
#pragma once

#include "Preprocessor.h"
#include "resources/ResourceFormat.h"

#include <functional>
#include <string>
#include <vector>

namespace rc {

class ScriptParser {
public:
    // `resolve` finds a file the script names (bitmaps, icons, user data) from the file whose
    // statement names it; it returns an empty path when there is none.
    using Resolver = std::function<std::filesystem::path(const std::string& name, const std::string& fromFile)>;

    ScriptParser(const std::vector<Token>& tokens, Resolver resolve);

    // Appends the script's resources to `set`; throws CompileError on the first error.
    void Parse(afxres::ResourceSet& set);

    // Files the script's statements read (for the build's dependency list).
    const std::vector<std::string>& DataFiles() const { return m_dataFiles; }

private:
    // Token access
    const Token& Peek(std::size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return m_pos >= m_tokens.size(); }
    bool IsKeyword(const char* word, std::size_t ahead = 0) const;
    bool AcceptKeyword(const char* word);
    bool AcceptPunct(const char* p);
    void ExpectPunct(const char* p);
    bool AcceptBegin();
    void ExpectBegin();
    bool AcceptEnd();
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(const Token& t, const std::string& message) const;

    // Expressions
    std::uint32_t Expression();
    std::uint32_t Or();
    std::uint32_t Xor();
    std::uint32_t And();
    std::uint32_t Additive();
    std::uint32_t Multiplicative();
    std::uint32_t Unary();
    std::uint32_t StyleExpression(std::uint32_t base);
    bool StartsExpression() const;
    afxres::ResId Name();
    std::string StringLiteral(const char* what);
    std::string FileName(const char* what);
    std::vector<std::uint8_t> ReadFile(const std::string& name, const Token& at);

    // Statements
    void Statement(afxres::ResourceSet& set);
    void SkipMemoryOptions();
    void OptionalStatements(std::uint16_t& language);
    void StringTable(afxres::ResourceSet& set);
    std::vector<std::uint8_t> Menu(bool extended);
    void MenuItems(std::vector<afxres::MenuItem>& items, bool extended);
    std::vector<std::uint8_t> Accelerators();
    std::vector<std::uint8_t> ToolBar();
    std::vector<std::uint8_t> Dialog(bool extended, std::uint16_t& language);
    afxres::DialogControl Control(bool extended);
    std::vector<std::uint8_t> DialogInit();
    std::vector<std::uint8_t> Version();
    std::vector<std::uint8_t> RawData();
    void SkipBlock();
    void Add(afxres::ResourceSet& set, afxres::ResId type, afxres::ResId name, std::uint16_t language,
             std::vector<std::uint8_t> data, const Token& at);

    const std::vector<Token>& m_tokens;
    Resolver m_resolve;
    std::size_t m_pos = 0;
    std::uint16_t m_language = 0;   // LANGUAGE in force at the top level
    bool m_lastLong = false;        // the last expression held a number written with L
    std::vector<std::string> m_dataFiles;
};

}  // namespace rc
