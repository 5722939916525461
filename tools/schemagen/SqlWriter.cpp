#include "SqlWriter.h"

#include "SchemaDescription.h"

#include <map>
#include <set>
#include <sstream>

namespace schemagen {

namespace {

// The map's own tables. The map loader reads them with these column names.
const char* const kMapTablesDdl = R"(CREATE TABLE tsyapp.map_tables (
    table_no integer PRIMARY KEY,
    stored_name varchar(80) NOT NULL UNIQUE,
    short_name varchar(40) NOT NULL,
    table_name varchar(80) NOT NULL,
    level integer NOT NULL,
    entity bigint NOT NULL,
    lkup_flag char(1) NOT NULL,
    map_order integer NOT NULL
);
CREATE TABLE tsyapp.map_fields (
    field_id integer PRIMARY KEY,
    app_id integer NOT NULL,
    level integer NOT NULL,
    entity bigint NOT NULL,
    table_no integer NOT NULL,
    column_name varchar(64) NOT NULL,
    field_name varchar(80) NOT NULL,
    data_type integer NOT NULL,
    format_type integer NOT NULL,
    decimals integer NOT NULL,
    length integer NOT NULL,
    default_value varchar(255),
    editable integer NOT NULL,
    column_type integer NOT NULL,
    calculation text,
    lookup_field_id integer NOT NULL,
    return_field_id integer NOT NULL,
    key_flags integer NOT NULL,
    fk_field_id integer NOT NULL,
    link_entity bigint NOT NULL,
    template_field_id integer NOT NULL,
    agg_rule integer NOT NULL,
    rollup integer NOT NULL,
    map_order integer NOT NULL,
    long_name varchar(120) NOT NULL,
    hidden integer NOT NULL,
    required integer NOT NULL,
    default_field integer NOT NULL,
    add_copy1 integer NOT NULL,
    movement_field integer NOT NULL,
    summary_type integer NOT NULL,
    cat_type integer NOT NULL,
    calc_type integer NOT NULL,
    forecast_field integer NOT NULL,
    template_field_id2 integer NOT NULL,
    rollup_target integer NOT NULL,
    validation text,
    validation_error varchar(255)
);
CREATE INDEX map_fields_app ON tsyapp.map_fields (app_id, level, entity);
CREATE INDEX map_fields_table_app ON tsyapp.map_fields (table_no, app_id);
CREATE TABLE tsyapp.map_joins (
    join_no integer PRIMARY KEY,
    left_table_no integer NOT NULL,
    left_field_id integer NOT NULL,
    right_table_no integer NOT NULL,
    right_field_id integer NOT NULL,
    outer_join integer NOT NULL
);
CREATE TABLE tsyapp.map_foreign_keys (
    fk_no integer PRIMARY KEY,
    level integer NOT NULL,
    entity bigint NOT NULL,
    field_id integer NOT NULL,
    foreign_table_no integer NOT NULL,
    foreign_field_id integer NOT NULL,
    foreign_level integer NOT NULL,
    foreign_entity bigint NOT NULL
);
CREATE TABLE tsyapp.map_del_rules (
    rule_no integer PRIMARY KEY,
    level integer NOT NULL,
    entity bigint NOT NULL,
    child_level integer NOT NULL,
    child_entity bigint NOT NULL,
    rule integer NOT NULL
);
CREATE TABLE tsyapp.map_ins_rules (
    rule_no integer PRIMARY KEY,
    level integer NOT NULL,
    entity bigint NOT NULL,
    parent_level integer NOT NULL,
    parent_entity bigint NOT NULL,
    rule integer NOT NULL
);
CREATE TABLE tsyapp.map_triggers (
    trigger_no integer PRIMARY KEY,
    level integer NOT NULL,
    entity bigint NOT NULL,
    create_level integer NOT NULL,
    create_entity bigint NOT NULL
);
CREATE TABLE tsyapp.map_shared_attributes (
    pair_no integer PRIMARY KEY,
    kind integer NOT NULL,
    source_level integer NOT NULL,
    source_entity bigint NOT NULL,
    source_field_id integer NOT NULL,
    target_level integer NOT NULL,
    target_entity bigint NOT NULL,
    target_field_id integer NOT NULL
);
CREATE TABLE tsyapp.map_hierarchies (
    hierarchy_type integer PRIMARY KEY,
    hierarchy_name varchar(40) NOT NULL
);
CREATE TABLE tsyapp.map_levels (
    level integer NOT NULL,
    hierarchy_type integer NOT NULL,
    position integer NOT NULL,
    level_name varchar(40) NOT NULL,
    plural_name varchar(40) NOT NULL,
    default_entity bigint NOT NULL,
    PRIMARY KEY (hierarchy_type, level)
);
)";

