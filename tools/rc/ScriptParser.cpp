/*
 * Reads the preprocessed tokens of a script and adds its resources, as bytes with a type, name and
 * language, to a ResourceSet. Parse calls Statement until the tokens run out; Statement reads name
 * and type and hands over to the function for that kind, which fills an afxres structure for
 * afxres::Encode or takes the bytes as given. They share one cursor, m_pos: the Accept functions
 * move it on a match, the Expect functions throw without one, and a function leaves it just behind
 * what it read. m_language carries the script's current language between statements. The first
 * error ends parsing with a CompileError.
 */
#include "ScriptParser.h"

#include "Diagnostics.h"
#include "Text.h"
#include "win32/Styles.h"

#include <fstream>
#include <iterator>

namespace rc {

namespace {

using afxres::ResId;

// The starting style of dialog controls. Since it is in place before the script's own style is
// applied, `NOT WS_VISIBLE` in a script can take visibility away.
constexpr std::uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;

// One control keyword with the window class and default style it stands for. hasText says whether
// a text and its comma come before the id: LTEXT "Name", 5, ... but EDITTEXT 5, ...
struct ControlKind {
    const char* keyword;
    const char* windowClass;
    std::uint32_t style;
    bool hasText;
};

// Keywords are matched as whole words, so the order of the rows has no effect. Control also
// compares the ICON and COMBOBOX keywords by name for their special rules; renaming a row here
// needs a change there.
const ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
    {"ICON", "STATIC", SS_ICON, true},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"PUSHBOX", "BUTTON", BS_PUSHBOX | WS_TABSTOP, true},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, true},
    {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    {"STATE3", "BUTTON", BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", "BUTTON", BS_AUTO3STATE | WS_TABSTOP, true},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"COMBOBOX", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, false},
    {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, false},
    {"SCROLLBAR", "SCROLLBAR", SBS_HORZ, false},
};

// The predefined window classes, which are written in upper case in the compiled tables.
const char* const kPredefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Read and dropped by SkipMemoryOptions; nothing of them reaches the resource.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE",
                                      "PURE", "IMPURE", "SHARED", "NONSHARED"};

// A word that may follow an item of a plain MENU, and its flag. MENUEX items give their type and
// state as numbers instead and do not use this table.
struct MenuOption {
    const char* keyword;
    std::uint32_t flag;
};

const MenuOption kMenuOptions[] = {
    {"CHECKED", MF_CHECKED},           {"GRAYED", MF_GRAYED},       {"HELP", MF_HELP},
    {"INACTIVE", MF_DISABLED},         {"MENUBARBREAK", MF_MENUBARBREAK},
    {"MENUBREAK", MF_MENUBREAK},
};

// Pairs a type keyword with its numeric resource type. A keyword missing from the table becomes a
// type with a text name in Statement.
struct KeywordType {
    const char* keyword;
    std::uint16_t type;
};

// Types whose bytes are a file the statement names.
const KeywordType kFileTypes[] = {
    {"BITMAP", afxres::kBitmap},       {"ICON", afxres::kGroupIcon}, {"CURSOR", afxres::kGroupCursor},
    {"FONT", afxres::kFont},           {"HTML", afxres::kHtml},      {"RCDATA", afxres::kRcData},
};

// Gives a predefined class one spelling, so "button" becomes BUTTON. Other class names keep the
// letter case of the script.
std::string NormalizeClass(const std::string& name)
{
    for (const char* predefined : kPredefinedClasses) {
        if (EqualsNoCase(name, predefined))
            return predefined;
    }
    return name;
}

// Version strings are often written with a closing \0, which the tokenizer decodes to a real zero
// byte. Those at the end go; zeros inside the text stay.
std::string StripTrailingZeros(std::string s)
{
    while (!s.empty() && s.back() == '\0')
        s.pop_back();
    return s;
}

// Writes the low byte first. Without `dword`, the upper 16 bits are dropped: 0x12345 is written as
// 45 23.
void AppendWord(std::vector<std::uint8_t>& out, std::uint32_t v, bool dword)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (dword) {
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 24));
    }
}

// UTF-8 to UTF-16LE bytes, for wide strings in raw data.
void AppendUtf16(std::vector<std::uint8_t>& out, const std::string& s)
{
    // `i` is moved inside the loop by the length of the sequence just read.
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = c;
        std::size_t n = 1;
        // Lead bytes are tested from the longest form down, since a byte of 0xF0 or more would
        // pass the later tests too. The length checks keep the reads inside the string. E2 82 AC
        // gives 0x2000 | 0x80 | 0x2C = 0x20AC, written as AC 20.
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            n = 2;
        }
        i += n;
        // Code points beyond 16 bits become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
        // upper ten bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendWord(out, 0xD800 + (cp >> 10), false);
            AppendWord(out, 0xDC00 + (cp & 0x3FF), false);
        } else {
            AppendWord(out, cp, false);
        }
    }
}

}  // namespace

// ReadFile calls `resolve` with a file name and the script file that names it, and takes an empty
// path to mean that nothing was found.
ScriptParser::ScriptParser(const std::vector<Token>& tokens, Resolver resolve)
    : m_tokens(tokens), m_resolve(std::move(resolve))
{
}

