// Writes the PostgreSQL DDL of a schema description and the rows of the schema map's tables.
#pragma once

#include <ostream>
#include <string>

namespace schemagen {

class SchemaDescription;

// The CREATE SCHEMA, CREATE TABLE and CREATE INDEX statements of tsydata and tsyapp.
void WriteSchemaSql(const SchemaDescription& description, std::ostream& out);

// The schema map's own tables in tsyapp (map_tables, map_fields, ...) and their rows.
void WriteMapSql(const SchemaDescription& description, std::ostream& out);

// A text literal of SQL: quoted, embedded quotes doubled.
std::string SqlText(const std::string& text);

}  // namespace schemagen
