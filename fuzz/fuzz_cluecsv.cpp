// Clue memory CSV import: whatever the file holds, an import adds all of it
// or nothing; what it added exports and imports into a fresh memory again
// with every field as it was (formula guards included).
#include "FuzzSupport.h"
#include "clues/ClueMemory.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 100000) return 0;
    const std::string in = bvfuzz::writeScratch("in.csv", data, size);
    const std::string a = bvfuzz::scratchPath("a.sqlite"), b = bvfuzz::scratchPath("b.sqlite");
    for (const std::string& f : {a, b})
        for (const char* ext : {"", "-wal", "-shm", "-journal"}) std::remove((f + ext).c_str());
    bv::ClueMemory m;
    if (!m.open(a)) bvfuzz::fail("a fresh memory did not open");
    bv::ClueMemory::CsvImport got;
    const bool imported = m.importCsv(in, got);
    const long long count = m.count();
    if (!imported && count != 0) bvfuzz::fail("a refused import added records");
    if (imported && static_cast<std::size_t>(count) != got.stored) bvfuzz::fail("the stored count is wrong");
    if (got.stored + got.unchanged + got.skipped != got.read) bvfuzz::fail("the counts do not add up");
    const std::string out1 = bvfuzz::scratchPath("out1.csv"), out2 = bvfuzz::scratchPath("out2.csv");
    if (!m.exportCsv(out1)) bvfuzz::fail("export failed");
    bv::ClueMemory n;
    if (!n.open(b)) bvfuzz::fail("a second fresh memory did not open");
    if (!n.importCsv(out1)) bvfuzz::fail("an export did not import");
    if (n.count() != count) bvfuzz::fail("the export lost records");
    if (!n.exportCsv(out2)) bvfuzz::fail("second export failed");
    if (bvfuzz::readScratch(out1) != bvfuzz::readScratch(out2)) bvfuzz::fail("export and import changed a field");
    return 0;
}