// ---- token access ----

const Token& ScriptParser::Peek(std::size_t ahead) const
{
    // Stands in for the token after the last one, so callers can look ahead without a bounds check
    // and messages can quote its text. Its kind is the default, Punct, so tests for an identifier,
    // number or string fail on it. Being static, it can be returned by reference.
    static const Token kEnd = [] {
        Token t;
        t.text = "<end of file>";
        return t;
    }();
    return m_pos + ahead < m_tokens.size() ? m_tokens[m_pos + ahead] : kEnd;
}

// Throwing at the end is what stops loops that read until END when the script never closes its
// block.
const Token& ScriptParser::Next()
{
    if (AtEnd())
        Fail("unexpected end of file");
    return m_tokens[m_pos++];
}

// Ignores letter case and accepts identifiers only, so a quoted "MENU" is not a keyword. The
// cursor stays where it is.
bool ScriptParser::IsKeyword(const char* word, std::size_t ahead) const
{
    const Token& t = Peek(ahead);
    return m_pos + ahead < m_tokens.size() && t.kind == TokenKind::Identifier && EqualsNoCase(t.text, word);
}

bool ScriptParser::AcceptKeyword(const char* word)
{
    if (!IsKeyword(word))
        return false;
    ++m_pos;
    return true;
}

// Compares the whole token, so "|" does not match "||".
bool ScriptParser::AcceptPunct(const char* p)
{
    if (AtEnd() || Peek().kind != TokenKind::Punct || Peek().text != p)
        return false;
    ++m_pos;
    return true;
}

void ScriptParser::ExpectPunct(const char* p)
{
    if (!AcceptPunct(p))
        Fail(std::string("expected '") + p + "' but found '" + Peek().text + "'");
}

// BEGIN and { mean the same, as do END and }. The two spellings are not paired, so a block opened
// with BEGIN may be closed with }.
bool ScriptParser::AcceptBegin() { return AcceptKeyword("BEGIN") || AcceptPunct("{"); }

void ScriptParser::ExpectBegin()
{
    if (!AcceptBegin())
        Fail("expected BEGIN but found '" + Peek().text + "'");
}

bool ScriptParser::AcceptEnd() { return AcceptKeyword("END") || AcceptPunct("}"); }

// Behind the last token there is no position to report, so the error is placed at the last real
// token.
void ScriptParser::Fail(const std::string& message) const
{
    if (AtEnd()) {
        const Token& last = m_tokens.empty() ? Peek() : m_tokens.back();
        throw CompileError(last.file, last.line, message);
    }
    FailAt(Peek(), message);
}

// For problems noticed after the cursor has moved on: the caller keeps the token it started from
// and reports the error there.
void ScriptParser::FailAt(const Token& t, const std::string& message) const
{
    throw CompileError(t.file, t.line, message);
}

// ---- expressions ----

bool ScriptParser::StartsExpression() const
{
    if (AtEnd())
        return false;
    const Token& t = Peek();
    if (t.kind == TokenKind::Number)
        return true;
    if (t.kind == TokenKind::Punct)
        return t.text == "(" || t.text == "-" || t.text == "~" || t.text == "+" || t.text == "!";
    // Other identifiers do not start an expression. Macros are already expanded here, so a name
    // that is still left has no numeric value.
    return t.kind == TokenKind::Identifier && EqualsNoCase(t.text, "NOT");
}

// Afterwards m_lastLong tells whether a number in the expression had an L suffix. It is cleared
// here and then only set while reading, so it has to be looked at before the next call.
std::uint32_t ScriptParser::Expression()
{
    m_lastLong = false;
    return Or();
}

// The loosest level of a chain that goes on through Xor, And, Additive and Multiplicative to
// Unary, each reading its operands from the next. Values are unsigned 32-bit and wrap around.
std::uint32_t ScriptParser::Or()
{
    std::uint32_t v = Xor();
    while (AcceptPunct("|"))
        v |= Xor();
    return v;
}

std::uint32_t ScriptParser::Xor()
{
    std::uint32_t v = And();
    while (AcceptPunct("^"))
        v ^= And();
    return v;
}

std::uint32_t ScriptParser::And()
{
    std::uint32_t v = Additive();
    while (AcceptPunct("&"))
        v &= Additive();
    return v;
}

std::uint32_t ScriptParser::Additive()
{
    std::uint32_t v = Multiplicative();
    // The loop groups from the left: 10 - 4 - 3 is 3. With recursion on the right side it would be
    // 10 - (4 - 3) = 9.
    for (;;) {
        if (AcceptPunct("+"))
            v += Multiplicative();
        else if (AcceptPunct("-"))
            v -= Multiplicative();
        else
            return v;
    }
}

