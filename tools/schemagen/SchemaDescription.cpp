/*
 * Reads a line-based description of database tables, columns, joins, rules and level hierarchies,
 * and turns it into checked, numbered schema data. ParseFile hands its text to ParseText, which
 * splits it into token lines and lets Statement and its helpers consume them through a shared
 * index. Parsing checks only the form of names that point elsewhere, since their targets may come
 * later. Resolve therefore has to run after the last text: it fills in inherited values, checks
 * the references, gives out field ids and looks for clashing numbers. Errors are thrown as
 * DescriptionError, mostly with the origin of the line at fault.
 */
#include "SchemaDescription.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace schemagen {

namespace {

// Keywords and names are folded with this before they are compared or stored. The lambda takes
// unsigned char because std::tolower does not accept the negative values a plain char can have.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Does not return, which lets functions such as Number and ParseType end with a call to it instead
// of a return value.
[[noreturn]] void Fail(const Origin& origin, const std::string& message)
{
    throw DescriptionError(origin.Text() + ": " + message);
}

// The test for an empty text comes first because s[0] is read right after it. _id2 passes, 2nd
// does not.
bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Splits one line into tokens: words, "quoted texts" ("" inside stands for one quote) and
// key=value pairs whose value may be quoted. # starts a comment outside quotes.
std::vector<std::string> Tokenize(const std::string& text, const Origin& origin)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A # counts as a comment only where a token would begin; in a#b it is part of the word.
        if (c == '#')
            break;
        std::string token;
        // Blanks end a token only outside quotes, so long="Net Sales" stays one token.
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            if (text[i] == '"') {
                // Keep the quotes so that a quoted text stays apart from a word.
                token += '"';
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    if (text[i] == '"') {
                        // A doubled quote adds one quote and the text goes on: "a ""b""" reads as
                        // a "b".
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            token += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    token += text[i++];
                }
                // Only one line is looked at, so a quoted text cannot run on to the next.
                if (!closed)
                    Fail(origin, "unclosed quote");
                // The closing quote is replaced by this mark, while the opening one is kept.
                // IsQuoted needs both to recognise a quoted text, even one that is empty or has
                // quotes inside.
                token += '\x01';  // marks the end of a quoted part
                continue;
            }
            if (text[i] == '#' && token.empty())
                break;
            token += text[i++];
        }
        // The token holds at least one character, as blanks and a leading # were dealt with above.
        // Callers can therefore look at its first character.
        tokens.push_back(token);
    }
    return tokens;
}

bool IsQuoted(const std::string& token)
{
    return token.size() >= 2 && token.front() == '"' && token.back() == '\x01';
}

// Takes off the opening quote and the end mark: of the 5 characters stored for "Net" the middle 3
// remain. A plain word comes back as it is.
std::string Unquote(const std::string& token)
{
    if (IsQuoted(token))
        return token.substr(1, token.size() - 2);
    return token;
}

// key=value; the value unquoted. False when the token has no '=' before any quote.
bool SplitPair(const std::string& token, std::string& key, std::string& value)
{
    // The first = splits the pair, so a quoted formula may contain more of them. A token that
    // begins with = or with a quote is no pair. The key is folded to lower case and the value
    // keeps its case.
    size_t eq = token.find('=');
    if (eq == std::string::npos || eq == 0 || token[0] == '"')
        return false;
    key = Lower(token.substr(0, eq));
    value = Unquote(token.substr(eq + 1));
    return true;
}

// Base 0 lets the prefix decide: 0x10 is 16 and 010 is octal 8. Text left over after the digits,
// as in 12a, is an error.
long long Number(const std::string& text, const Origin& origin)
{
    try {
        size_t used = 0;
        long long n = std::stoll(text, &used, 0);
        if (used != text.size())
            Fail(origin, "not a number: " + text);
        return n;
    } catch (const std::logic_error&) {
        // std::stoll throws invalid_argument for text without digits and out_of_range for a value
        // that is too large; both are logic_errors and end up in the same message.
        Fail(origin, "not a number: " + text);
    }
}

// Keeps the value within plus or minus 2147483647, so the cast to int cannot change it.
int SmallNumber(const std::string& text, const Origin& origin)
{
    long long n = Number(text, origin);
    if (n < -2147483647LL || n > 2147483647LL)
        Fail(origin, "number out of range: " + text);
    return static_cast<int>(n);
}

// Entity bits are an unsigned 32-bit value kept in 64 bits, so 0x80000000 stays positive. Negative
// values remain free to mean "not given", which is how Resolve reads them.
int64_t Entity(const std::string& text, const Origin& origin)
{
    long long n = Number(text, origin);
    if (n < 0 || n > 0xFFFFFFFFLL)
        Fail(origin, "entity bits out of range: " + text);
    return n;
}

