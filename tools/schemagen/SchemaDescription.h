// The schema description read from db/schema/*.schema: tables, columns, the map's numbers,
// joins, rules, triggers, shared attributes and hierarchies. See db/schema/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace schemagen {

// Raised for every fault in the description, with the file and line.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a statement came from, for messages.
struct Origin {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

// Value types of the data layer (what CDV and CMapField::GetDataType report).
enum DataType : int {
    DT_NONE = 0,
    DT_TEXT = 1,
    DT_SHORT = 2,
    DT_LONG = 3,
    DT_FLOAT = 4,
    DT_DOUBLE = 5,
    DT_DATE = 6,
    DT_TIME = 7,
    DT_DECIMAL = 11,
};

struct Column {
    std::string name;        // column name as written in SQL (lower case)
    std::string type;        // type as written in the description
    std::string sqlType;     // PostgreSQL type
    int dataType = DT_NONE;
    int formatType = 0;
    int decimals = 0;
    int length = 0;          // characters of a text column, 0 otherwise
    bool primaryKey = false;
    bool secondaryKey = false;
    bool notNull = false;
    bool identity = false;
    bool unique = false;
    bool indexed = false;
    bool editable = true;
    bool description = false;  // the text a lookup on this table returns
    bool calculated = false;   // a map field with no column in the table
    std::string calculation;
    std::string defaultValue;  // SQL literal
    int fieldId = 0;           // 0 until allocated
    std::vector<int> appIds;   // first is the field's own; the rest get extra map fields
    int level = -1;            // -1: the table's
    int64_t entity = -1;       // -1: the table's
    int aggregate = 0;         // 1 SUM, 2 AVG, 3 MIN, 4 MAX
    std::string lookup;        // [schema.]table[.key[.description]]
    std::string reference;     // [schema.]table.column
    std::string display;
    // Attributes of the map field only.
    std::string longName;          // the long display name (the display name when empty)
    bool hidden = false;           // not offered in field lists
    bool required = false;         // must have a value
    bool defaultField = false;     // shown by default in a plane's views
    std::string addCopy;           // field whose value a new row takes (add/copy); "" none
    int movementOrdinal = 0;       // 1.. for movement fields
    int summaryType = 0;           // 2: totals show the mean
    int categoryType = 0;          // 2: a category averages rather than sums
    int calculationType = 0;       // calculation kind of a calculated field
    std::string forecastBase;      // the field a forecast field forecasts
    std::vector<std::string> templates;  // first and second template field
    std::string rollupTarget;      // the field changes roll up into
    std::string validation;        // expression a value must satisfy
    std::string validationError;   // the text shown when it does not
    Origin origin;
};

struct Table {
    std::string schema;      // lower case: tsydata or tsyapp
    std::string name;        // lower case
    int number = 0;
    int level = 0;
    int64_t entity = 0;
    bool lookup = false;
    std::string display;
    std::vector<std::pair<int, int>> fieldRanges;
    std::vector<int> alsoLevels;  // further levels at which the application numbers resolve
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> indexes;
    std::vector<std::vector<std::string>> uniques;
    Origin origin;

    std::string Qualified() const { return schema + "." + name; }
    std::string StoredName() const;  // upper case, schema-qualified
    const Column* Find(const std::string& column) const;
};

struct ColumnRef {
    std::string table;   // qualified, lower case
    std::string column;  // lower case
};

struct Join {
    bool outer = false;
    ColumnRef left, right;
    Origin origin;
};

// A (level, entity) pair of the map's rules.
struct LevelEntity {
    int level = 0;
    int64_t entity = 0;
};

struct DelRule {
    LevelEntity parent, child;
    int rule = 0;  // 1 cascade, 2 re-parent the children, 0 keep them
    Origin origin;
};

struct InsRule {
    LevelEntity row, parent;
    int rule = 0;
    Origin origin;
};

struct Trigger {
    LevelEntity source, create;
    Origin origin;
};

struct SharedAttribute {
    int kind = 0;
    ColumnRef source, target;
    Origin origin;
};

struct Level {
    int level = 0;
    std::string name, plural;
    int64_t defaultEntity = 0;
};

struct Hierarchy {
    int type = 0;  // 1 location, 2 product, 4 time, others the map's own
    std::string name;
    std::vector<Level> levels;  // top to bottom
    Origin origin;
};

class SchemaDescription {
public:
    // Reads one description file; statements accumulate over several calls.
    void ParseFile(const std::string& path);
    // The same from text (the name is used in messages).
    void ParseText(const std::string& text, const std::string& name);
    // Checks references and numbers and allocates the open field ids. Call once, after parsing.
    void Resolve();

    const std::vector<Table>& Tables() const { return m_tables; }
    const std::vector<Join>& Joins() const { return m_joins; }
    const std::vector<DelRule>& DelRules() const { return m_delRules; }
    const std::vector<InsRule>& InsRules() const { return m_insRules; }
    const std::vector<Trigger>& Triggers() const { return m_triggers; }
    const std::vector<SharedAttribute>& SharedAttributes() const { return m_shared; }
    const std::vector<Hierarchy>& Hierarchies() const { return m_hierarchies; }

    const Table* FindTable(const std::string& qualified) const;
    const Column* FindColumn(const ColumnRef& ref) const;
    // The column a ref= names, qualified with the table's schema when it has none.
    ColumnRef ReferenceOf(const Table& table, const Column& column) const;
    // A field named by a column attribute: "column" of the same table, "table.column" of the
    // table's schema, or "schema.table.column".
    ColumnRef FieldRefOf(const Table& table, const std::string& text, const Origin& origin) const;
    // The table a lookup= names (null when none).
    const Table* LookupTableOf(const Table& table, const Column& column) const;
    // A further map field on a column: its second or later application number, or one at a
    // further level of its table.
    struct Alias {
        const Column* column;
        int app;
        int level;
    };
    // The further map fields by field id.
    const std::map<int, Alias>& AliasFields() const { return m_aliases; }

private:
    struct Line {
        bool indented = false;
        std::vector<std::string> tokens;
        Origin origin;
    };
    void Statement(const std::vector<Line>& lines, size_t& i);
    void TableStatement(const std::vector<Line>& lines, size_t& i);
    void ColumnLine(Table& table, const Line& line);
    void BodyLines(Table& table, const std::vector<Line>& lines, size_t& i);
    void HierarchyStatement(const std::vector<Line>& lines, size_t& i);
    ColumnRef ParseRef(const std::string& text, const Origin& origin) const;
    void AllocateFieldIds();
    void CheckNumbers() const;

    std::string m_schema = "tsydata";
    std::vector<Table> m_tables;
    std::map<std::string, std::vector<Line>> m_templates;
    std::vector<Join> m_joins;
    std::vector<DelRule> m_delRules;
    std::vector<InsRule> m_insRules;
    std::vector<Trigger> m_triggers;
    std::vector<SharedAttribute> m_shared;
    std::vector<Hierarchy> m_hierarchies;
    std::map<int, Alias> m_aliases;
};

}  // namespace schemagen