std::uint32_t ScriptParser::Multiplicative()
{
    std::uint32_t v = Unary();
    for (;;) {
        // Noted before anything is consumed; Next then takes the operator and tells / from %.
        bool divide = Peek().text == "/" || Peek().text == "%";
        if (AcceptPunct("*")) {
            v *= Unary();
        } else if (divide) {
            bool modulo = Next().text == "%";
            std::uint32_t r = Unary();
            // Tested before the division, which is undefined for a zero divisor.
            if (r == 0)
                Fail("division by zero");
            v = modulo ? v % r : v / r;
        } else {
            return v;
        }
    }
}

// Negative numbers are kept as wrapped unsigned values: -1 is 0xFFFFFFFF. Callers that store 16 or
// 32 signed bits get -1 back from the cast.
std::uint32_t ScriptParser::Unary()
{
    if (AcceptPunct("-"))
        return 0u - Unary();
    if (AcceptPunct("+"))
        return Unary();
    if (AcceptPunct("~") || AcceptKeyword("NOT"))
        return ~Unary();
    if (AcceptPunct("!"))
        return Unary() == 0 ? 1u : 0u;
    if (AcceptPunct("(")) {
        // Goes back to Or and not to Expression, which would clear m_lastLong: in 1L + (2) the L
        // has been seen by the time the parenthesis is read.
        std::uint32_t v = Or();
        ExpectPunct(")");
        return v;
    }
    const Token& t = Peek();
    if (t.kind == TokenKind::Number) {
        ++m_pos;
        m_lastLong = m_lastLong || t.isLong;
        return t.number;
    }
    // Expansion has already replaced the known macros, so an identifier here usually means that
    // the header defining it was not included.
    if (t.kind == TokenKind::Identifier)
        Fail("'" + t.text + "' is not defined");
    Fail("expected a number but found '" + t.text + "'");
}

std::uint32_t ScriptParser::StyleExpression(std::uint32_t base)
{
    // Terms joined by '|': each is added to the style, or with NOT taken away from it.
    std::uint32_t value = base;
    // The terms are read without going through Expression, so the flag has to be cleared here.
    m_lastLong = false;
    do {
        bool remove = AcceptKeyword("NOT");
        // Xor is the level just below '|', which leaves the bars to this loop so that NOT applies
        // to one term only. From WS_CHILD | WS_VISIBLE, 0x50000000, `NOT WS_VISIBLE | WS_BORDER`
        // goes to 0x40000000 and then to 0x40800000.
        std::uint32_t term = Xor();
        value = remove ? (value & ~term) : (value | term);
    } while (AcceptPunct("|"));
    return value;
}

// Text names are put in upper case, so scripts may refer to one resource in differing letter case.
// A symbol that was not defined raises no error here: it becomes a text name instead of a number.
ResId ScriptParser::Name()
{
    const Token& t = Peek();
    if (t.kind == TokenKind::Identifier && !EqualsNoCase(t.text, "NOT")) {
        ++m_pos;
        return ResId(Upper(t.text));
    }
    if (t.kind == TokenKind::String) {
        ++m_pos;
        if (t.value.empty())
            FailAt(t, "empty resource name");
        return ResId(Upper(t.value));
    }
    return ResId(Expression());
}

// Adjacent literals are joined, so "ab" "cd" reads as abcd. `what` names the expected item in the
// error message.
std::string ScriptParser::StringLiteral(const char* what)
{
    if (Peek().kind != TokenKind::String || AtEnd())
        Fail(std::string("expected ") + what + " but found '" + Peek().text + "'");
    std::string s = Next().value;
    while (!AtEnd() && Peek().kind == TokenKind::String)
        s += Next().value;
    return s;
}

// Returns the raw text, not the decoded value: in "res\new.bmp" the \n has to stay a backslash and
// an n. Adjacent strings are not joined.
std::string ScriptParser::FileName(const char* what)
{
    if (Peek().kind != TokenKind::String || AtEnd())
        Fail(std::string("expected ") + what + " file name but found '" + Peek().text + "'");
    return Next().text;
}