// 3:0x10 gives level 3 and entity 16.
LevelEntity ParseLevelEntity(const std::string& text, const Origin& origin)
{
    size_t colon = text.find(':');
    if (colon == std::string::npos)
        Fail(origin, "expected level:entity, got " + text);
    return {SmallNumber(text.substr(0, colon), origin), Entity(text.substr(colon + 1), origin)};
}

// Empty parts are dropped: a,,b gives two parts and an empty text gives none. Callers that count
// the parts rely on this.
std::vector<std::string> SplitList(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// What a type word sets for a column: the SQL type and the starting values for format, decimals
// and length. The length is 0 except for text with a size.
struct TypeInfo {
    std::string sql;
    int dataType;
    int formatType;
    int decimals;
    int length;
};

// Splits a type at its bracket: num(12,2) becomes the base num and the arguments 12,2. The type
// has to be one token, so a blank inside the brackets would cut it in two.
TypeInfo ParseType(const std::string& type, const Origin& origin)
{
    std::string base = Lower(type);
    std::string args;
    size_t open = base.find('(');
    if (open != std::string::npos) {
        // The closing bracket must be the last character, because the length taken below leaves
        // out exactly the two brackets.
        if (base.back() != ')')
            Fail(origin, "bad type " + type);
        args = base.substr(open + 1, base.size() - open - 2);
        base = base.substr(0, open);
    }
    // Captures by reference, so it sees base and args as they are after the split.
    auto noArgs = [&] {
        if (!args.empty())
            Fail(origin, "type " + base + " takes no size");
    };
    if (base == "int" || base == "long") {
        noArgs();
        return {"integer", DT_LONG, 2, 0, 0};
    }
    if (base == "flag" || base == "short") {
        noArgs();
        return {"integer", DT_SHORT, 2, 0, 0};
    }
    if (base == "bigint") {
        noArgs();
        return {"bigint", DT_DECIMAL, 2, 0, 0};
    }
    // The words belong to the description and not to SQL: real is stored as double precision,
    // while float is stored as SQL's real.
    if (base == "real" || base == "double") {
        noArgs();
        return {"double precision", DT_DOUBLE, 5, 4, 0};
    }
    if (base == "float") {
        noArgs();
        return {"real", DT_FLOAT, 5, 2, 0};
    }
    if (base == "num") {
        auto parts = SplitList(args, ',');
        if (parts.size() != 2)
            Fail(origin, "num needs (precision,scale)");
        // The scale serves twice, in the SQL type and as the number of decimals: num(12,2) gives
        // numeric(12,2) and 2.
        int scale = SmallNumber(parts[1], origin);
        return {"numeric(" + parts[0] + "," + parts[1] + ")", DT_DECIMAL, 5, scale, 0};
    }
    // Without a size the column is SQL text with length 0; text(40) becomes varchar(40) with
    // length 40.
    if (base == "text") {
        if (args.empty())
            return {"text", DT_TEXT, 1, 0, 0};
        int n = SmallNumber(args, origin);
        if (n <= 0)
            Fail(origin, "text length must be positive");
        return {"varchar(" + args + ")", DT_TEXT, 1, 0, n};
    }
    if (base == "date") {
        noArgs();
        return {"date", DT_DATE, 6, 0, 0};
    }
    if (base == "timestamp") {
        noArgs();
        return {"timestamp(0)", DT_DATE, 6, 0, 0};
    }
    if (base == "time") {
        noArgs();
        return {"time(0)", DT_TIME, 7, 0, 0};
    }
    Fail(origin, "unknown type " + type);
}

// Takes a name or a number, so fmt=percent and fmt=4 mean the same. An unknown name reaches
// SmallNumber and is reported there as not a number, while a number outside the table is accepted.
int FormatType(const std::string& text, const Origin& origin)
{
    static const std::map<std::string, int> names = {
        {"general", 0}, {"text", 1}, {"int", 2}, {"currency", 3}, {"percent", 4},
        {"decimal", 5}, {"date", 6}, {"time", 7}, {"flag", 8}, {"mm", 9}, {"m", 10},
        {"mm2", 11}, {"m2", 12}, {"mm3", 13}, {"m3", 14},
    };
    auto it = names.find(Lower(text));
    if (it != names.end())
        return it->second;
    return SmallNumber(text, origin);
}

// Unlike a format, a rule can be given only by name; agg=1 is an error.
int AggregateRule(const std::string& text, const Origin& origin)
{
    static const std::map<std::string, int> names = {
        {"sum", 1}, {"avg", 2}, {"min", 3}, {"max", 4}};
    auto it = names.find(Lower(text));
    if (it == names.end())
        Fail(origin, "aggregate must be sum, avg, min or max");
    return it->second;
}

// Replaces ${KEY} with exact case. A placeholder without a value stays in the text, and BodyLines
// finds it there and fails.
std::string Substitute(std::string text, const std::map<std::string, std::string>& values)
{
    for (const auto& [key, value] : values) {
        std::string pattern = "${" + key + "}";
        for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at))
            text.replace(at, pattern.size(), value);
    }
    return text;
}

}  // namespace

