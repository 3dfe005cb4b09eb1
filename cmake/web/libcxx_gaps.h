#pragma once
// The C++20 library calls that the browser build's libc++ (14) lacks and the code makes:
// force-included into every C++ file of that build only, so no source asks which standard
// library it was built with. Floating-point to_chars/from_chars give exactly what the native
// library gives (the shortest form that reads back as the same value), through
// double-conversion, not printf.

#include <charconv>
#include <cstddef>
#include <memory>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
template <class T>
  requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}
template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
  return unique_ptr<T>(new remove_extent_t<T>[n]);
}
#endif

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format fmt = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format fmt = chars_format::general);

}  // namespace std
