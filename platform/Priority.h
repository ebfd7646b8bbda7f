#pragma once
// Lowering the scheduling priority for long generation runs, so that the rest
// of the machine stays responsive. The engine never does it itself: the front
// end that wants it calls this (the command line for its process, the desktop
// program on its worker thread).
//
// Threads: affects the calling thread only (Linux keeps nice values per thread;
// a single-threaded program thus lowers the whole process).
#include "platform/Host.h"

#include <string_view>

namespace bv {

// Danish, kept as the original shows it in every language: "SetPriorityClass did not work" / "Ugh".
inline constexpr std::string_view kPriorityFailedText = "SetPriorityCLASS virkede ikke";
inline constexpr std::string_view kPriorityFailedCaption = "ØV";

// Sets the calling thread to the idle level (nice 19). It is not raised again
// after a run. On failure reports "SetPriorityCLASS virkede ikke" / "ØV" and
// answers false.
bool lowerPriority(Host& host);

}  // namespace bv