std::string Table::StoredName() const { return Upper(Qualified()); }

// Column names are stored in lower case, so only the argument is folded. Returns null for an
// unknown name; otherwise the pointer refers into columns and must not be kept while columns are
// being added.
const Column* Table::Find(const std::string& column) const
{
    std::string name = Lower(column);
    for (const Column& c : columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

void SchemaDescription::ParseFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw DescriptionError(path + ": cannot open");
    std::stringstream text;
    text << in.rdbuf();
    // Origins carry the file name without its directory; only the "cannot open" message shows the
    // whole path.
    std::string name = path;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    ParseText(text.str(), name);
}

// Works in two steps: the whole text is split into token lines first, then statements consume
// them. A tab or an unclosed quote is thus reported before the first statement takes effect.
void SchemaDescription::ParseText(const std::string& text, const std::string& name)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted too, so the number matches the line in the file.
        ++number;
        Origin origin{name, number};
        // Indentation decides what belongs to a table, template or hierarchy and is recognised by
        // a blank alone; a line that began with a tab would look unindented.
        if (raw.find('\t') != std::string::npos)
            Fail(origin, "tabs are not allowed; indent with blanks");
        Line line;
        line.origin = origin;
        // One leading blank is enough; the depth has no meaning.
        line.indented = !raw.empty() && raw[0] == ' ';
        line.tokens = Tokenize(raw, origin);
        // Dropping empty lines means that a comment at the left margin does not end a table's
        // body, and that tokens[0] exists in the lines kept.
        if (!line.tokens.empty())
            lines.push_back(std::move(line));
    }
    // Starts each text in tsydata, so a schema statement does not carry over into the next file.
    // Templates do carry over.
    m_schema = "tsydata";
    size_t i = 0;
    // Statement must move i forward or throw, or this loop would not end.
    while (i < lines.size())
        Statement(lines, i);
}

// On return i stands at the first line the statement did not use. Tables, templates and
// hierarchies take their indented lines with them; the other statements are one line long.
void SchemaDescription::Statement(const std::vector<Line>& lines, size_t& i)
{
    const Line& line = lines[i];
    // The statements with a body have already consumed its lines, so an indented line met here
    // belongs to nothing.
    if (line.indented)
        Fail(line.origin, "indented line outside a table, template or hierarchy");
    const auto& t = line.tokens;
    std::string keyword = Lower(t[0]);
    if (keyword == "schema") {
        if (t.size() != 2 || (Lower(t[1]) != "tsydata" && Lower(t[1]) != "tsyapp"))
            Fail(line.origin, "schema must be tsydata or tsyapp");
        // Applies to the statements that follow: to table names without a schema and to the
        // references ParseRef reads.
        m_schema = Lower(t[1]);
        ++i;
        return;
    }
    if (keyword == "table") {
        TableStatement(lines, i);
        return;
    }
    if (keyword == "hierarchy") {
        HierarchyStatement(lines, i);
        return;
    }
    if (keyword == "template") {
        if (t.size() != 2 || !IsIdentifier(t[1]))
            Fail(line.origin, "template needs one name");
        std::string name = Lower(t[1]);
        if (m_templates.count(name))
            Fail(line.origin, "template " + name + " defined twice");
        auto& body = m_templates[name];
        // The lines are stored as tokens and not checked as columns. A mistake in a template
        // therefore shows only when a table uses it.
        for (++i; i < lines.size() && lines[i].indented; ++i)
            body.push_back(lines[i]);
        return;
    }
    // The statements below fill one line, so i can move on before they are read.
    ++i;
    if (keyword == "join") {
        // join inner|outer table.column = table.column
        if (t.size() != 5 || t[3] != "=" || (Lower(t[1]) != "inner" && Lower(t[1]) != "outer"))
            Fail(line.origin, "expected: join inner|outer table.column = table.column");
        // ParseRef adds the schema in force now; whether the two columns exist is left to Resolve.
        m_joins.push_back({Lower(t[1]) == "outer", ParseRef(t[2], line.origin),
                           ParseRef(t[4], line.origin), line.origin});
        return;
    }
    if (keyword == "delrule") {
        // delrule level:entity -> level:entity cascade|reparent|keep
        static const std::map<std::string, int> rules = {
            {"cascade", 1}, {"reparent", 2}, {"keep", 0}};
        // The size is tested first because the other conditions read t[2] and t[4]. The count test
        // also makes sure that rules.at below finds its word.
        if (t.size() != 5 || t[2] != "->" || !rules.count(Lower(t[4])))
            Fail(line.origin, "expected: delrule level:entity -> level:entity cascade|reparent|keep");
        m_delRules.push_back({ParseLevelEntity(t[1], line.origin),
                              ParseLevelEntity(t[3], line.origin), rules.at(Lower(t[4])),
                              line.origin});
        return;
    }
    if (keyword == "insrule") {
        // insrule level:entity -> level:entity rule
        if (t.size() != 5 || t[2] != "->")
            Fail(line.origin, "expected: insrule level:entity -> level:entity rule");
        m_insRules.push_back({ParseLevelEntity(t[1], line.origin),
                              ParseLevelEntity(t[3], line.origin), SmallNumber(t[4], line.origin),
                              line.origin});
        return;
    }
    if (keyword == "trigger") {
        if (t.size() != 4 || t[2] != "->")
            Fail(line.origin, "expected: trigger level:entity -> level:entity");
        m_triggers.push_back({ParseLevelEntity(t[1], line.origin),
                              ParseLevelEntity(t[3], line.origin), line.origin});
        return;
    }
    if (keyword == "shared") {
        // shared kind table.column -> table.column
        if (t.size() != 5 || t[3] != "->")
            Fail(line.origin, "expected: shared kind table.column -> table.column");
        m_shared.push_back({SmallNumber(t[1], line.origin), ParseRef(t[2], line.origin),
                            ParseRef(t[4], line.origin), line.origin});
        return;
    }
    Fail(line.origin, "unknown statement " + t[0]);
}