// `at` serves twice: its file tells the resolver where the name was written, and its position
// marks the error.
std::vector<std::uint8_t> ScriptParser::ReadFile(const std::string& name, const Token& at)
{
    std::filesystem::path path = m_resolve(name, at.file);
    if (path.empty())
        FailAt(at, "cannot find file '" + name + "'");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        FailAt(at, "cannot read file '" + path.string() + "'");
    // Noted after the file has opened, so the list holds the files whose contents went into the
    // resources.
    m_dataFiles.push_back(std::filesystem::absolute(path).lexically_normal().string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- statements ----

void ScriptParser::Parse(afxres::ResourceSet& set)
{
    // Terminates because a statement either consumes at least one token or throws.
    while (!AtEnd())
        Statement(set);
}

// Type, name and language together identify a resource, so one name may occur once per language.
// The check covers everything in `set`, including what was there before this script.
void ScriptParser::Add(afxres::ResourceSet& set, ResId type, ResId name, std::uint16_t language,
                       std::vector<std::uint8_t> data, const Token& at)
{
    for (const afxres::Resource& r : set.resources) {
        if (r.type == type && r.name == name && r.language == language) {
            std::string shown = name.IsNumber() ? std::to_string(name.number) : name.text;
            FailAt(at, "resource " + shown + " is defined twice");
        }
    }
    set.resources.push_back({std::move(type), std::move(name), language, std::move(data)});
}

void ScriptParser::SkipMemoryOptions()
{
    // Repeats the pass over the table until one finds nothing, which accepts the options in any
    // order and number.
    for (bool again = true; again;) {
        again = false;
        for (const char* option : kMemoryOptions) {
            if (AcceptKeyword(option))
                again = true;
        }
    }
}

// Reads the lines between a resource's type and its body. LANGUAGE changes the caller's variable
// and so this resource alone; the numbers of CHARACTERISTICS and VERSION are parsed and dropped.
void ScriptParser::OptionalStatements(std::uint16_t& language)
{
    for (;;) {
        if (AcceptKeyword("LANGUAGE")) {
            std::uint32_t primary = Expression();
            ExpectPunct(",");
            std::uint32_t sub = Expression();
            language = static_cast<std::uint16_t>((sub << 10) | primary);
        } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
            Expression();
        } else {
            return;
        }
    }
}

void ScriptParser::Statement(afxres::ResourceSet& set)
{
    // The statement words are tested before Name, which would otherwise take them for the name of
    // a resource. This LANGUAGE applies to the statements after it until the next one.
    if (AcceptKeyword("LANGUAGE")) {
        std::uint32_t primary = Expression();
        ExpectPunct(",");
        std::uint32_t sub = Expression();
        // A language number has the sublanguage above the low ten bits: primary 9 with sub 1 gives
        // (1 << 10) | 9 = 0x409.
        m_language = static_cast<std::uint16_t>((sub << 10) | primary);
        return;
    }
    if (IsKeyword("STRINGTABLE")) {
        StringTable(set);
        return;
    }
    if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
        Expression();
        return;
    }

    // Kept so that Add can report a duplicate at the statement's name after the body has been
    // read.
    const Token& at = Peek();
    ResId name = Name();
    if (AtEnd())
        Fail("expected a resource type after the name");
    // A reference to the token itself, so it still tells MENU from MENUEX once `take` has moved
    // on.
    const Token& typeToken = Peek();
    // A copy of the current default, which an optional LANGUAGE line may change without touching
    // later statements.
    std::uint16_t language = m_language;

    auto take = [&](const char* keyword) { return AcceptKeyword(keyword); };
    if (take("MENU") || take("MENUEX")) {
        bool extended = EqualsNoCase(typeToken.text, "MENUEX");
        SkipMemoryOptions();
        OptionalStatements(language);
        Add(set, ResId(afxres::kMenu), name, language, Menu(extended), at);
        return;
    }
    if (take("DIALOG") || take("DIALOGEX")) {
        bool extended = EqualsNoCase(typeToken.text, "DIALOGEX");
        SkipMemoryOptions();
        // Built in a statement of its own because Dialog may change `language`. Inside the call to
        // Add, the order in which arguments are evaluated is unspecified, and the old value could
        // be passed.
        std::vector<std::uint8_t> data = Dialog(extended, language);
        Add(set, ResId(afxres::kDialog), name, language, std::move(data), at);
        return;
    }
    if (take("ACCELERATORS")) {
        SkipMemoryOptions();
        OptionalStatements(language);
        Add(set, ResId(afxres::kAccelerator), name, language, Accelerators(), at);
        return;
    }
    if (take("TOOLBAR")) {
        SkipMemoryOptions();
        Add(set, ResId(afxres::kToolBar), name, language, ToolBar(), at);
        return;
    }
    if (take("DLGINIT")) {
        SkipMemoryOptions();
        Add(set, ResId(afxres::kDlgInit), name, language, DialogInit(), at);
        return;
    }
    if (take("VERSIONINFO")) {
        Add(set, ResId(afxres::kVersion), name, language, Version(), at);
        return;
    }
    if (take("TEXTINCLUDE") || take("DESIGNINFO") || take("DLGINCLUDE")) {
        // Editor bookkeeping: nothing the program loads.
        SkipMemoryOptions();
        // These come either with a single string or with a block; both are read over so that the
        // next statement starts in the right place.
        if (Peek().kind == TokenKind::String)
            Next();
        else
            SkipBlock();
        return;
    }
    if (take("MESSAGETABLE"))
        FailAt(typeToken, "message tables are compiled from message files (.mc), not named in scripts");

    ResId type;
    bool knownFileType = false;
    // Keywords with a numeric type are tried before the general case, or BITMAP would end up as a
    // type named by its text.
    for (const KeywordType& k : kFileTypes) {
        if (take(k.keyword)) {
            type = ResId(k.type);
            knownFileType = true;
            break;
        }
    }
    // A type of the script's own may be a word, a string or a number. Text is put in upper case as
    // for names, so `1 mydata` and `1 MYDATA` mean the same type.
    if (!knownFileType) {
        if (typeToken.kind == TokenKind::Identifier) {
            type = ResId(Upper(Next().text));
        } else if (typeToken.kind == TokenKind::String) {
            type = ResId(Upper(Next().value));
        } else if (StartsExpression()) {
            type = ResId(Expression());
        } else {
            FailAt(typeToken, "expected a resource type but found '" + typeToken.text + "'");
        }
    }
    SkipMemoryOptions();
    OptionalStatements(language);
    std::vector<std::uint8_t> data;
    // A string here names the file that holds the data; anything else must be a block with the
    // data written out.
    if (Peek().kind == TokenKind::String && !AtEnd()) {
        const Token& fileToken = Peek();
        data = ReadFile(FileName("a data"), fileToken);
    } else {
        data = RawData();
    }
    Add(set, std::move(type), name, language, std::move(data), at);
}

