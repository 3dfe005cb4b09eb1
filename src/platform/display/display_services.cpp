/*
 * Keeps one global pointer to the installed services, null until set, without owning them.
 */
#include "platform/display/display_services.h"

namespace lumora::platform {
namespace {
DisplayServices* current = nullptr;
}

DisplayServices* display_services() { return current; }
void set_display_services(DisplayServices* services) { current = services; }

}  // namespace lumora::platform
