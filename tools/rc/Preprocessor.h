// The preprocessing of resource scripts: #include, #define (object- and function-like),
// #undef, #if/#ifdef/#ifndef/#elif/#else/#endif, and macro expansion, into a token stream.
// Included .h and .c files contribute only their directives, as resource compilers treat them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;          // identifier, number or punctuation as written; string body raw
    std::string value;         // strings: the decoded text (UTF-8)
    std::uint32_t number = 0;  // numbers: the value
    bool isLong = false;       // numbers: written with an L suffix
    bool wide = false;         // strings: written L"..."
    std::string file;
    int line = 0;
};

struct Macro {
    bool functionLike = false;
    std::vector<std::string> params;
    std::vector<Token> body;
};

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::filesystem::path> includeDirs);

    // Defines NAME, or NAME=VALUE, before any file is read.
    void Define(const std::string& definition);

    // Preprocesses `file` (and what it includes) and appends its tokens.
    void Run(const std::filesystem::path& file, std::vector<Token>& out);

    // Every file read so far.
    const std::set<std::string>& Dependencies() const { return m_dependencies; }

    // Resolves a file a script names (backslashes and letter case as written on Windows):
    // beside `fromFile`, then in the include folders. Empty when not found.
    std::filesystem::path Resolve(const std::string& name, const std::string& fromFile, bool angled) const;

    bool IsDefined(const std::string& name) const { return m_macros.count(name) != 0; }

private:
    struct Conditional {
        bool active;        // this branch's lines are read
        bool taken;         // some branch of this #if was taken
        bool parentActive;  // the enclosing region is read
    };

    void ProcessFile(const std::filesystem::path& file, std::vector<Token>& out, int depth);
    void Directive(const std::string& line, const std::string& file, int lineNo, std::vector<Conditional>& conds,
                   std::vector<Token>& out, int depth);
    std::vector<Token> Expand(const std::vector<Token>& in, std::set<std::string>& hidden) const;
    long long EvaluateCondition(const std::vector<Token>& tokens, const std::string& file, int line) const;

    std::vector<std::filesystem::path> m_includeDirs;
    std::map<std::string, Macro> m_macros;
    std::set<std::string> m_dependencies;
};

// Splits one logical line into tokens (used by the preprocessor and its tests).
std::vector<Token> Tokenize(const std::string& line, const std::string& file, int lineNo);

}  // namespace rc