void ScriptParser::SkipBlock()
{
    ExpectBegin();
    // Counts nested blocks, so an inner END does not end the skipping. An unclosed block runs into
    // the end of the input, where Next throws.
    int depth = 1;
    while (depth > 0) {
        if (AcceptBegin())
            ++depth;
        else if (AcceptEnd())
            --depth;
        else
            Next();
    }
}

void ScriptParser::StringTable(afxres::ResourceSet& set)
{
    Next();   // STRINGTABLE
    SkipMemoryOptions();
    // Starts from the script's language; a LANGUAGE line of the table changes this copy only.
    std::uint16_t language = m_language;
    OptionalStatements(language);
    ExpectBegin();
    while (!AcceptEnd()) {
        const Token& at = Peek();
        std::uint32_t id = Expression();
        // String ids are 16-bit, so a larger value is refused rather than cut down to another
        // string's number.
        if (id > 0xFFFF)
            FailAt(at, "string id " + std::to_string(id) + " is larger than 65535");
        // The comma between id and text is optional.
        AcceptPunct(",");
        std::string text = StringLiteral("the string's text");
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // Each string goes in as a resource of its own, under its id and as plain text bytes. The
        // duplicate check in Add therefore also catches an id repeated in another table of the
        // same language.
        Add(set, ResId(afxres::kString), ResId(id), language, std::move(bytes), at);
    }
}

std::vector<std::uint8_t> ScriptParser::Menu(bool extended)
{
    afxres::MenuTemplate menu;
    menu.extended = extended;
    MenuItems(menu.items, extended);
    return afxres::Encode(menu);
}

// Reads one block including its BEGIN and END. A pop-up calls this again for its own block, so the
// nesting of `items` follows that of the script.
void ScriptParser::MenuItems(std::vector<afxres::MenuItem>& items, bool extended)
{
    ExpectBegin();
    while (!AcceptEnd()) {
        bool popup = AcceptKeyword("POPUP");
        if (!popup && !AcceptKeyword("MENUITEM"))
            Fail("expected MENUITEM or POPUP but found '" + Peek().text + "'");
        afxres::MenuItem item;
        // A separator has no text, id or options, so it is finished here, before the text is asked
        // for.
        if (!popup && AcceptKeyword("SEPARATOR")) {
            item.flags = MF_SEPARATOR;
            items.push_back(std::move(item));
            continue;
        }
        item.text = StringLiteral("the item's text");
        if (extended) {
            // "text" [, id [, type [, state [, helpId (pop-ups)]]]]; any of them may be empty.
            std::uint32_t* fields[] = {&item.id, &item.flags, nullptr, &item.helpId};
            std::uint32_t state = 0;
            // State has no field of its own; it is read into a local and then merged with the type
            // into the flags.
            fields[2] = &state;
            for (int f = 0; f < (popup ? 4 : 3) && AcceptPunct(","); ++f) {
                // A field left empty keeps its default. In "Open", 100, , 3 the id is 100, the
                // type stays as it was because a comma follows, and the state is 3.
                if (StartsExpression())
                    *fields[f] = Expression();
            }
            item.flags |= state;
        } else {
            // A pop-up in a plain menu has no id; an item must have one.
            if (!popup) {
                ExpectPunct(",");
                item.id = Expression();
            }
            for (;;) {
                // The comma before an option may be left out. The loop ends when a pass over the
                // table finds no further option.
                AcceptPunct(",");
                bool found = false;
                for (const MenuOption& option : kMenuOptions) {
                    if (AcceptKeyword(option.keyword)) {
                        item.flags |= option.flag;
                        found = true;
                    }
                }
                if (!found)
                    break;
            }
        }
        if (popup) {
            // Added after the fields are read, since an extended item's type is assigned to the
            // flags and would wipe out a bit set earlier.
            item.flags |= MF_POPUP;
            MenuItems(item.items, extended);
        }
        items.push_back(std::move(item));
    }
}

