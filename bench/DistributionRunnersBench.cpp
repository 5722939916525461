// A batch distribution of 240 stores (each with its layout and two sections' layouts, to a
// PDF folder) drained by 1, 2 and 4 oxel-distrib runners on four cores, beside a plain program
// that writes the same number of pages per store with QPdfWriter and merges them with qpdf.
// Prints the times, the speed-up of 2 and 4 runners over one, and the ratio of one runner to
// the plain program; checks that every store has exactly one document and none ran twice.
// Needs the test server: eval "$(scripts/pg-test-server start)" first.
#include "PgTestDatabase.h"
#include "PdfTools.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets both the number of store rows inserted and the number of pages and merges the plain program
// does, so the two sides stay comparable. DrainWith also compares its job and document counts with
// it.
const int kStores = 240;
// Must stay below 10, because StoreRows builds section ids as store * 10 + k.
const int kSectionsPerStore = 2;

// The state Prepare fills once and the runs then share. It owns the database, so the rows of all
// three requests live until main returns.
struct BenchSetting {
    std::unique_ptr<testsupport::PgTestDatabase> database;
    fs::path root;
    fs::path passFile;
    std::string dsn;
};

// Builds one SQL batch. Each master row comes before the location row that refers to it, and the
// sections come after their store. All stores name location 1, which Prepare inserts ahead of this
// text, and destination set 5, which DrainWith fills for each run.
std::string StoreRows()
{
    std::string sql;
    for (int s = 1; s <= kStores; ++s) {
        const std::string id = std::to_string(s);
        sql += "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (" + id + ", 'Store " + id + "');";
        sql += "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv1loc_id, destination_set_id) VALUES (" +
               id + ", 'S" + id + "', " + id + ", 1, 5);";
        for (int k = 1; k <= kSectionsPerStore; ++k) {
            // Store 240 gets sections 2401 and 2402, store 24 gets 241 and 242, so ids of
            // different stores do not meet.
            const std::string section = std::to_string(s * 10 + k);
            sql += "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (" + section + ", 'Bay " + section + "');";
            sql += "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7mast_id, lv4loc_id, lv1loc_id, record_type,"
                   " layer) VALUES (" + section + ", 'P" + section + "', " + section + ", " + id + ", 1, 'L', 1);";
        }
    }
    return sql;
}

// Sets up the database, the scratch folder, the password file and the print set. The order
// matters: the password file and the data source name both need the database to exist.
void Prepare(BenchSetting& setting)
{
    setting.database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                      testsupport::SchemaTemplate());
    setting.root = fs::temp_directory_path() / ("oxel-distrib-bench-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder of this name may remain from an earlier run.
    fs::remove_all(setting.root);
    fs::create_directories(setting.root / "machine");
    setting.passFile = setting.root / "pgpass";
    // The host, port and database fields are wildcards, so the line matches on the user alone. The
    // temporary stream closes at the end of the statement, so the password is on disk before any
    // runner starts.
    std::ofstream(setting.passFile) << "*:*:*:" << setting.database->User() << ":" << setting.database->Password()
                                    << "\n";
    // libpq ignores a password file that group or others can access, so the mode is replaced by
    // owner read and write.
    fs::permissions(setting.passFile, fs::perms::owner_read | fs::perms::owner_write);
    setting.dsn = setting.database->DataSourceName("oxel_distrib_bench");
    // Print level 11 covers level 4 with the store bookmark and 17 covers level 7 with the section
    // bookmark. With two sections, that is three layouts a store.
    setting.database->Execute(
        "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid) VALUES (1, 'C1');"
        "INSERT INTO tsyapp.bookmark (bookmark_id, mark_name, mod_type_lkup_id, key_level) VALUES"
        " (3, 'Store Layout', 0, 4), (4, 'Section Layout', 0, 7);"
        "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (1, 'Stores');"
        "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (11, 1, 4), (17, 1, 7);"
        "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
        " page_layout, print_segments, oversets_id) VALUES (1, 11, 1, 3, 0, 0, 0, -1), (1, 17, 1, 4, 0, 0, 0, -1);" +
        StoreRows());
}

