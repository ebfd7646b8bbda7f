#pragma once
// OpTransport: the parameter dialog's transfer record, the seven fuzzy
// parameters as decimal texts in dialog order. The dialog's edit fields take at
// most kDialogDigits characters; the record itself holds any value, so a record
// made from values above 999 (read from a file) is complete and nothing overflows.
// ParameterCommands (beside it) converts it to and from FuzzyParametre.
//
// Threads: a plain value; one thread at a time per object, copies are
// independent.
#include <string>

namespace bv {

struct OpTransport {
    static constexpr int kDialogDigits = 3;

    // Each field is the FuzzyParametre value of the same name, as text.
    std::string procentBrug;    // "percent use": % chance that a later fitting word is exchanged in
    std::string samlMax;        // "collect max": words collected before exchanging starts
    std::string blandtMax;      // "among max": exchanges one search may make
    std::string AGrclille;      // "small return": its size
    std::string AGtidlille;     // "small time": seconds before the next timed return
    std::string AGstortit;      // "large often": small returns before a large one
    std::string AGantalrcstor;  // "count large return": the size of a large return
};

}  // namespace bv
