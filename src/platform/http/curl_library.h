#pragma once
// libcurl, loaded when the first transfer starts instead of at process start: its chain of
// libraries (TLS, HTTP/2, LDAP, Kerberos...) is a large share of a cold start, and the first
// frame needs none of it.

#include <curl/curl.h>

namespace lumora::platform {

struct CurlLibrary {
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_strerror) multi_strerror;
};

// Loaded and globally initialised once, on the first call; null (and one log line) when the
// library or one of its functions cannot be found.
const CurlLibrary* curl_library();

}  // namespace lumora::platform
