#include "platform/Priority.h"

#include <sys/resource.h>

namespace bv {

bool lowerPriority(Host& host) {
    // The idle class of a desktop scheduler is the weakest nice level here.
    if (::setpriority(PRIO_PROCESS, 0, 19) == 0) return true;
    host.report(kPriorityFailedText, kPriorityFailedCaption, Icon::Error);
    return false;
}

}  // namespace bv