std::vector<std::uint8_t> ScriptParser::Accelerators()
{
    afxres::AcceleratorTable table;
    ExpectBegin();
    while (!AcceptEnd()) {
        const Token& at = Peek();
        afxres::Accelerator a;
        bool fromText = at.kind == TokenKind::String;
        std::string keyText;
        if (fromText) {
            keyText = Next().value;
            // Only two characters starting with ^ mean a control key; a lone "^" is the key of
            // that character. "^C" gives 'C' - 'A' + 1 = 3, and "^c" the same.
            bool control = keyText.size() == 2 && keyText[0] == '^';
            if (keyText.size() != 1 && !control)
                FailAt(at, "an accelerator's key text must be one character or ^ and a letter");
            a.key = control ? static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(keyText[1])) - 'A' + 1)
                            : static_cast<unsigned char>(keyText[0]);
            // Catches characters that are not letters. For "^1" the sum is -15, which wraps to
            // 65521 in 16 bits and so fails the upper limit.
            if (control && (a.key < 1 || a.key > 26))
                FailAt(at, "^ must be followed by a letter");
        } else {
            a.key = static_cast<std::uint16_t>(Expression());
        }
        ExpectPunct(",");
        a.command = Expression();
        // ASCII sets no flag, since it is what the absence of FVIRTKEY means. It is noted only to
        // refuse the two together.
        bool ascii = false;
        while (AcceptPunct(",")) {
            if (AcceptKeyword("VIRTKEY"))
                a.flags |= FVIRTKEY;
            else if (AcceptKeyword("ASCII"))
                ascii = true;
            else if (AcceptKeyword("NOINVERT"))
                a.flags |= FNOINVERT;
            else if (AcceptKeyword("SHIFT"))
                a.flags |= FSHIFT;
            else if (AcceptKeyword("CONTROL"))
                a.flags |= FCONTROL;
            else if (AcceptKeyword("ALT"))
                a.flags |= FALT;
            else
                Fail("unknown accelerator option '" + Peek().text + "'");
        }
        // Checked after the loop because the options may come in any order.
        if (ascii && (a.flags & FVIRTKEY))
            FailAt(at, "an accelerator cannot be both ASCII and VIRTKEY");
        if (a.flags & FVIRTKEY) {
            if (fromText && keyText[0] == '^')
                FailAt(at, "^ keys are ASCII accelerators");
            // A letter written as text stands for its key, whose code is the upper-case letter.
            if (fromText && a.key >= 'a' && a.key <= 'z')
                a.key = static_cast<std::uint16_t>(a.key - 'a' + 'A');
        }
        table.entries.push_back(a);
    }
    return afxres::Encode(table);
}

std::vector<std::uint8_t> ScriptParser::ToolBar()
{
    afxres::ToolBarTemplate bar;
    bar.buttonWidth = static_cast<std::uint16_t>(Expression());
    ExpectPunct(",");
    bar.buttonHeight = static_cast<std::uint16_t>(Expression());
    ExpectBegin();
    while (!AcceptEnd()) {
        if (AcceptKeyword("SEPARATOR")) {
            // Zero in the command list marks a separator, which keeps its place among the buttons.
            bar.commands.push_back(0);
        } else if (AcceptKeyword("BUTTON")) {
            bar.commands.push_back(Expression());
        } else {
            Fail("expected BUTTON or SEPARATOR but found '" + Peek().text + "'");
        }
    }
    return afxres::Encode(bar);
}

// `language` goes both ways: it comes in as the default and is changed when the dialog has a
// LANGUAGE line, so the caller must read it after this returns.
std::vector<std::uint8_t> ScriptParser::Dialog(bool extended, std::uint16_t& language)
{
    afxres::DialogTemplate d;
    d.extended = extended;
    d.x = static_cast<std::int16_t>(Expression());
    ExpectPunct(",");
    d.y = static_cast<std::int16_t>(Expression());
    ExpectPunct(",");
    d.cx = static_cast<std::int16_t>(Expression());
    ExpectPunct(",");
    d.cy = static_cast<std::int16_t>(Expression());
    if (extended && AcceptPunct(","))
        d.helpId = Expression();

    // Holds only without a STYLE line. STYLE starts from 0 and replaces this value instead of
    // adding to it.
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool hasCaption = false;
    for (;;) {
        if (AcceptKeyword("STYLE")) {
            d.style = StyleExpression(0);
        } else if (AcceptKeyword("EXSTYLE")) {
            d.exStyle = StyleExpression(0);
        } else if (AcceptKeyword("CAPTION")) {
            d.caption = StringLiteral("the caption");
            hasCaption = true;
        } else if (AcceptKeyword("FONT")) {
            // Size and face name are required; weight, italic and charset may follow in that
            // order, and one can be given only if those before it are.
            d.pointSize = static_cast<std::uint16_t>(Expression());
            ExpectPunct(",");
            d.faceName = StringLiteral("the font's name");
            if (AcceptPunct(","))
                d.weight = static_cast<std::uint16_t>(Expression());
            if (AcceptPunct(","))
                d.italic = static_cast<std::uint8_t>(Expression());
            if (AcceptPunct(","))
                d.charset = static_cast<std::uint8_t>(Expression());
        } else if (AcceptKeyword("MENU")) {
            // Name accepts a number or a text, and puts text in upper case.
            d.menu = Name();
        } else if (AcceptKeyword("CLASS")) {
            // A class given as a string keeps its letter case, unlike a name read through Name.
            if (Peek().kind == TokenKind::String && !AtEnd())
                d.windowClass = ResId(Next().value);
            else
                d.windowClass = ResId(Expression());
        } else if (IsKeyword("LANGUAGE") || IsKeyword("CHARACTERISTICS") || IsKeyword("VERSION")) {
            OptionalStatements(language);
        } else {
            break;
        }
    }
    // Applied after the loop, because a STYLE line after CAPTION or FONT assigns the style anew
    // and would lose these bits.
    if (hasCaption)
        d.style |= WS_CAPTION;
    // DS_SETFONT announces that the template carries a font, so it has to go with a FONT line
    // whether or not the script's style names it.
    if (d.pointSize != 0 || !d.faceName.empty())
        d.style |= DS_SETFONT;

    ExpectBegin();
    while (!AcceptEnd())
        d.controls.push_back(Control(extended));
    return afxres::Encode(d);
}

