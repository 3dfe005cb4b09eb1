/*
 * Looks the caption up afresh on each call, in the language `values` holds.
 */
#include "screens/common/screen_context.h"

#include "core/translations.h"

namespace lumora::screens {

std::string_view ScreenContext::text(std::string_view id) const {
  return lookup_text(id, values.lang);
}

}  // namespace lumora::screens