// One request of every store to a fresh folder, drained by that many runners on cores 0 to 3.
double DrainWith(BenchSetting& setting, int runners, int request, bool& sound)
{
    // The runner count is in the name, so PDFs of an earlier drain are not counted in this one.
    const fs::path out = setting.root / ("out" + std::to_string(runners));
    fs::create_directories(out);
    // Replaces the destination so that set 5 points at this run's folder, then adds the request.
    // The request id must be new for each call, since the checks below select by it.
    setting.database->Execute(
        "DELETE FROM tsyapp.destination; INSERT INTO tsyapp.destination (destination_id, destination_set_id,"
        " destination_type, destination_name, file_type, param1) VALUES (501, 5, 1, 'Folder', 'PDF', '" +
        out.string() +
        "');"
        "INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2, num_parm4, num_parm5,"
        " num_parm6, bigchar_parm9) VALUES (" +
        std::to_string(request) + ", " + std::to_string(request * 10) + ", 501, 3, 1, 5, 0, 1, 1, 'bench')");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSFILE", QString::fromStdString(setting.passFile.string()));
    environment.insert("OXEL_MACHINE_REGISTRY_DIR", QString::fromStdString((setting.root / "machine").string()));
    // Taken before the processes start, so the time includes their start-up as well as the drain.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int r = 0; r < runners; ++r) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Every runner is held to the same four cores, so a larger count adds processes but no
        // processors.
        process->start("taskset", {"-c", "0-3", OXEL_DISTRIB, "--dsn", QString::fromStdString(setting.dsn), "--user",
                                   QString::fromStdString(setting.database->User()), "--drain", "--runner-id",
                                   QString("bench:%1:%2").arg(runners).arg(r)});
        process->waitForStarted(10000);
        processes.push_back(std::move(process));
    }
    // Waits without a limit. Whatever the order of finishing, the loop ends when the slowest
    // runner does.
    for (auto& process : processes)
        process->waitForFinished(-1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string id = std::to_string(request);
    const bool done = setting.database->QueryValue("SELECT status FROM tsydata.request WHERE request_id = " + id) == "2";
    // Only rows finished at attempt 1 count: if one store of the 240 stood at attempt 2, the count
    // would be 239 and the check would fail.
    const bool once = setting.database->QueryValue("SELECT count(*) FROM tsydata.distrib_store_job WHERE request_id = " +
                                                   id + " AND status = 2 AND attempt = 1") == std::to_string(kStores);
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(out))
        documents += entry.path().extension() == ".pdf" ? 1 : 0;
    // Only ever turns from true to false, so one bad drain fails the whole run even if later ones
    // pass.
    sound = sound && done && once && documents == kStores;
    std::printf("%d runner(s): %.2f s, %d documents, request %s, every store once: %s\n", runners, seconds, documents,
                done ? "done" : "NOT done", once ? "yes" : "NO");
    return seconds;
}

// The same pages written by a plain program: per store, cover, contents and one page per view
// as separate PDF files through QPdfWriter, merged into one document with qpdf.
double PlainPages(const BenchSetting& setting)
{
    const fs::path out = setting.root / "plain";
    fs::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    for (int s = 1; s <= kStores; ++s) {
        std::vector<std::string> pages;
        // Cover, contents and the store's view make 3, plus 2 section views: five pages.
        for (int p = 0; p < 3 + kSectionsPerStore; ++p) {
            // The page files are overwritten for every store; only the merged S1.pdf to S240.pdf
            // remain.
            const std::string file = (out / ("page" + std::to_string(p) + ".pdf")).string();
            QPdfWriter writer(QString::fromStdString(file));
            writer.setResolution(600);
            QPainter painter(&writer);
            painter.setFont(QFont("Arial", 10));
            // At 600 dpi the rows are a quarter inch apart and end at 600 + 19 * 150 = 3450,
            // inside the rectangle's lower edge at 3700.
            for (int row = 0; row < 20; ++row)
                painter.drawText(600, 600 + row * 150, QString("Store %1 page %2 row %3").arg(s).arg(p).arg(row));
            painter.drawRect(500, 500, 4000, 3200);
            // Ending the painter completes the PDF, which qpdf reads after the loop.
            painter.end();
            pages.push_back(file);
        }
        // Starts from an empty document and takes all pages of the listed files in order; the
        // later "--" closes that list before the output name.
        QStringList arguments{"--empty", "--pages"};
        for (const std::string& page : pages)
            arguments << QString::fromStdString(page);
        arguments << "--" << QString::fromStdString((out / ("S" + std::to_string(s) + ".pdf")).string());
        QProcess::execute("qpdf", arguments);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    testsupport::SetUpProcessEnvironment();
    QGuiApplication app(argc, argv);
    BenchSetting setting;
    Prepare(setting);
    // Decides the exit code alone. The goals printed with the ratios are for the reader, and
    // missing them does not fail the run.
    bool sound = true;
    const double one = DrainWith(setting, 1, 1, sound);
    const double two = DrainWith(setting, 2, 2, sound);
    const double four = DrainWith(setting, 4, 3, sound);
    const double plain = PlainPages(setting);
    std::printf("plain QPdfWriter + qpdf: %.2f s\n", plain);
    // Times are divided one over many, so 60 s against 20 s prints 3.00x.
    std::printf("speed-up of 2 runners over 1: %.2fx\n", one / two);
    std::printf("speed-up of 4 runners over 1: %.2fx (goal at least 2.5x)\n", one / four);
    std::printf("ratio of 1 runner to the plain program: %.2fx (goal at most 2x)\n", one / plain);
    fs::remove_all(setting.root);
    return sound ? 0 : 1;
}