std::string Null(const std::string& text) { return text.empty() ? "NULL" : SqlText(text); }

const Table& TableOf(const SchemaDescription& description, const ColumnRef& ref)
{
    return *description.FindTable(ref.table);
}

int FieldIdOf(const SchemaDescription& description, const ColumnRef& ref)
{
    return description.FindColumn(ref)->fieldId;
}

// The key and the description field of a lookup table.
void LookupFields(const SchemaDescription& description, const Table& table, const Column& column,
                  int& key, int& result)
{
    key = result = 0;
    const Table* lookup = description.LookupTableOf(table, column);
    if (!lookup)
        return;
    std::string spec = column.lookup;
    std::vector<std::string> parts;
    std::stringstream in(spec);
    for (std::string part; std::getline(in, part, '.');)
        parts.push_back(part);
    if (!parts.empty() && (parts[0] == "tsydata" || parts[0] == "tsyapp"))
        parts.erase(parts.begin());
    const Column* keyColumn = parts.size() > 1 ? lookup->Find(parts[1]) : nullptr;
    const Column* resultColumn = parts.size() > 2 ? lookup->Find(parts[2]) : nullptr;
    for (const Column& c : lookup->columns) {
        if (!keyColumn && c.primaryKey)
            keyColumn = &c;
        if (!resultColumn && c.description)
            resultColumn = &c;
    }
    key = keyColumn ? keyColumn->fieldId : 0;
    result = resultColumn ? resultColumn->fieldId : key;
}

void WriteFieldRow(std::ostream& out, const SchemaDescription& description, const Table& table,
                   const Column& column, int fieldId, int app, int level, int order)
{
    int lookupKey = 0;
    int lookupResult = 0;
    LookupFields(description, table, column, lookupKey, lookupResult);
    int keyFlags = (column.primaryKey ? 1 : 0) | (column.secondaryKey ? 2 : 0) |
                   (column.reference.empty() ? 0 : 4);
    int fkField = 0;
    int64_t linkEntity = 0;
    if (!column.reference.empty()) {
        ColumnRef ref = description.ReferenceOf(table, column);
        fkField = FieldIdOf(description, ref);
        linkEntity = TableOf(description, ref).entity;
    }
    // A field named by an attribute: the field id of its column (0 for none).
    auto field = [&](const std::string& text) {
        return text.empty() ? 0 : FieldIdOf(description, description.FieldRefOf(table, text, column.origin));
    };
    const int template1 = column.templates.empty() ? 0 : field(column.templates[0]);
    const int template2 = column.templates.size() < 2 ? 0 : field(column.templates[1]);
    out << "INSERT INTO tsyapp.map_fields VALUES (" << fieldId << ", " << app << ", "
        << level << ", " << column.entity << ", " << table.number << ", "
        << SqlText(column.name) << ", " << SqlText(column.display) << ", " << column.dataType
        << ", " << column.formatType << ", " << column.decimals << ", " << column.length << ", "
        << Null(column.defaultValue) << ", " << (column.editable ? 1 : 0) << ", "
        << (column.calculated ? 2 : 1) << ", " << Null(column.calculation) << ", " << lookupKey
        << ", " << lookupResult << ", " << keyFlags << ", " << fkField << ", " << linkEntity
        << ", " << template1 << ", " << column.aggregate << ", " << (column.rollupTarget.empty() ? 0 : 1) << ", "
        << order << ", " << SqlText(column.longName.empty() ? column.display : column.longName) << ", "
        << (column.hidden ? 1 : 0) << ", " << (column.required ? 1 : 0) << ", " << (column.defaultField ? 1 : 0)
        << ", " << field(column.addCopy) << ", " << column.movementOrdinal << ", " << column.summaryType << ", "
        << column.categoryType << ", " << column.calculationType << ", " << field(column.forecastBase) << ", "
        << template2 << ", " << field(column.rollupTarget) << ", " << Null(column.validation) << ", "
        << Null(column.validationError) << ");\n";
}

}  // namespace

