/*
 * Loads libcurl at run time and fills a table of its functions for callers to go through. The
 * first curl_library() call opens the library, resolves the symbols and runs curl's global
 * initialisation; the table is handed out only if all three succeed. The result, null included, is
 * kept for the rest of the process, so a failed load is not retried.
 */
#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "log/log.h"

namespace lumora::platform {
namespace {

template <typename F>
bool resolve(void* handle, const char* name, F& out) {
  // F is deduced from the destination, whose type comes from curl's own header, so the cast
  // restores the declared signature.
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out) log_error(std::string("libcurl: no ") + name);
  return out != nullptr;
}

const CurlLibrary* load() {
  // The soname of the ABI the headers describe; the unversioned name only where a build
  // has nothing else.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) handle = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror describes the latest failure, here the one for the unversioned name.
    const char* why = dlerror();
    log_error(std::string("libcurl cannot be loaded: ") + (why ? why : "not found"));
    return nullptr;
  }
  static CurlLibrary lib;
  decltype(&::curl_global_init) global_init = nullptr;
  // The chain stops at the first missing symbol, so one failure gives one log line and leaves the
  // later fields null.
  const bool ok = resolve(handle, "curl_global_init", global_init) &&
                  resolve(handle, "curl_easy_init", lib.easy_init) &&
                  resolve(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
                  resolve(handle, "curl_easy_setopt", lib.easy_setopt) &&
                  resolve(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
                  resolve(handle, "curl_easy_strerror", lib.easy_strerror) &&
                  resolve(handle, "curl_multi_init", lib.multi_init) &&
                  resolve(handle, "curl_multi_cleanup", lib.multi_cleanup) &&
                  resolve(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
                  resolve(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
                  resolve(handle, "curl_multi_perform", lib.multi_perform) &&
                  resolve(handle, "curl_multi_info_read", lib.multi_info_read) &&
                  resolve(handle, "curl_multi_poll", lib.multi_poll) &&
                  resolve(handle, "curl_multi_strerror", lib.multi_strerror);
  if (!ok) return nullptr;  // the handle stays open: harmless, and nothing else may use it
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    log_error("libcurl: global initialisation failed");
    return nullptr;
  }
  return &lib;
}

}  // namespace

const CurlLibrary* curl_library() {
  static const CurlLibrary* lib = load();  // once, on the one event thread
  return lib;
}

}  // namespace lumora::platform
