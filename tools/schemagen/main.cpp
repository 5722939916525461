// schemagen OUTDIR FILE.schema...: reads the schema description and writes OUTDIR/schema.sql
// (tables of tsydata and tsyapp) and OUTDIR/schemamap.sql (the map's tables and rows).
#include "SchemaDescription.h"
#include "SqlWriter.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// Exits with 2 when arguments are missing and with 1 when a description has a fault or an output
// cannot be written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: schemagen OUTDIR FILE.schema...\n";
        return 2;
    }
    std::string outDir = argv[1];
    schemagen::SchemaDescription description;
    try {
        for (int i = 2; i < argc; ++i)
            description.ParseFile(argv[i]);
        // Runs once, after the last file is parsed, since a column may refer to a table from
        // another file.
        description.Resolve();
    } catch (const schemagen::DescriptionError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    // Writes to NAME.tmp and renames it at the end, so a failed write leaves an earlier output as
    // it was.
    auto write = [&](const std::string& name, auto writer) {
        std::string path = outDir + "/" + name;
        std::string temp = path + ".tmp";
        {
            // The inner block ends the stream's life, closing the file before the rename.
            std::ofstream out(temp, std::ios::trunc);
            writer(description, out);
            if (!out.good()) {
                std::cerr << "schemagen: cannot write " << temp << "\n";
                return false;
            }
        }
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            std::cerr << "schemagen: cannot write " << path << "\n";
            return false;
        }
        return true;
    };
    if (!write("schema.sql", schemagen::WriteSchemaSql) || !write("schemamap.sql", schemagen::WriteMapSql))
        return 1;
    return 0;
}