std::string SqlText(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

void WriteSchemaSql(const SchemaDescription& description, std::ostream& out)
{
    out << "-- Generated from db/schema by schemagen; do not edit.\n"
        << "CREATE SCHEMA tsydata;\nCREATE SCHEMA tsyapp;\n\n";
    for (const Table& table : description.Tables()) {
        out << "CREATE TABLE " << table.Qualified() << " (\n";
        std::vector<std::string> lines;
        std::vector<std::string> keys;
        for (const Column& column : table.columns) {
            if (column.calculated)
                continue;
            std::string line = "    " + column.name + " " + column.sqlType;
            if (column.identity)
                line += " GENERATED BY DEFAULT AS IDENTITY";
            if (column.notNull)
                line += " NOT NULL";
            if (!column.defaultValue.empty())
                line += " DEFAULT " + column.defaultValue;
            if (column.unique)
                line += " UNIQUE";
            lines.push_back(line);
            if (column.primaryKey)
                keys.push_back(column.name);
        }
        if (!keys.empty()) {
            std::string line = "    PRIMARY KEY (";
            for (size_t k = 0; k < keys.size(); ++k)
                line += (k ? ", " : "") + keys[k];
            lines.push_back(line + ")");
        }
        for (const auto& list : table.uniques) {
            std::string line = "    UNIQUE (";
            for (size_t k = 0; k < list.size(); ++k)
                line += (k ? ", " : "") + list[k];
            lines.push_back(line + ")");
        }
        for (size_t k = 0; k < lines.size(); ++k)
            out << lines[k] << (k + 1 < lines.size() ? ",\n" : "\n");
        out << ");\n";
        int n = 0;
        auto index = [&](const std::vector<std::string>& list) {
            out << "CREATE INDEX " << table.name << "_ix" << ++n << " ON " << table.Qualified() << " (";
            for (size_t k = 0; k < list.size(); ++k)
                out << (k ? ", " : "") << list[k];
            out << ");\n";
        };
        for (const Column& column : table.columns)
            if (column.indexed)
                index({column.name});
        for (const auto& list : table.indexes)
            index(list);
        out << "\n";
    }
}

void WriteMapSql(const SchemaDescription& description, std::ostream& out)
{
    out << "-- Generated from db/schema by schemagen; do not edit.\n" << kMapTablesDdl << "\n";
    int order = 0;
    for (const Table& table : description.Tables()) {
        out << "INSERT INTO tsyapp.map_tables VALUES (" << table.number << ", "
            << SqlText(table.StoredName()) << ", " << SqlText(table.StoredName().substr(table.schema.size() + 1))
            << ", " << SqlText(table.display) << ", " << table.level << ", " << table.entity << ", "
            << (table.lookup ? "'Y'" : "'N'") << ", " << ++order << ");\n";
    }
    order = 0;
    std::map<const Column*, const Table*> owner;
    for (const Table& table : description.Tables())
        for (const Column& column : table.columns) {
            owner[&column] = &table;
            WriteFieldRow(out, description, table, column, column.fieldId,
                          column.appIds.empty() ? 0 : column.appIds[0], column.level, ++order);
        }
    for (const auto& [fieldId, alias] : description.AliasFields())
        WriteFieldRow(out, description, *owner.at(alias.column), *alias.column, fieldId, alias.app,
                      alias.level, ++order);
    int n = 0;
    for (const Join& join : description.Joins())
        out << "INSERT INTO tsyapp.map_joins VALUES (" << ++n << ", "
            << TableOf(description, join.left).number << ", " << FieldIdOf(description, join.left)
            << ", " << TableOf(description, join.right).number << ", "
            << FieldIdOf(description, join.right) << ", " << (join.outer ? 1 : 0) << ");\n";
    n = 0;
    for (const Table& table : description.Tables())
        for (const Column& column : table.columns) {
            if (column.reference.empty())
                continue;
            ColumnRef ref = description.ReferenceOf(table, column);
            const Table& target = TableOf(description, ref);
            out << "INSERT INTO tsyapp.map_foreign_keys VALUES (" << ++n << ", " << column.level
                << ", " << column.entity << ", " << column.fieldId << ", " << target.number << ", "
                << FieldIdOf(description, ref) << ", " << target.level << ", " << target.entity
                << ");\n";
        }
    n = 0;
    for (const DelRule& rule : description.DelRules())
        out << "INSERT INTO tsyapp.map_del_rules VALUES (" << ++n << ", " << rule.parent.level << ", "
            << rule.parent.entity << ", " << rule.child.level << ", " << rule.child.entity << ", "
            << rule.rule << ");\n";
    n = 0;
    for (const InsRule& rule : description.InsRules())
        out << "INSERT INTO tsyapp.map_ins_rules VALUES (" << ++n << ", " << rule.row.level << ", "
            << rule.row.entity << ", " << rule.parent.level << ", " << rule.parent.entity << ", "
            << rule.rule << ");\n";
    n = 0;
    for (const Trigger& trigger : description.Triggers())
        out << "INSERT INTO tsyapp.map_triggers VALUES (" << ++n << ", " << trigger.source.level
            << ", " << trigger.source.entity << ", " << trigger.create.level << ", "
            << trigger.create.entity << ");\n";
    n = 0;
    for (const SharedAttribute& pair : description.SharedAttributes()) {
        const Column& source = *description.FindColumn(pair.source);
        const Column& target = *description.FindColumn(pair.target);
        out << "INSERT INTO tsyapp.map_shared_attributes VALUES (" << ++n << ", " << pair.kind << ", "
            << source.level << ", " << source.entity << ", " << source.fieldId << ", " << target.level
            << ", " << target.entity << ", " << target.fieldId << ");\n";
    }
    if (description.FindTable("tsyapp.key_source")) {
        for (const Table& table : description.Tables()) {
            const Column* key = nullptr;
            int keys = 0;
            for (const Column& column : table.columns)
                if (column.primaryKey) {
                    key = &column;
                    ++keys;
                }
            if (keys != 1 || (key->dataType != DT_LONG && key->dataType != DT_DECIMAL))
                continue;
            out << "INSERT INTO tsyapp.key_source VALUES (" << table.number << ", 0, "
                << SqlText(table.Qualified()) << ", " << SqlText(key->name) << ");\n";
        }
    }
    for (const Hierarchy& hierarchy : description.Hierarchies()) {
        out << "INSERT INTO tsyapp.map_hierarchies VALUES (" << hierarchy.type << ", "
            << SqlText(hierarchy.name) << ");\n";
        int position = 0;
        for (const Level& level : hierarchy.levels)
            out << "INSERT INTO tsyapp.map_levels VALUES (" << level.level << ", " << hierarchy.type
                << ", " << ++position << ", " << SqlText(level.name) << ", " << SqlText(level.plural)
                << ", " << level.defaultEntity << ");\n";
    }
}

}  // namespace schemagen