// There are two forms: CONTROL, which names class and style itself, and the keywords of
// kControlKinds, which imply them. The lambdas read the parts that the forms share.
afxres::DialogControl ScriptParser::Control(bool extended)
{
    afxres::DialogControl c;
    const Token& at = Peek();
    auto coordinates = [&](bool sizeOptional) {
        c.x = static_cast<std::int16_t>(Expression());
        ExpectPunct(",");
        c.y = static_cast<std::int16_t>(Expression());
        // An icon may leave out its size. If no comma follows the position the statement ends
        // there, and width and height keep their defaults.
        if (sizeOptional && Peek().text != ",")
            return;
        ExpectPunct(",");
        c.cx = static_cast<std::int16_t>(Expression());
        ExpectPunct(",");
        c.cy = static_cast<std::int16_t>(Expression());
    };
    auto text = [&]() {
        if (Peek().kind == TokenKind::String && !AtEnd()) {
            c.text = StringLiteral("the control's text");
        } else {
            // A control may refer to an image instead of showing text: a number goes to imageId, a
            // name to the text.
            ResId image = Name();
            c.text = image.text;
            c.imageId = image.number;
        }
        ExpectPunct(",");
    };
    // The parts at the end have a fixed order, so a help id can follow only an extended style.
    // Creation data is read for extended dialogs alone.
    auto tail = [&]() {
        if (AcceptPunct(","))
            c.exStyle = StyleExpression(0);
        if (AcceptPunct(","))
            c.helpId = Expression();
        if (extended && IsKeyword("BEGIN"))
            c.creationData = RawData();
    };

    // The general form gives text, id, class and style before the position, whereas the keyword
    // forms take the style after the size.
    if (AcceptKeyword("CONTROL")) {
        text();
        // An id of -1 is read as 0xFFFFFFFF, and the cast turns it back into -1.
        c.id = static_cast<std::int32_t>(Expression());
        ExpectPunct(",");
        if (Peek().kind == TokenKind::String && !AtEnd())
            c.windowClass = NormalizeClass(Next().value);
        else if (Peek().kind == TokenKind::Identifier)
            c.windowClass = NormalizeClass(Next().text);
        else
            Fail("expected the control's class but found '" + Peek().text + "'");
        ExpectPunct(",");
        // The script's style is applied on top of the default, so it can add bits or remove them
        // with NOT.
        c.style = StyleExpression(kChildVisible);
        ExpectPunct(",");
        coordinates(false);
        tail();
        return c;
    }
    for (const ControlKind& kind : kControlKinds) {
        if (!AcceptKeyword(kind.keyword))
            continue;
        if (kind.hasText)
            text();
        c.windowClass = kind.windowClass;
        c.id = static_cast<std::int32_t>(Expression());
        ExpectPunct(",");
        coordinates(std::string(kind.keyword) == "ICON");
        c.style = kind.style | kChildVisible;
        if (AcceptPunct(",")) {
            // A combo box's kind (simple, drop-down, drop-down list) given in the style
            // replaces the default simple kind instead of adding to it.
            const bool combo = std::string(kind.keyword) == "COMBOBOX";
            // The kinds are numbers in the low two bits: simple 1, drop-down 2, drop-down list 3.
            // If the default 1 were kept, asking for CBS_DROPDOWN would give 1 | 2 = 3, a
            // drop-down list.
            c.style = StyleExpression(combo ? c.style & ~std::uint32_t(CBS_SIMPLE) : c.style);
            // A style that names no kind, such as one that only adds sorting, gets the simple kind
            // back.
            if (combo && (c.style & 3) == 0)
                c.style |= CBS_SIMPLE;
        }
        tail();
        return c;
    }
    FailAt(at, "unknown control statement '" + at.text + "'");
}

