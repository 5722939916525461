// A program of its own that drives "Tessary.Document" of the running application over the
// bus: it runs the calls its arguments name, in order, and writes one line per answer.
//   ids LEVEL ENTITY        GetIDs:           "ids <status>: <id> <id> ..."
//   walk LEVEL ENTITY       GetFirstID, then GetNextID until pos leaves 1, and once more:
//                           "walk: <id>/<pos> <id>/<pos> ..."
//   layout LEVEL ID         CreateLayoutView: "layout: <variant type>"
//   grid ID LEVEL TYPE      CreateGridView:   "grid: <variant type>"
//   pog ID                  LoadPlanogram:    "pog: <variant type>"
// A raised exception is written as "error: <text>"; no object: "no object <code>", exit 1.
#include "afxdisp.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const BYTE kIdParams[] = VTS_I2 VTS_I2 VTS_PVARIANT;

short Short(const char* text) { return static_cast<short>(std::atoi(text)); }

void Ids(COleDispatchDriver& doc, short level, short entity)
{
    COleVariant list;
    SCODE status = -1;
    doc.InvokeHelper(3, DISPATCH_METHOD, VT_ERROR, &status, kIdParams, level, entity, &list);
    std::string line = "ids " + std::to_string(status) + ":";
    if (list.vt == (VT_ARRAY | VT_I4)) {
        LONG upper = -1;
        SafeArrayGetUBound(list.parray, 1, &upper);
        for (LONG i = 0; i <= upper; ++i) {
            LONG id = 0;
            SafeArrayGetElement(list.parray, &i, &id);
            line += " " + std::to_string(id);
        }
    } else {
        line += " no array";
    }
    std::printf("%s\n", line.c_str());
}

void Walk(COleDispatchDriver& doc, short level, short entity)
{
    COleVariant pos;
    long id = 0;
    doc.InvokeHelper(4, DISPATCH_METHOD, VT_I4, &id, kIdParams, level, entity, &pos);
    std::string line = "walk: " + std::to_string(id) + "/" + std::to_string(pos.lVal);
    while (pos.vt == VT_I4 && pos.lVal == 1) {
        doc.InvokeHelper(5, DISPATCH_METHOD, VT_I4, &id, kIdParams, level, entity, &pos);
        line += " " + std::to_string(id) + "/" + std::to_string(pos.lVal);
    }
    doc.InvokeHelper(5, DISPATCH_METHOD, VT_I4, &id, kIdParams, level, entity, &pos);
    line += " " + std::to_string(id) + "/" + std::to_string(pos.lVal);
    std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    AfxOleInit();
    COleDispatchDriver doc;
    COleException error;
    if (!doc.CreateDispatch("Tessary.Document", &error)) {
        std::printf("no object %ld\n", static_cast<long>(error.m_sc));
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string call = argv[i];
        const int at = i;
        i += call == "pog" ? 1 : call == "grid" ? 3 : 2;
        if (i >= argc) {
            std::printf("too few values for %s\n", call.c_str());
            break;
        }
        char** const values = argv + at;  // the call's values are values[1], values[2], ...
        try {
            COleVariant result;
            if (call == "ids") {
                Ids(doc, Short(values[1]), Short(values[2]));
            } else if (call == "walk") {
                Walk(doc, Short(values[1]), Short(values[2]));
            } else if (call == "layout") {
                static const BYTE params[] = VTS_I2 VTS_I4;
                doc.InvokeHelper(2, DISPATCH_METHOD, VT_VARIANT, &result, params, Short(values[1]),
                                 std::atol(values[2]));
                std::printf("layout: %d\n", result.vt);
            } else if (call == "grid") {
                static const BYTE params[] = VTS_I4 VTS_I2 VTS_I2;
                doc.InvokeHelper(1, DISPATCH_METHOD, VT_VARIANT, &result, params, std::atol(values[1]),
                                 Short(values[2]), Short(values[3]));
                std::printf("grid: %d\n", result.vt);
            } else if (call == "pog") {
                static const BYTE params[] = VTS_I4;
                doc.InvokeHelper(6, DISPATCH_METHOD, VT_VARIANT, &result, params, std::atol(values[1]));
                std::printf("pog: %d\n", result.vt);
            } else {
                std::printf("unknown call %s\n", call.c_str());
            }
        } catch (COleDispatchException* e) {
            std::printf("error: %s\n", static_cast<LPCTSTR>(e->m_strDescription));
            e->Delete();
        } catch (COleException* e) {
            std::printf("error: %ld\n", static_cast<long>(e->m_sc));
            e->Delete();
        }
        std::fflush(stdout);
    }
    doc.ReleaseDispatch();
    return 0;
}