// Moves i past the table line at once, so that BodyLines starts at the first indented line. The
// table is stored only when its body has been read without error.
void SchemaDescription::TableStatement(const std::vector<Line>& lines, size_t& i)
{
    const Line& line = lines[i++];
    const auto& t = line.tokens;
    if (t.size() < 2)
        Fail(line.origin, "table needs a name");
    Table table;
    table.origin = line.origin;
    std::string name = Lower(t[1]);
    size_t dot = name.find('.');
    // A name may carry its schema, but that has to be the current one: tsyapp.item is refused
    // while tsydata is in force.
    table.schema = dot == std::string::npos ? m_schema : name.substr(0, dot);
    table.name = dot == std::string::npos ? name : name.substr(dot + 1);
    if (table.schema != m_schema || !IsIdentifier(table.name))
        Fail(line.origin, "bad table name " + t[1] + " in schema " + m_schema);
    bool numbered = false;
    for (size_t k = 2; k < t.size(); ++k) {
        std::string key, value;
        if (IsQuoted(t[k])) {
            table.display = Unquote(t[k]);
        } else if (Lower(t[k]) == "lookup") {
            table.lookup = true;
        } else if (!SplitPair(t[k], key, value)) {
            Fail(line.origin, "unknown table attribute " + t[k]);
        } else if (key == "number") {
            table.number = SmallNumber(value, line.origin);
            numbered = true;
        } else if (key == "level") {
            table.level = SmallNumber(value, line.origin);
        } else if (key == "also") {
            // These are further levels at which the table's fields appear; AllocateFieldIds gives
            // its columns extra ids for them.
            for (const std::string& level : SplitList(value, ','))
                table.alsoLevels.push_back(SmallNumber(level, line.origin));
        } else if (key == "entity") {
            table.entity = Entity(value, line.origin);
        } else if (key == "fids") {
            // Takes inclusive ranges such as 1000-1199,3000-3099. AllocateFieldIds uses them in
            // the order written.
            for (const std::string& range : SplitList(value, ',')) {
                size_t dash = range.find('-');
                if (dash == std::string::npos)
                    Fail(line.origin, "field id range needs first-last: " + range);
                int first = SmallNumber(range.substr(0, dash), line.origin);
                int last = SmallNumber(range.substr(dash + 1), line.origin);
                if (first < 1000 || last > 65535 || first > last)
                    Fail(line.origin, "field ids must lie in 1000-65535: " + range);
                table.fieldRanges.push_back({first, last});
            }
        } else {
            Fail(line.origin, "unknown table attribute " + key);
        }
    }
    if (!numbered || table.number <= 0)
        Fail(line.origin, "table " + table.name + " needs number=N (N > 0)");
    if (table.display.empty())
        table.display = table.name;
    BodyLines(table, lines, i);
    if (table.columns.empty())
        Fail(line.origin, "table " + table.name + " has no columns");
    m_tables.push_back(std::move(table));
}

