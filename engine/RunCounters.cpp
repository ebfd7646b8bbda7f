/*
 * Formats an attempt start as local date and clock time, empty for zero.
 */
#include "engine/RunCounters.h"

namespace bv {

std::string attemptStartText(std::time_t t) {
    if (t == 0) return {};
    std::tm tmv{};
    localtime_r(&t, &tmv);
    char buf[64];
    std::strftime(buf, sizeof buf, "%d-%m-%Y %H:%M:%S", &tmv);
    return buf;
}

}  // namespace bv