// Reads the block as raw bytes and then splits them into entries: control id, message, a 32-bit
// length and that many bytes. The numbers 12, 1, 4, 0 mean control 12, message 1 and four bytes to
// follow.
std::vector<std::uint8_t> ScriptParser::DialogInit()
{
    const Token& at = Peek();
    std::vector<std::uint8_t> raw = RawData();
    afxres::DialogInitData init;
    std::size_t pos = 0;
    auto word = [&]() -> std::uint32_t {
        // Also catches data without its closing zero, since the next control id is then read past
        // the end.
        if (pos + 2 > raw.size())
            FailAt(at, "dialog-init data ends inside an entry");
        std::uint32_t v = raw[pos] | (raw[pos + 1] << 8);
        pos += 2;
        return v;
    };
    for (;;) {
        std::uint32_t control = word();
        // A control id of zero ends the list; bytes after it are ignored.
        if (control == 0)
            break;
        afxres::DialogInitEntry e;
        e.controlId = static_cast<std::uint16_t>(control);
        e.message = static_cast<std::uint16_t>(word());
        std::uint32_t length = word();
        // The low half of the length comes first. Two statements are used so that the halves are
        // read in that order.
        length |= word() << 16;
        // Compared with what is left instead of adding to `pos`, a sum that a huge length could
        // overflow. word keeps `pos` within the data, so the subtraction cannot wrap.
        if (length > raw.size() - pos)
            FailAt(at, "dialog-init entry is longer than its data");
        e.data.assign(raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
        init.entries.push_back(std::move(e));
    }
    return afxres::Encode(init);
}

std::vector<std::uint8_t> ScriptParser::Version()
{
    afxres::VersionInfo v;
    // Takes one to four numbers and leaves the remaining parts as they were: FILEVERSION 1,2 sets
    // the first two.
    auto four = [&](std::uint16_t* parts) {
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && !AcceptPunct(","))
                break;
            parts[i] = static_cast<std::uint16_t>(Expression());
        }
    };
    // The fixed fields may come in any order or be missing; a repeated one replaces the numbers
    // given before.
    for (;;) {
        if (AcceptKeyword("FILEVERSION"))
            four(v.fileVersion);
        else if (AcceptKeyword("PRODUCTVERSION"))
            four(v.productVersion);
        else if (AcceptKeyword("FILEFLAGSMASK"))
            v.fileFlagsMask = Expression();
        else if (AcceptKeyword("FILEFLAGS"))
            v.fileFlags = Expression();
        else if (AcceptKeyword("FILEOS"))
            v.fileOS = Expression();
        else if (AcceptKeyword("FILETYPE"))
            v.fileType = Expression();
        else if (AcceptKeyword("FILESUBTYPE"))
            v.fileSubtype = Expression();
        else
            break;
    }
    ExpectBegin();
    while (!AcceptEnd()) {
        if (!AcceptKeyword("BLOCK"))
            Fail("expected BLOCK but found '" + Peek().text + "'");
        std::string block = StringLiteral("the block's name");
        ExpectBegin();
        // Three levels deep: this block holds one block per language, and each of those holds the
        // named values.
        if (EqualsNoCase(block, "StringFileInfo")) {
            while (!AcceptEnd()) {
                if (!AcceptKeyword("BLOCK"))
                    Fail("expected BLOCK but found '" + Peek().text + "'");
                afxres::VersionInfo::StringTable table;
                table.block = StringLiteral("the language block's name");
                ExpectBegin();
                while (!AcceptEnd()) {
                    if (!AcceptKeyword("VALUE"))
                        Fail("expected VALUE but found '" + Peek().text + "'");
                    std::string key = StringLiteral("the value's name");
                    std::string value;
                    // Pieces separated by commas are joined into one text with nothing in between,
                    // numbers in decimal: "a", 5 gives a5.
                    while (AcceptPunct(",")) {
                        if (Peek().kind == TokenKind::String && !AtEnd())
                            value += StringLiteral("the value");
                        else
                            value += std::to_string(Expression());
                    }
                    table.values.emplace_back(key, StripTrailingZeros(value));
                }
                v.stringTables.push_back(std::move(table));
            }
        } else if (EqualsNoCase(block, "VarFileInfo")) {
            while (!AcceptEnd()) {
                if (!AcceptKeyword("VALUE"))
                    Fail("expected VALUE but found '" + Peek().text + "'");
                std::string key = StringLiteral("the value's name");
                // The numbers of Translation are collected one after another in a flat list. Those
                // of other keys are still read, to reach the next VALUE, but not kept.
                while (AcceptPunct(",")) {
                    std::uint32_t n = Expression();
                    if (EqualsNoCase(key, "Translation"))
                        v.translations.push_back(static_cast<std::uint16_t>(n));
                }
            }
        } else {
            Fail("unknown version block '" + block + "'");
        }
    }
    return afxres::Encode(v);
}

// Strings add their characters without a closing zero: "abc" is three bytes, L"abc" six. Numbers
// take two bytes, or four with an L suffix.
std::vector<std::uint8_t> ScriptParser::RawData()
{
    std::vector<std::uint8_t> out;
    ExpectBegin();
    while (!AcceptEnd()) {
        // Commas merely separate, so they may be missing, doubled or trailing.
        if (AcceptPunct(","))
            continue;
        const Token& t = Peek();
        if (t.kind == TokenKind::String && !AtEnd()) {
            Next();
            // Each literal is written by its own kind, so wide and narrow strings can be mixed
            // within one block.
            if (t.wide)
                AppendUtf16(out, t.value);
            else
                out.insert(out.end(), t.value.begin(), t.value.end());
            continue;
        }
        std::uint32_t v = Expression();
        // The flag belongs to the expression just read: 1 is written as 01 00, and 1L as 01 00 00
        // 00.
        AppendWord(out, v, m_lastLong);
    }
    return out;
}

}  // namespace rc