// Reads lines up to the first one that is not indented. It calls itself for template lines, so a
// template can hold columns, indexes and further use lines. The words use, index and unique at the
// start of a line are keywords and cannot be column names.
void SchemaDescription::BodyLines(Table& table, const std::vector<Line>& lines, size_t& i)
{
    for (; i < lines.size() && lines[i].indented; ++i) {
        const Line& line = lines[i];
        std::string first = Lower(line.tokens[0]);
        if (first == "use") {
            // use template key=value ...: the template's lines with ${key} replaced
            if (line.tokens.size() < 2 || !m_templates.count(Lower(line.tokens[1])))
                Fail(line.origin, "use needs a known template");
            std::map<std::string, std::string> values;
            for (size_t k = 2; k < line.tokens.size(); ++k) {
                std::string key, value;
                if (!SplitPair(line.tokens[k], key, value))
                    Fail(line.origin, "use takes key=value pairs");
                // SplitPair has folded the key to lower case, and placeholders are matched in
                // upper case. With prefix=net the token ${PREFIX}_amt becomes net_amt.
                values[Upper(key)] = value;
            }
            for (const Line& body : m_templates.at(Lower(line.tokens[1]))) {
                // Works on a copy, so the template keeps its placeholders for the next table.
                Line expanded = body;
                // Values go into finished tokens, so a value with blanks does not split its token.
                for (std::string& token : expanded.tokens)
                    token = Substitute(token, values);
                // What still contains ${ had no value in the use line, or was not written in upper
                // case.
                for (const std::string& token : expanded.tokens)
                    if (token.find("${") != std::string::npos)
                        Fail(line.origin, "template value missing in " + token);
                // A column made from a template carries the line number of the use statement,
                // which tells apart several uses of one template.
                expanded.origin.line = line.origin.line;
                std::vector<Line> one{expanded};
                size_t j = 0;
                one[0].indented = true;
                BodyLines(table, one, j);
            }
            continue;
        }
        if (first == "index" || first == "unique") {
            if (line.tokens.size() != 2)
                Fail(line.origin, first + " takes one list of columns: a,b");
            // One line makes one index over its columns in the given order. The names are checked
            // in Resolve, since the columns may follow further down.
            auto columns = SplitList(Lower(line.tokens[1]), ',');
            (first == "index" ? table.indexes : table.uniques).push_back(columns);
            continue;
        }
        ColumnLine(table, line);
    }
}

// A line is a name, a type and then attributes in free order. What depends on several attributes
// together is therefore decided after the loop.
void SchemaDescription::ColumnLine(Table& table, const Line& line)
{
    const auto& t = line.tokens;
    Column column;
    column.origin = line.origin;
    column.name = Lower(t[0]);
    if (!IsIdentifier(column.name))
        Fail(line.origin, "bad column name " + t[0]);
    // Also catches a template column that repeats one of the table's own.
    if (table.Find(column.name))
        Fail(line.origin, "column " + column.name + " twice in " + table.name);
    if (t.size() < 2)
        Fail(line.origin, "column " + column.name + " needs a type");
    column.type = t[1];
    // The type supplies the starting format and decimals; it has to be read before the attributes,
    // as fmt= and dec= replace them.
    TypeInfo type = ParseType(t[1], line.origin);
    column.sqlType = type.sql;
    column.dataType = type.dataType;
    column.formatType = type.formatType;
    column.decimals = type.decimals;
    column.length = type.length;
    bool formatGiven = false;
    for (size_t k = 2; k < t.size(); ++k) {
        std::string word = Lower(t[k]);
        std::string key, value;
        if (IsQuoted(t[k])) {
            column.display = Unquote(t[k]);
        } else if (word == "pk") {
            // A key implies not null; ident does the same below.
            column.primaryKey = true;
            column.notNull = true;
        } else if (word == "sk") {
            column.secondaryKey = true;
        } else if (word == "notnull") {
            column.notNull = true;
        } else if (word == "ident") {
            column.identity = true;
            column.notNull = true;
        } else if (word == "unique") {
            column.unique = true;
        } else if (word == "index") {
            column.indexed = true;
        } else if (word == "ro") {
            column.editable = false;
        } else if (word == "desc") {
            column.description = true;
        } else if (word == "hidden") {
            column.hidden = true;
        } else if (word == "required") {
            column.required = true;
        } else if (word == "deffield") {
            column.defaultField = true;
        } else if (word == "copy") {
            // The bare word names the column itself, while copy=other names a different field.
            // This test has to stand before SplitPair, which would fail on a word without =.
            column.addCopy = column.name;
        } else if (!SplitPair(t[k], key, value)) {
            Fail(line.origin, "unknown column attribute " + t[k]);
        } else if (key == "fid") {
            column.fieldId = SmallNumber(value, line.origin);
            // An id of 0 means "none yet" to AllocateFieldIds, and this range keeps a given id
            // from being 0. It need not lie in the table's fids.
            if (column.fieldId < 1000 || column.fieldId > 65535)
                Fail(line.origin, "field id must lie in 1000-65535");
        } else if (key == "app") {
            // The first number goes with the column's own field id; the numbers after it get alias
            // ids of their own.
            for (const std::string& app : SplitList(value, ','))
                column.appIds.push_back(SmallNumber(app, line.origin));
        } else if (key == "level") {
            // A negative level is replaced by the table's in Resolve, whereas level=0 stays 0 and
            // keeps the column out of the check by level.
            column.level = SmallNumber(value, line.origin);
        } else if (key == "entity") {
            column.entity = Entity(value, line.origin);
        } else if (key == "fmt") {
            column.formatType = FormatType(value, line.origin);
            formatGiven = true;
        } else if (key == "dec") {
            column.decimals = SmallNumber(value, line.origin);
        } else if (key == "default") {
            column.defaultValue = value;
        } else if (key == "agg") {
            column.aggregate = AggregateRule(value, line.origin);
        } else if (key == "lookup") {
            column.lookup = Lower(value);
        } else if (key == "ref") {
            column.reference = Lower(value);
        } else if (key == "calc") {
            column.calculated = true;
            column.calculation = value;
        } else if (key == "long") {
            column.longName = value;
        } else if (key == "copy") {
            column.addCopy = Lower(value);
        } else if (key == "mvmt") {
            column.movementOrdinal = SmallNumber(value, line.origin);
        } else if (key == "sumtype") {
            column.summaryType = SmallNumber(value, line.origin);
        } else if (key == "cattype") {
            column.categoryType = SmallNumber(value, line.origin);
        } else if (key == "calctype") {
            column.calculationType = SmallNumber(value, line.origin);
        } else if (key == "forecast") {
            column.forecastBase = Lower(value);
        } else if (key == "tmpl") {
            column.templates = SplitList(Lower(value), ',');
            if (column.templates.size() > 2)
                Fail(line.origin, "at most two template fields");
        } else if (key == "rollup") {
            column.rollupTarget = Lower(value);
        } else if (key == "valid") {
            column.validation = value;
        } else if (key == "validmsg") {
            column.validationError = value;
        } else {
            Fail(line.origin, "unknown column attribute " + key);
        }
    }
    // A key or a reference names a row; it is no quantity, so its digits are shown as they
    // are, without thousands separators.
    const bool names = column.primaryKey || column.identity || !column.reference.empty() ||
                       (column.name.size() > 3 && column.name.compare(column.name.size() - 3, 3, "_id") == 0);
    // Only format 2 is changed: an int column cust_id gets 0, but with fmt=int it keeps 2, and a
    // text key keeps its text format.
    if (!formatGiven && names && column.formatType == 2)
        column.formatType = 0;
    for (int app : column.appIds)
        if (app <= 0 || app > 65535)
            Fail(line.origin, "application number out of range");
    // Tested after the loop because calc= may stand before or after pk and ident.
    if (column.calculated && (column.primaryKey || column.identity))
        Fail(line.origin, "a calculated field cannot be a key");
    if (column.display.empty())
        column.display = column.name;
    table.columns.push_back(std::move(column));
}

