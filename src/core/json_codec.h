#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace lumora {

// What a decoded list may cost, whatever the shape of its text. A list of more records than its
// kind's cap, or whose records take more than `bytes_per_byte` times the text's bytes (plus
// kDecodedAllowance), is refused while it is decoded, before it takes more: 30 MB of `{}` would
// otherwise be ten million records. The real lists are far inside both (see the README).
struct ListCap {
  std::size_t records;
  std::size_t bytes_per_byte;
};
// The real figures: the longest list and the most decoded bytes a byte of text takes.
inline constexpr ListCap kDrawListCap{200'000, 2};        // 5,797 draws; 0.64
inline constexpr ListCap kPrizeListCap{1'000, 4};         // 10 tiers; 1.74
inline constexpr ListCap kHotColdListCap{2'000, 6};       // 166 counts; 2.41
inline constexpr ListCap kFavouriteListCap{100'000, 10};  // saved a tap at a time; 4.3
// Decoded bytes every list may take beyond its share, so that a short text always decodes.
inline constexpr std::size_t kDecodedAllowance = 64 * 1024;

enum class DecodeRefusal {
  none,
  not_a_list,        // not one JSON array, or a fault anywhere in it
  too_many_records,  // over its kind's record cap
  too_large,         // its records would take more than its kind's bytes per byte
};

// "holds more than 1000 records" and the like, for a log line after the list's name.
std::string describe(DecodeRefusal refusal, const ListCap& cap);

// What a decode passed over: list elements that are not JSON objects are skipped and the rest
// of the list is kept; and why a list was refused.
struct DecodeStats {
  std::size_t skipped = 0;
  DecodeRefusal refused = DecodeRefusal::none;
};

// Each decoder gives nothing when the text is not one JSON array (cut short, garbage, an
// object, trailing bytes) or is over its kind's cap (ListCap). Without `stats`, skipped
// elements and a refusal over a cap are reported with one log line.
std::optional<std::vector<DrawRecord>> decode_draw_list(std::string_view json,
                                                        DecodeStats* stats = nullptr);
std::optional<std::vector<PrizeRecord>> decode_prize_list(std::string_view json,
                                                          DecodeStats* stats = nullptr);
std::optional<std::vector<HotColdRecord>> decode_hotcold_list(std::string_view json,
                                                              DecodeStats* stats = nullptr);
std::optional<std::vector<FavouriteRecord>> decode_favourites(std::string_view json,
                                                              DecodeStats* stats = nullptr);

// A decoder that keeps its parser's buffers from one document to the next. A std::string whose
// capacity leaves room for the parser's padding (as Utility::jsonFile returns it) is parsed in
// place; any other text is copied first.
class JsonDecoder {
 public:
  JsonDecoder();
  ~JsonDecoder();
  JsonDecoder(const JsonDecoder&) = delete;
  JsonDecoder& operator=(const JsonDecoder&) = delete;

  std::optional<std::vector<DrawRecord>> draw_list(const std::string& json,
                                                   DecodeStats* stats = nullptr);
  std::optional<std::vector<PrizeRecord>> prize_list(const std::string& json,
                                                     DecodeStats* stats = nullptr);
  std::optional<std::vector<HotColdRecord>> hotcold_list(const std::string& json,
                                                         DecodeStats* stats = nullptr);
  std::optional<std::vector<FavouriteRecord>> favourites(const std::string& json,
                                                         DecodeStats* stats = nullptr);

  // Reads a whole file into a buffer the decoder keeps from one file to the next, padded for
  // the parser, so the decoders below parse it where it was read. False (and an empty text)
  // when the file cannot be opened or read.
  bool read_file(const std::filesystem::path& path);
  // The text of the last file read_file read.
  std::string_view file_text() const;
  // Decoders of that text.
  std::optional<std::vector<DrawRecord>> file_draw_list(DecodeStats* stats = nullptr);
  std::optional<std::vector<PrizeRecord>> file_prize_list(DecodeStats* stats = nullptr);
  std::optional<std::vector<HotColdRecord>> file_hotcold_list(DecodeStats* stats = nullptr);
  std::optional<std::vector<FavouriteRecord>> file_favourites(DecodeStats* stats = nullptr);

  // Room for files and documents of up to `bytes` at once, so that a run of ever larger files
  // does not reallocate for each.
  void reserve(std::size_t bytes);
  // Gives back the parser's and the file buffer's memory (about twice the largest document
  // decoded); the next document allocates them again. For the end of a run of documents after
  // which none may come for a long while: start-up's data step, a round of feed answers.
  void release_buffers();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Bytes of padding the parser reads past the end of a text (see JsonDecoder).
std::size_t json_padding();

// Encoders write one JSON array, fields in their fixed order; absent fields are left out,
// numbers are written as JSON numbers, texts as strings.
// Favourites: draw_no, drawtype, no1..no8, cdate when present, used.
std::string encode_favourites(const std::vector<FavouriteRecord>& favs);
// Draw records: draw_no, draw_type, draw_date_cn, draw_date_en, no1..no12.
std::string encode_draw_list(const std::vector<DrawRecord>& records);
// Prize tiers: prize, prize_amount, prize_unit.
std::string encode_prize_list(const std::vector<PrizeRecord>& records);
// Hot and cold records: draw_type, numbers, total.
std::string encode_hotcold_list(const std::vector<HotColdRecord>& records);

}  // namespace lumora
