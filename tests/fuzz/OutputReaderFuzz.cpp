// A libFuzzer target for one program of the table of readers (QUELVANT_FUZZ_PROGRAM): the bytes
// are recognised as the table recognises a file, read in memory with that program's reader, and
// what it yields goes through the listing and the ESI records of every label style. A reader may
// refuse the bytes with an Error; anything else (a crash, a sanitizer report, another exception)
// is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/Error.h"
#include "common/LineReader.h"
#include "esi/EsiBlockLoader.h"
#include "input/OutputReaders.h"

namespace {

const quelvant::OutputReader& fuzzedReader() {
    for (const quelvant::OutputReader& entry : quelvant::OutputReaders())
        if (entry.Program == QUELVANT_FUZZ_PROGRAM) return entry;
    __builtin_trap();  // a target for a program the table does not have
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quelvant;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        LineReader reader("fuzz.out", bytes);
        RecogniseOutput(reader);
        ReaderNotes notes;
        const ExcitedStates states = fuzzedReader().Read(reader, notes);
        ListStates(states.Table, '.');
        for (int style = 1; style <= 7; ++style)
            BuildEsiRecords(states.Block, "fuzz.out", states.Table.StateCount, style,
                            states.AlphaExcess);
    } catch (const Error&) {
    }
    return 0;
}
