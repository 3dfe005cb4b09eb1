#pragma once

#include <functional>

namespace lumora::platform {

// Makes every write of the documents directory so far last, then runs done(true), or
// done(false) when it cannot. Natively a write is on disk when it returns (written, flushed,
// renamed), so done runs at once. In the browser the directory is a copy in memory of what
// IndexedDB keeps: done runs on the event thread once IndexedDB has every write so far.
void sync_documents(std::function<void(bool stored)> done);

}  // namespace lumora::platform