// Reads the heading and then one level per indented line. The entity after default= is optional,
// and at least one level is required.
void SchemaDescription::HierarchyStatement(const std::vector<Line>& lines, size_t& i)
{
    // hierarchy TYPE "Name", then indented: level N "Name" "Plural" default=ENTITY
    const Line& line = lines[i++];
    const auto& t = line.tokens;
    if (t.size() != 3 || !IsQuoted(t[2]))
        Fail(line.origin, "expected: hierarchy TYPE \"Name\"");
    Hierarchy hierarchy;
    hierarchy.type = SmallNumber(t[1], line.origin);
    hierarchy.name = Unquote(t[2]);
    hierarchy.origin = line.origin;
    for (; i < lines.size() && lines[i].indented; ++i) {
        const auto& l = lines[i].tokens;
        const Origin& origin = lines[i].origin;
        if (l.size() < 4 || Lower(l[0]) != "level" || !IsQuoted(l[2]) || !IsQuoted(l[3]))
            Fail(origin, "expected: level N \"Name\" \"Plural\" [default=ENTITY]");
        Level level;
        level.level = SmallNumber(l[1], origin);
        level.name = Unquote(l[2]);
        level.plural = Unquote(l[3]);
        for (size_t k = 4; k < l.size(); ++k) {
            std::string key, value;
            if (!SplitPair(l[k], key, value) || key != "default")
                Fail(origin, "unknown level attribute " + l[k]);
            level.defaultEntity = Entity(value, origin);
        }
        hierarchy.levels.push_back(level);
    }
    if (hierarchy.levels.empty())
        Fail(line.origin, "hierarchy without levels");
    m_hierarchies.push_back(std::move(hierarchy));
}

ColumnRef SchemaDescription::ParseRef(const std::string& text, const Origin& origin) const
{
    std::string s = Lower(text);
    size_t last = s.rfind('.');
    if (last == std::string::npos || last == 0)
        Fail(origin, "expected table.column, got " + text);
    std::string table = s.substr(0, last);
    if (table.find('.') == std::string::npos)
        table = m_schema + "." + table;
    return {table, s.substr(last + 1)};
}

