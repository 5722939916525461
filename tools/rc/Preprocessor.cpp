/*
 * Turns a script and the files it includes into one flat run of tokens, with comments removed,
 * conditionals resolved and macros expanded. Run enters ProcessFile, which joins continued lines,
 * strips comments and passes a line either to Directive or through Tokenize and Expand to the
 * output; an #include makes Directive call ProcessFile again, one level deeper. Macros and
 * dependencies belong to the object and are shared by nested files, while the stack of
 * conditionals and the comment state belong to one file. Macros given through Define must be set
 * before Run to affect what it reads. Malformed input ends the work with a CompileError.
 */
#include "Preprocessor.h"

#include "Diagnostics.h"
#include "Text.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {

namespace {

// The file given to Run has depth 0 and each #include adds one. The limit turns a header that
// includes itself without a guard into an error message before the recursion can exhaust the
// stack.
constexpr int kMaxIncludeDepth = 64;
// Compared with the number of macro names being expanded inside one another, which is the size of
// the `hidden` set in Expand.
constexpr int kMaxExpansionDepth = 256;

// The cast matters: a byte of 0x80 or more may be a negative char, and passing a negative value
// other than EOF to the <cctype> functions is undefined.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Returns -1 for a character that is no hex digit, so callers can test for >= 0. Tokenize also
// uses it for decimal numbers and rejects results that reach the base.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes the body of a string literal: "" and the backslash escapes.
std::string DecodeString(const std::string& raw, bool wide)
{
    // Collects UTF-8. Bytes outside escapes are copied unchanged; only the numeric escapes go
    // through a conversion from a character number.
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // Tokenize keeps a doubled quote inside the literal, so the pair arrives here and becomes
        // one character: a""b gives a"b.
        if (c == '"' && i + 1 < raw.size() && raw[i + 1] == '"') {
            out += '"';
            ++i;
            continue;
        }
        // A backslash in the last position has nothing to escape and is copied. The check also
        // keeps the `++i` below inside the string.
        if (c != '\\' || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        char e = raw[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\b'; break;   // right-aligns the rest of a menu item's text
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case 'x':
        case 'X': {
            std::uint32_t v = 0;
            // Wide strings take up to four digits as a UTF-16 unit's number, narrow ones up to two
            // as a Windows-1252 byte. So \x41BC is the single character U+41BC in L"..." but the
            // letter A followed by BC in a plain string.
            std::size_t maxDigits = wide ? 4 : 2;
            std::size_t n = 0;
            while (n < maxDigits && i + 1 < raw.size() && HexDigit(raw[i + 1]) >= 0) {
                v = v * 16 + static_cast<std::uint32_t>(HexDigit(raw[++i]));
                ++n;
            }
            AppendUtf8(out, wide ? v : Cp1252ToCodePoint(static_cast<unsigned char>(v)));
            break;
        }
        default:
            // Octal escapes take at most three digits, the first of which is already in `e`: \101
            // is 1*64 + 0*8 + 1 = 65, the letter A, and in \1012 the 2 stays ordinary text.
            if (e >= '0' && e <= '7') {
                std::uint32_t v = static_cast<std::uint32_t>(e - '0');
                for (int n = 1; n < 3 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++n)
                    v = v * 8 + static_cast<std::uint32_t>(raw[++i] - '0');
                // A zero is stored as a real byte inside the std::string, whose length does not
                // depend on it. Version values written with a closing \0 arrive in the script
                // parser this way and are trimmed there.
                if (v == 0)
                    out += '\0';
                else
                    AppendUtf8(out, wide ? v : Cp1252ToCodePoint(static_cast<unsigned char>(v)));
            } else {
                // An unknown escape keeps its backslash, so \d stays the two characters \d.
                out += '\\';
                out += e;
            }
        }
    }
    return out;
}

// Removes comments, keeping string literals intact; `inComment` carries /* */ across lines.
std::string StripComments(const std::string& line, bool& inComment)
{
    std::string out;
    // Local to the call: a string literal has to end on its logical line, whereas a block comment
    // may run on through `inComment`.
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inComment) {
            if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                inComment = false;
                ++i;
                out += ' ';
            }
            continue;
        }
        if (inString) {
            out += c;
            // Copies the escaped character along with its backslash; otherwise the quote in \"
            // would seem to end the string, and a later // inside the text would be cut off as a
            // comment.
            if (c == '\\' && i + 1 < line.size()) {
                out += line[++i];
            } else if (c == '"') {
                // A doubled quote is part of the text, by the same rule that Tokenize and
                // DecodeString follow. The three must agree on where a literal ends.
                if (i + 1 < line.size() && line[i + 1] == '"')
                    out += line[++i];
                else
                    inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            // Reached only outside strings, so the slashes in "a//b" survive.
            break;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            inComment = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Trim(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t\r\f\v");
    // A blank string has no first character to keep; without this return, npos would go into
    // substr and throw.
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

// Judges by the extension alone, in either letter case. ProcessFile applies it to the starting
// file as well, so Run on a header yields macros and dependencies but no tokens.
bool HeaderOnly(const fs::path& file)
{
    std::string ext = Upper(file.extension().string());
    return ext == ".H" || ext == ".HPP" || ext == ".HXX" || ext == ".C";
}

// The #if expression evaluator: C precedence over 64-bit integers.
class ConditionParser {
public:
    ConditionParser(const std::vector<Token>& t, const std::string& file, int line)
        : m_t(t), m_file(file), m_line(line)
    {
    }

    // The whole expression must be used up: `1 2` stops after the 1 and is reported at the 2. An
    // empty expression fails earlier, in Unary.
    long long Parse()
    {
        long long v = Ternary();
        if (m_pos != m_t.size())
            Fail("unexpected '" + m_t[m_pos].text + "' in #if");
        return v;
    }

private:
    // Moves past the token only on a match. The kind is checked too, so a string literal whose
    // text is "(" does not count as a parenthesis.
    bool Accept(const char* p)
    {
        if (m_pos < m_t.size() && m_t[m_pos].kind == TokenKind::Punct && m_t[m_pos].text == p) {
            ++m_pos;
            return true;
        }
        return false;
    }
    [[noreturn]] void Fail(const std::string& m) const { throw CompileError(m_file, m_line, m); }

    // Parsing and evaluating are one step, so both branches are read before one is chosen. The
    // recursion for the last branch makes a ? b : c ? d : e group as a ? b : (c ? d : e).
    long long Ternary()
    {
        long long c = Binary(0);
        if (!Accept("?"))
            return c;
        long long a = Ternary();
        if (!Accept(":"))
            Fail("expected ':' in #if");
        long long b = Ternary();
        return c ? a : b;
    }

    // Level 0 binds loosest, and past the last level Unary reads an operand. For 1 + 2 * 3, the
    // level of + reads 1, then asks the next level for its right side, which returns 6, giving 7.
    // The loop makes operators of one level group from the left: 10 - 4 - 3 is 6 - 3 = 3.
    long long Binary(int level)
    {
        static const std::vector<std::vector<std::string>> kLevels = {
            {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"<<", ">>"},
            {"+", "-"}, {"*", "/", "%"}};
        if (level == static_cast<int>(kLevels.size()))
            return Unary();
        long long v = Binary(level + 1);
        for (;;) {
            std::string op;
            // Whole token texts are compared, so < cannot match the start of <=; Tokenize has
            // already paired such characters.
            for (const std::string& candidate : kLevels[level]) {
                if (Accept(candidate.c_str())) {
                    op = candidate;
                    break;
                }
            }
            if (op.empty())
                return v;
            // The right side is read before the operator is applied, for || and && too, because
            // its tokens have to be consumed either way.
            long long r = Binary(level + 1);
            // Checked ahead of the operation, since dividing an integer by zero is undefined
            // behaviour.
            if ((op == "/" || op == "%") && r == 0)
                Fail("division by zero in #if");
            if (op == "||") v = v || r;
            else if (op == "&&") v = v && r;
            else if (op == "|") v |= r;
            else if (op == "^") v ^= r;
            else if (op == "&") v &= r;
            else if (op == "==") v = v == r;
            else if (op == "!=") v = v != r;
            else if (op == "<") v = v < r;
            else if (op == ">") v = v > r;
            else if (op == "<=") v = v <= r;
            else if (op == ">=") v = v >= r;
            else if (op == "<<") v = v << (r & 63);
            else if (op == ">>") v = v >> (r & 63);
            else if (op == "+") v += r;
            else if (op == "-") v -= r;
            else if (op == "*") v *= r;
            else if (op == "/") v /= r;
            else v %= r;
        }
    }

    // Prefix operators call Unary again, so they can be stacked, as in !!X. A parenthesis starts
    // over at Ternary, the loosest level. Fail does not return, which is why the function may end
    // without a value.
    long long Unary()
    {
        if (Accept("!"))
            return !Unary();
        if (Accept("~"))
            return ~Unary();
        if (Accept("-"))
            return -Unary();
        if (Accept("+"))
            return Unary();
        if (Accept("(")) {
            long long v = Ternary();
            if (!Accept(")"))
                Fail("expected ')' in #if");
            return v;
        }
        if (m_pos >= m_t.size())
            Fail("incomplete #if expression");
        const Token& t = m_t[m_pos++];
        if (t.kind == TokenKind::Number)
            return t.number;
        if (t.kind == TokenKind::Identifier)
            return 0;   // an identifier that is not a macro counts as 0
        Fail("unexpected '" + t.text + "' in #if");
    }

    // A reference, not a copy: the token vector must outlive the parser.
    const std::vector<Token>& m_t;
    std::string m_file;
    int m_line;
    std::size_t m_pos = 0;
};

}  // namespace

// Each token is stamped with `file` and `lineNo`, from which later error messages take their
// position. Blank input gives an empty vector.
std::vector<Token> Tokenize(const std::string& line, const std::string& file, int lineNo)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.file = file;
        t.line = lineNo;
        // Tested ahead of identifiers; otherwise L"text" would be split into a name L and a narrow
        // string.
        bool wide = (c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"';
        if (c == '"' || wide) {
            std::size_t start = i + (wide ? 2 : 1);
            std::size_t j = start;
            // Looks for the closing quote, stepping over a backslash with the character after it
            // and over doubled quotes. On leaving the loop, `j` stands on the closing quote.
            for (;;) {
                if (j >= line.size())
                    throw CompileError(file, lineNo, "unterminated string");
                if (line[j] == '\\' && j + 1 < line.size()) {
                    j += 2;
                    continue;
                }
                if (line[j] == '"') {
                    if (j + 1 < line.size() && line[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.kind = TokenKind::String;
            t.wide = wide;
            // Both forms are kept: the raw body in `text` serves for file names, whose backslashes
            // must not be read as escapes, and the decoded one in `value` for everything shown or
            // stored as text.
            t.text = line.substr(start, j - start);
            t.value = DecodeString(t.text, wide);
            i = j + 1;
        } else if (IsIdentStart(c)) {
            std::size_t j = i;
            while (j < line.size() && IsIdentChar(line[j]))
                ++j;
            t.kind = TokenKind::Identifier;
            t.text = line.substr(i, j - i);
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Takes letters and underscores as well, so 12ab is one token that is refused as a bad
            // number rather than 12 followed by a name.
            std::size_t j = i;
            while (j < line.size() && IsIdentChar(line[j]))
                ++j;
            t.kind = TokenKind::Number;
            t.text = line.substr(i, j - i);
            std::string digits = t.text;
            // Suffixes are removed from the end in any mix: 0x10UL leaves 0x10 with isLong set.
            // The flag later decides whether raw data gets two or four bytes for the number.
            while (!digits.empty() && std::strchr("LlUu", digits.back())) {
                if (digits.back() == 'L' || digits.back() == 'l')
                    t.isLong = true;
                digits.pop_back();
            }
            int base = 10;
            std::size_t k = 0;
            // Requires a digit after the prefix. A bare 0x stays in base 10 and is refused at the
            // x.
            if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
                base = 16;
                k = 2;
            }
            // Held in 64 bits and checked after each digit, so the largest value that can arise
            // before the check, 0xFFFFFFFF * 16 + 15, cannot overflow.
            std::uint64_t v = 0;
            for (; k < digits.size(); ++k) {
                int d = HexDigit(digits[k]);
                if (d < 0 || d >= base)
                    throw CompileError(file, lineNo, "bad number '" + t.text + "'");
                v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
                if (v > 0xFFFFFFFFull)
                    throw CompileError(file, lineNo, "number '" + t.text + "' does not fit in 32 bits");
            }
            t.number = static_cast<std::uint32_t>(v);
            i = j;
        } else {
            static const char* kPairs[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>", "##"};
            t.kind = TokenKind::Punct;
            t.text = std::string(1, c);
            // Starts from the single character and widens it if a pair matches. At the last
            // character of the line, compare sees a shorter piece and simply finds no match.
            for (const char* p : kPairs) {
                if (line.compare(i, 2, p) == 0) {
                    t.text = p;
                    break;
                }
            }
            i += t.text.size();
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// The folders are searched in the order given here. RC_INVOKED is predefined so that headers can
// hide from a resource script what only a C compiler understands.
Preprocessor::Preprocessor(std::vector<fs::path> includeDirs) : m_includeDirs(std::move(includeDirs))
{
    Define("RC_INVOKED");
}

// NAME gives the body 1, NAME=5 the body 5, and NAME= an empty body. A repeated name replaces the
// earlier definition. The "<command line>" position shows up only if the value itself cannot be
// tokenized, because Expand gives body tokens the position of their use.
void Preprocessor::Define(const std::string& definition)
{
    std::size_t eq = definition.find('=');
    std::string name = definition.substr(0, eq);
    Macro m;
    if (eq != std::string::npos)
        m.body = Tokenize(definition.substr(eq + 1), "<command line>", 0);
    else
        m.body = Tokenize("1", "<command line>", 0);
    m_macros[name] = std::move(m);
}

// An angled name skips the folder of the including file. Within each base the exact spelling is
// tried first, so it wins over a file whose name differs in letter case.
fs::path Preprocessor::Resolve(const std::string& name, const std::string& fromFile, bool angled) const
{
    std::string rel = name;
    for (char& c : rel) {
        if (c == '\\')
            c = '/';
    }
    // Collapses "//" left by escaped backslashes.
    for (std::size_t p; (p = rel.find("//")) != std::string::npos;)
        rel.erase(p, 1);
    std::vector<fs::path> bases;
    // An empty base leaves `rel` unchanged when the two are joined below.
    if (fs::path(rel).is_absolute())
        bases.push_back({});
    else {
        if (!angled && !fromFile.empty())
            bases.push_back(fs::path(fromFile).parent_path());
        bases.insert(bases.end(), m_includeDirs.begin(), m_includeDirs.end());
    }
    for (const fs::path& base : bases) {
        fs::path candidate = base / rel;
        // The error_code overloads make an unreadable or absent path count as no match instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
        // Scripts written on Windows may spell a name in another letter case.
        fs::path found = base.empty() ? fs::path("/") : base;
        // Walks the name one component at a time, replacing each with the directory entry that
        // equals it without regard to case: res/App.ico can be found as RES/app.ICO. One component
        // without a match rules out this base.
        bool ok = true;
        for (const fs::path& part : fs::path(rel).relative_path()) {
            fs::path next;
            if (fs::is_directory(found, ec)) {
                for (const fs::directory_entry& e : fs::directory_iterator(found, ec)) {
                    if (EqualsNoCase(e.path().filename().string(), part.string())) {
                        next = e.path();
                        break;
                    }
                }
            }
            if (next.empty()) {
                ok = false;
                break;
            }
            found = next;
        }
        if (ok && fs::is_regular_file(found, ec))
            return found;
    }
    return {};
}

// Tokens are added after those already in `out`. Macros defined by one run are still there in the
// next, as the table belongs to the object.
void Preprocessor::Run(const fs::path& file, std::vector<Token>& out) { ProcessFile(file, out, 0); }

void Preprocessor::ProcessFile(const fs::path& file, std::vector<Token>& out, int depth)
{
    // Read as raw bytes, so line ends arrive unchanged and DecodeSource gets the file as stored.
    // The loop below removes the '\r' itself.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CompileError(file.string(), 0, "cannot open file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Recorded once the file has opened. The absolute, normalised path makes one file reached
    // through different relative names a single entry in the set.
    m_dependencies.insert(fs::absolute(file).lexically_normal().string());
    std::string text = DecodeSource(buffer.str());
    bool headerOnly = HeaderOnly(file);
    std::string fileName = file.string();

    // Local to this file: an #if must be closed where it was opened, and an included file cannot
    // end a conditional of the file that includes it.
    std::vector<Conditional> conds;
    bool inComment = false;
    std::istringstream lines(text);
    std::string physical;
    int lineNo = 0;
    while (std::getline(lines, physical)) {
        ++lineNo;
        // Tokens and errors of a joined line carry the number of its first physical line.
        int startLine = lineNo;
        // Must come before the test for a trailing backslash, which in a CRLF file would otherwise
        // see '\r' as the last character.
        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        std::string logical = physical;
        // Joins continued lines before comments are stripped. `#define A 1 \` followed by `+ 2`
        // becomes one definition with the body 1 + 2. If the file ends after the backslash, the
        // text gathered so far is used.
        while (!logical.empty() && logical.back() == '\\') {
            logical.pop_back();
            if (!std::getline(lines, physical))
                break;
            ++lineNo;
            if (!physical.empty() && physical.back() == '\r')
                physical.pop_back();
            logical += physical;
        }
        bool commentBefore = inComment;
        std::string code = Trim(StripComments(logical, inComment));
        bool active = conds.empty() || conds.back().active;
        // Directives go through even in a skipped region, because nested #if and #endif have to be
        // counted there, and in header files, because their macros are what is wanted from them.
        if (!commentBefore && !code.empty() && code[0] == '#') {
            Directive(Trim(code.substr(1)), fileName, startLine, conds, out, depth);
            continue;
        }
        // Skipped lines are dropped before Tokenize sees them, so C code in a header cannot raise
        // errors about strings or numbers.
        if (!active || headerOnly || code.empty())
            continue;
        // Starts empty for each line. Expand sees the tokens of this logical line only, so a macro
        // call must be complete within it.
        std::set<std::string> hidden;
        std::vector<Token> expanded = Expand(Tokenize(code, fileName, startLine), hidden);
        out.insert(out.end(), expanded.begin(), expanded.end());
    }
    if (!conds.empty())
        throw CompileError(fileName, lineNo, "#if without #endif");
}

void Preprocessor::Directive(const std::string& line, const std::string& file, int lineNo,
                             std::vector<Conditional>& conds, std::vector<Token>& out, int depth)
{
    // The name ends at the first character that cannot belong to an identifier, so #if(X) is read
    // as `if` with the rest (X).
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && IsIdentChar(line[nameEnd]))
        ++nameEnd;
    std::string name = line.substr(0, nameEnd);
    std::string rest = Trim(line.substr(nameEnd));
    bool active = conds.empty() || conds.back().active;

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        // In a skipped region the condition is not evaluated and stays false, but an entry is
        // still pushed to pair with the later #endif. Its parentActive is false, which keeps its
        // #elif and #else branches off too.
        bool value = false;
        if (active) {
            if (name == "if") {
                value = EvaluateCondition(Tokenize(rest, file, lineNo), file, lineNo) != 0;
            } else {
                std::vector<Token> t = Tokenize(rest, file, lineNo);
                if (t.empty() || t[0].kind != TokenKind::Identifier)
                    throw CompileError(file, lineNo, "#" + name + " needs a name");
                // For ifdef this asks whether the name is defined; for ifndef the comparison is
                // with false, which turns the answer round.
                value = IsDefined(t[0].text) == (name == "ifdef");
            }
        }
        conds.push_back({active && value, value, active});
        return;
    }
    if (name == "elif") {
        if (conds.empty())
            throw CompileError(file, lineNo, "#elif without #if");
        Conditional& c = conds.back();
        // Once a branch was taken, && stops before EvaluateCondition, so the conditions of later
        // branches are not even parsed for errors.
        bool value = c.parentActive && !c.taken &&
                     EvaluateCondition(Tokenize(rest, file, lineNo), file, lineNo) != 0;
        c.active = value;
        c.taken = c.taken || value;
        return;
    }
    if (name == "else") {
        if (conds.empty())
            throw CompileError(file, lineNo, "#else without #if");
        Conditional& c = conds.back();
        c.active = c.parentActive && !c.taken;
        // Marks the group as used up, which keeps an #elif after the #else inactive.
        c.taken = true;
        return;
    }
    if (name == "endif") {
        if (conds.empty())
            throw CompileError(file, lineNo, "#endif without #if");
        conds.pop_back();
        return;
    }
    // From here on, directives have lasting effects and are obeyed in live regions only. The
    // conditionals above must be tracked in skipped ones as well.
    if (!active)
        return;

    if (name == "include") {
        if (rest.size() < 2)
            throw CompileError(file, lineNo, "#include needs a file name");
        // The first character settles which closing character to look for. The name has to be
        // written out, as macros are not expanded here, and text after the closing character is
        // ignored.
        bool angled = rest[0] == '<';
        char close = angled ? '>' : '"';
        std::size_t end = rest.find(close, 1);
        if ((rest[0] != '"' && !angled) || end == std::string::npos)
            throw CompileError(file, lineNo, "bad #include");
        std::string target = rest.substr(1, end - 1);
        fs::path resolved = Resolve(target, file, angled);
        if (resolved.empty())
            throw CompileError(file, lineNo, "cannot find include file '" + target + "'");
        if (depth >= kMaxIncludeDepth)
            throw CompileError(file, lineNo, "#include nested too deeply");
        // The included file shares the macro table and `out`: its tokens land at this point, and
        // its definitions hold for the lines that follow.
        ProcessFile(resolved, out, depth + 1);
        return;
    }
    if (name == "define") {
        std::size_t n = 0;
        while (n < rest.size() && IsIdentChar(rest[n]))
            ++n;
        if (n == 0)
            throw CompileError(file, lineNo, "#define needs a name");
        std::string macroName = rest.substr(0, n);
        Macro m;
        std::string body = rest.substr(n);
        // The parenthesis must touch the name. `#define A(x) x` takes a parameter, while `#define
        // A (1)` has a body starting with a blank and so is an ordinary macro with the body (1).
        if (!body.empty() && body[0] == '(') {
            std::size_t close = body.find(')');
            if (close == std::string::npos)
                throw CompileError(file, lineNo, "bad macro parameters");
            m.functionLike = true;
            for (const Token& p : Tokenize(body.substr(1, close - 1), file, lineNo)) {
                if (p.kind == TokenKind::Identifier)
                    m.params.push_back(p.text);
            }
            body = body.substr(close + 1);
        }
        // Stored unexpanded. Names in the body are looked up when the macro is used, so they may
        // be defined later than this line.
        m.body = Tokenize(body, file, lineNo);
        m_macros[macroName] = std::move(m);
        return;
    }
    if (name == "undef") {
        m_macros.erase(Trim(rest));
        return;
    }
    if (name == "error")
        throw CompileError(file, lineNo, "#error " + rest);
    // #pragma (code_page and the rest), #line and unknown directives change nothing here.
}

// `hidden` holds the macros now being expanded, and a name in it is copied as it stands. With
// `#define A A + 1`, A becomes A + 1 and stops there. On a normal return the set is as the caller
// passed it.
std::vector<Token> Preprocessor::Expand(const std::vector<Token>& in, std::set<std::string>& hidden) const
{
    if (hidden.size() > kMaxExpansionDepth)
        throw CompileError(in.empty() ? "" : in[0].file, in.empty() ? 0 : in[0].line, "macro expansion too deep");
    std::vector<Token> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Token& t = in[i];
        // Only identifiers are looked up, so a macro's name inside a string literal stays text.
        auto it = t.kind == TokenKind::Identifier ? m_macros.find(t.text) : m_macros.end();
        if (it == m_macros.end() || hidden.count(t.text)) {
            out.push_back(t);
            continue;
        }
        const Macro& m = it->second;
        std::vector<Token> body;
        if (!m.functionLike) {
            body = m.body;
        } else {
            // A function-like macro named without a call is left as a plain identifier.
            if (i + 1 >= in.size() || in[i + 1].text != "(") {
                out.push_back(t);
                continue;
            }
            // Starts with one empty argument, to which tokens are added until a comma at the outer
            // level opens the next.
            std::vector<std::vector<Token>> args(1);
            // Counts inner parentheses, so F(a, (b, c)) has two arguments: the comma is met at
            // nesting 1 and kept, and the inner ) brings the count back to 0. The next ) then ends
            // the call.
            int nesting = 0;
            std::size_t j = i + 2;
            for (; j < in.size(); ++j) {
                const std::string& p = in[j].kind == TokenKind::Punct ? in[j].text : std::string();
                if (p == "(")
                    ++nesting;
                if (p == ")" && nesting-- == 0)
                    break;
                if (p == "," && nesting == 0) {
                    args.emplace_back();
                    continue;
                }
                args.back().push_back(in[j]);
            }
            if (j >= in.size())
                throw CompileError(t.file, t.line, "unterminated call of macro " + t.text);
            // Leaves `i` on the closing parenthesis; the loop's own step moves past it.
            i = j;
            for (const Token& b : m.body) {
                std::size_t p = 0;
                while (p < m.params.size() && !(b.kind == TokenKind::Identifier && b.text == m.params[p]))
                    ++p;
                if (p < m.params.size() && p < args.size()) {
                    // Arguments are expanded before the macro's own name is hidden, so F(F(1))
                    // expands the inner call too.
                    std::set<std::string> argHidden = hidden;
                    std::vector<Token> arg = Expand(args[p], argHidden);
                    body.insert(body.end(), arg.begin(), arg.end());
                } else {
                    body.push_back(b);
                }
            }
        }
        // Body tokens take the position where the macro is used, so that an error in the result
        // points at the script line and not at the #define.
        for (Token& b : body) {
            b.file = t.file;
            b.line = t.line;
        }
        // The name is hidden only while its own result is scanned again. Removing it afterwards
        // lets a second use in the same line expand as well.
        hidden.insert(t.text);
        std::vector<Token> expanded = Expand(body, hidden);
        hidden.erase(t.text);
        out.insert(out.end(), expanded.begin(), expanded.end());
    }
    return out;
}

// `defined` is settled before any expansion. The other way round, defined(VER) with VER as 5 would
// turn into defined(5) and lose the name.
long long Preprocessor::EvaluateCondition(const std::vector<Token>& tokens, const std::string& file, int line) const
{
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Identifier && tokens[i].text == "defined") {
            std::size_t j = i + 1;
            bool paren = j < tokens.size() && tokens[j].text == "(";
            if (paren)
                ++j;
            if (j >= tokens.size() || tokens[j].kind != TokenKind::Identifier)
                throw CompileError(file, line, "defined needs a name");
            // A copy keeps the file and line. The text is changed together with the number because
            // error messages quote the text.
            Token value = tokens[j];
            value.kind = TokenKind::Number;
            value.number = IsDefined(tokens[j].text) ? 1 : 0;
            value.text = value.number ? "1" : "0";
            if (paren) {
                ++j;
                if (j >= tokens.size() || tokens[j].text != ")")
                    throw CompileError(file, line, "expected ')' after defined");
            }
            resolved.push_back(value);
            i = j;
            continue;
        }
        resolved.push_back(tokens[i]);
    }
    std::set<std::string> hidden;
    // The expanded vector is a temporary that the parser refers to. It lives until the end of this
    // full expression, so Parse has to be called within it.
    return ConditionParser(Expand(resolved, hidden), file, line).Parse();
}

}  // namespace rc
