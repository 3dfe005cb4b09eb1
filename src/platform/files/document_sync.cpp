/*
 * Reports success inside the call itself; an empty callback is skipped.
 */
#include "platform/files/document_sync.h"

namespace lumora::platform {

void sync_documents(std::function<void(bool stored)> done) {
  if (done) done(true);
}

}  // namespace lumora::platform