// Runs during Resolve, so a missing schema is taken from the column's table and not from m_schema:
// ref=item.id in a tsyapp table means tsyapp.item.
ColumnRef SchemaDescription::ReferenceOf(const Table& table, const Column& column) const
{
    auto parts = SplitList(column.reference, '.');
    if (parts.size() == 2)
        return {table.schema + "." + parts[0], parts[1]};
    if (parts.size() == 3)
        return {parts[0] + "." + parts[1], parts[2]};
    Fail(column.origin, "ref must be [schema.]table.column: " + column.reference);
}

// Differs from ReferenceOf in that a single part is allowed and means a column of the same table.
ColumnRef SchemaDescription::FieldRefOf(const Table& table, const std::string& text, const Origin& origin) const
{
    auto parts = SplitList(Lower(text), '.');
    if (parts.size() == 1)
        return {table.Qualified(), parts[0]};
    if (parts.size() == 2)
        return {table.schema + "." + parts[0], parts[1]};
    if (parts.size() == 3)
        return {parts[0] + "." + parts[1], parts[2]};
    Fail(origin, "expected [[schema.]table.]column: " + text);
}

// The first part counts as a schema only if it is tsydata or tsyapp; otherwise it is the table,
// looked up in the column's own schema. Null stands for an empty lookup as well as an unknown
// table, so Resolve tests for empty first.
const Table* SchemaDescription::LookupTableOf(const Table& table, const Column& column) const
{
    auto parts = SplitList(column.lookup, '.');
    if (parts.empty())
        return nullptr;
    if (parts.size() >= 2 && (parts[0] == "tsydata" || parts[0] == "tsyapp"))
        return FindTable(parts[0] + "." + parts[1]);
    return FindTable(table.schema + "." + parts[0]);
}

const Table* SchemaDescription::FindTable(const std::string& qualified) const
{
    std::string name = Lower(qualified);
    for (const Table& table : m_tables)
        if (table.Qualified() == name)
            return &table;
    return nullptr;
}

// Null when either the table or the column is unknown.
const Column* SchemaDescription::FindColumn(const ColumnRef& ref) const
{
    const Table* table = FindTable(ref.table);
    return table ? table->Find(ref.column) : nullptr;
}

// The order matters: levels and entities must be filled in before AllocateFieldIds copies levels
// into aliases, and CheckNumbers needs those aliases. The first error ends the run.
void SchemaDescription::Resolve()
{
    std::set<int> numbers;
    std::set<std::string> names;
    for (const Table& table : m_tables) {
        // The second member of insert's result is false when the value was already there.
        if (!numbers.insert(table.number).second)
            Fail(table.origin, "table number " + std::to_string(table.number) + " used twice");
        if (!names.insert(table.Qualified()).second)
            Fail(table.origin, "table " + table.Qualified() + " described twice");
    }
    for (Table& table : m_tables) {
        for (Column& column : table.columns) {
            if (column.level < 0)
                column.level = table.level;
            if (column.entity < 0)
                column.entity = table.entity;
        }
        // A calculated column is refused like an unknown one, for indexes and unique lists alike.
        auto known = [&](const std::string& column) {
            const Column* c = table.Find(column);
            if (!c || c->calculated)
                Fail(table.origin, "index names unknown column " + column + " of " + table.name);
        };
        for (const auto& list : table.indexes)
            std::for_each(list.begin(), list.end(), known);
        for (const auto& list : table.uniques)
            std::for_each(list.begin(), list.end(), known);
    }
    auto checkRef = [&](const ColumnRef& ref, const Origin& origin) {
        const Column* column = FindColumn(ref);
        if (!column)
            Fail(origin, "unknown column " + ref.table + "." + ref.column);
    };
    for (const Table& table : m_tables) {
        for (const Column& column : table.columns) {
            if (!column.reference.empty())
                checkRef(ReferenceOf(table, column), column.origin);
            if (!column.lookup.empty() && !LookupTableOf(table, column))
                Fail(column.origin, "unknown lookup table " + column.lookup);
            // Template, copy, forecast and rollup names follow the same rules, so they are
            // gathered and checked in one loop.
            std::vector<std::string> fields = column.templates;
            for (const std::string* field : {&column.addCopy, &column.forecastBase, &column.rollupTarget})
                if (!field->empty())
                    fields.push_back(*field);
            for (const std::string& field : fields)
                checkRef(FieldRefOf(table, field, column.origin), column.origin);
        }
    }
    for (const Join& join : m_joins) {
        checkRef(join.left, join.origin);
        checkRef(join.right, join.origin);
    }
    for (const SharedAttribute& pair : m_shared) {
        checkRef(pair.source, pair.origin);
        checkRef(pair.target, pair.origin);
    }
    // A hierarchy type is unique across the description, but a level number only within its
    // hierarchy.
    std::set<int> types;
    for (const Hierarchy& hierarchy : m_hierarchies) {
        if (!types.insert(hierarchy.type).second)
            Fail(hierarchy.origin, "hierarchy type " + std::to_string(hierarchy.type) + " twice");
        std::set<int> levels;
        for (const Level& level : hierarchy.levels)
            if (!levels.insert(level.level).second)
                Fail(hierarchy.origin, "level " + std::to_string(level.level) + " twice");
    }
    AllocateFieldIds();
    CheckNumbers();
}

