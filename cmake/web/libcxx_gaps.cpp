/*
 * Converts double and float to text and back through double-conversion, inside namespace std so
 * that callers use the standard names. The to_chars overloads go through one helper that asks for
 * the shortest digits, lays them out in a local buffer and copies them out only if they fit. The
 * from_chars overloads share a template that deals with the sign, infinities and NaN itself and
 * gives the converter only text starting with a digit or a point. Nothing is allocated for the
 * text or kept between calls.
 */
#include "libcxx_gaps.h"

#include <double-conversion/double-conversion.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringToDoubleConverter;

// All or nothing: when the text does not fit, the buffer is left untouched and the result points
// at last. No terminating zero is written.
std::to_chars_result put(char* first, char* last, std::string_view text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The shortest digits of the value, laid out as std::to_chars without a format does: fixed or
// scientific, whichever is shorter (fixed on a tie), the exponent with at least two digits.
std::to_chars_result shortest(char* first, char* last, double value, bool single) {
  // NaN and the infinities must leave here, as DoubleToAscii takes finite values only.
  if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
  char digits[32];
  bool negative = false;
  int length = 0, point = 0;
  DoubleToStringConverter::DoubleToAscii(
      value, single ? DoubleToStringConverter::SHORTEST_SINGLE : DoubleToStringConverter::SHORTEST,
      0, digits, sizeof digits, &negative, &length, &point);
  // The digits read as 0.DIGITS times ten to the power of point, so 1.5 gives "15" with point 1
  // and exponent 0.
  const int exponent = point - 1;
  const int exp_abs = exponent < 0 ? -exponent : exponent;
  const int exp_digits = exp_abs >= 100 ? 3 : 2;
  // Both lengths omit the minus sign, which costs the same either way. 100000 has one digit and
  // point 6: scientific takes 5, fixed 6, so it becomes 1e+05. 0.001 takes 5 both ways and stays
  // fixed.
  const int sci_len = length + (length > 1 ? 1 : 0) + 2 + exp_digits;
  const int fixed_len = point <= 0 ? 2 - point + length : (point < length ? length + 1 : point);
  char out[400];
  int n = 0;
  if (negative) out[n++] = '-';
  if (fixed_len <= sci_len) {
    if (point <= 0) {
      out[n++] = '0';
      out[n++] = '.';
      for (int i = 0; i < -point; ++i) out[n++] = '0';
      for (int i = 0; i < length; ++i) out[n++] = digits[i];
    } else {
      // Zeros fill the places between the last digit and the point: "12" with point 5 gives 12000.
      for (int i = 0; i < point; ++i) out[n++] = i < length ? digits[i] : '0';
      if (point < length) {
        out[n++] = '.';
        for (int i = point; i < length; ++i) out[n++] = digits[i];
      }
    }
  } else {
    out[n++] = digits[0];
    if (length > 1) {
      out[n++] = '.';
      for (int i = 1; i < length; ++i) out[n++] = digits[i];
    }
    out[n++] = 'e';
    out[n++] = exponent < 0 ? '-' : '+';
    if (exp_digits == 3) out[n++] = static_cast<char>('0' + exp_abs / 100);
    out[n++] = static_cast<char>('0' + exp_abs / 10 % 10);
    out[n++] = static_cast<char>('0' + exp_abs % 10);
  }
  return put(first, last, std::string_view(out, static_cast<size_t>(n)));
}

// Only the input is folded to lower case, so word must be given in lower case.
bool starts_with_nocase(const char* first, const char* last, std::string_view word) {
  if (static_cast<size_t>(last - first) < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = first[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// std::from_chars in the general format: an optional '-', no '+' or spaces, the longest
// prefix that is a number; out of range leaves the value as it was.
template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
  const char* p = first;
  bool negative = false;
  if (p < last && *p == '-') negative = true, ++p;
  if (starts_with_nocase(p, last, "inf")) {
    p += starts_with_nocase(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (starts_with_nocase(p, last, "nan")) {
    p += 3;
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  // The converter would accept a sign of its own, so "+1" and "--1" have to be refused before it,
  // along with empty text and a lone "-".
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) return {first, std::errc::invalid_argument};
  const StringToDoubleConverter converter(StringToDoubleConverter::ALLOW_TRAILING_JUNK, 0.0,
                                          std::numeric_limits<double>::quiet_NaN(), nullptr,
                                          nullptr);
  int used = 0;
  const int length = static_cast<int>(last - p);
  // A float is rounded straight from the text; going through a double first could round twice.
  const double parsed = std::is_same_v<T, float> ? converter.StringToFloat(p, length, &used)
                                                 : converter.StringToDouble(p, length, &used);
  if (used == 0 || std::isnan(parsed)) return {first, std::errc::invalid_argument};
  // The number is still consumed: for "1e999" the result points past it, with value unchanged.
  if (std::isinf(parsed)) return {p + used, std::errc::result_out_of_range};
  value = static_cast<T>(negative ? -parsed : parsed);
  return {p + used, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, double value) {
  return shortest(first, last, value, false);
}
// Asking for single precision keeps 0.1f as "0.1" rather than the longer digits of the double it
// widens to.
to_chars_result to_chars(char* first, char* last, float value) {
  return shortest(first, last, value, true);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  return parse(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
  return parse(first, last, value);
}

}  // namespace std