// Given ids are collected from the whole description first, so an allocated id cannot collide with
// one given in a later table. Then each table hands out ids from its own ranges: first to columns
// without one, then to aliases.
void SchemaDescription::AllocateFieldIds()
{
    std::map<int, const Column*> taken;
    for (const Table& table : m_tables)
        for (const Column& column : table.columns) {
            if (!column.fieldId)
                continue;
            // emplace leaves an existing entry alone, so on a clash the iterator leads to the
            // column that had the id first.
            auto [it, fresh] = taken.emplace(column.fieldId, &column);
            if (!fresh)
                Fail(column.origin, "field id " + std::to_string(column.fieldId) + " already used at " +
                                        it->second->origin.Text());
        }
    m_aliases.clear();
    for (Table& table : m_tables) {
        size_t range = 0;
        int next = table.fieldRanges.empty() ? 0 : table.fieldRanges[0].first;
        // Returns the next free id and moves to the next range when one is used up. With
        // fids=1000-1001,2000-2009 and 1001 given elsewhere, the results are 1000, 2000, 2001. It
        // fails when the ranges run out.
        auto allocate = [&](const Column& column) {
            while (range < table.fieldRanges.size()) {
                if (next > table.fieldRanges[range].second) {
                    if (++range < table.fieldRanges.size())
                        next = table.fieldRanges[range].first;
                    // Goes back to the loop condition, as there may be no further range.
                    continue;
                }
                int id = next++;
                if (!taken.count(id)) {
                    taken.emplace(id, &column);
                    return id;
                }
            }
            Fail(column.origin, "no free field id for " + table.name + "." + column.name +
                                    (table.fieldRanges.empty() ? " (the table has no fids=)" : ""));
        };
        // Ids follow the order of the columns, so a column inserted in the middle shifts the
        // allocated ids after it, the aliases included. A column with fid= keeps its number.
        for (Column& column : table.columns)
            if (!column.fieldId)
                column.fieldId = allocate(column);
        // Starts at 1 because the first application number is covered by the column's own id. The
        // aliases point to the columns in m_tables, which must stay in place while the aliases are
        // in use.
        for (Column& column : table.columns)
            for (size_t k = 1; k < column.appIds.size(); ++k)
                m_aliases.emplace(allocate(column), Alias{&column, column.appIds[k], column.level});
        // At a further level even the first application number needs an alias. A column with
        // app=5,7 in a table with also=2 takes four ids: its own, one for 7, and one each for 5
        // and 7 at level 2.
        for (int level : table.alsoLevels)
            for (Column& column : table.columns)
                for (int app : column.appIds)
                    m_aliases.emplace(allocate(column), Alias{&column, app, level});
    }
}

void SchemaDescription::CheckNumbers() const
{
    // An application number names one field per table and per (level, entity).
    std::map<std::pair<int, int>, const Column*> byTable;
    std::map<std::tuple<int, int64_t, int>, const Column*> byLevel;
    for (const auto& [id, alias] : m_aliases) {
        // The column's own level is covered in the loop over the tables below; entering it here as
        // well would report the column as its own duplicate.
        if (alias.level == alias.column->level)
            continue;
        auto [l, fresh] = byLevel.emplace(std::make_tuple(alias.level, alias.column->entity, alias.app), alias.column);
        if (!fresh)
            Fail(alias.column->origin, "application number " + std::to_string(alias.app) + " twice at level " +
                                           std::to_string(alias.level));
    }
    for (const Table& table : m_tables)
        for (const Column& column : table.columns)
            for (int app : column.appIds) {
                // Within a table an application number may occur once, whatever the level or
                // entity, so app=5,5 on one column fails too.
                auto [t, freshTable] = byTable.emplace(std::make_pair(table.number, app), &column);
                if (!freshTable)
                    Fail(column.origin, "application number " + std::to_string(app) + " twice in " +
                                            table.name + " (also " + t->second->name + ")");
                // Columns without a positive level are compared only within their table.
                if (column.level <= 0)
                    continue;
                // Two tables may share an application number as long as the level or the entity
                // differs. The aliases entered above take part in this comparison.
                auto [l, freshLevel] =
                    byLevel.emplace(std::make_tuple(column.level, column.entity, app), &column);
                if (!freshLevel)
                    Fail(column.origin, "application number " + std::to_string(app) +
                                            " twice at level " + std::to_string(column.level) +
                                            " entity " + std::to_string(column.entity) + " (also " +
                                            l->second->origin.Text() + ")");
            }
}

}  // namespace schemagen
