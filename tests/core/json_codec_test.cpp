#include "core/json_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "log/log.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

TEST(DecodeDrawList, KeepsTextsAsReceived) {
  const auto list = decode_draw_list(R"([
    {"draw_no":"115000017","draw_type":"1","draw_date_cn":"115/02/26",
     "draw_date_en":"2026-02-26","no1":"05","no2":12,"no7":"08","extra":{"a":[1]}},
    {"draw_no":115000016,"draw_type":1,"no1":"\u0035","no12":"24"}
  ])");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  const DrawRecord& a = (*list)[0];
  EXPECT_EQ(a.draw_no(), "115000017");
  EXPECT_EQ(a.draw_date_cn(), "115/02/26");
  EXPECT_EQ(a.no(1), "05");  // shown with its zero ...
  EXPECT_EQ(a.no_value(1), 5);  // ... and matches a pick of 5
  EXPECT_EQ(a.no(2), "12");  // a JSON number reads the same
  EXPECT_EQ(a.kind(DrawField::no2), FieldKind::number);
  EXPECT_FALSE(a.has_no(3));
  const DrawRecord& b = (*list)[1];
  EXPECT_EQ(b.draw_no(), "115000016");
  EXPECT_EQ(b.draw_type(), "1");
  EXPECT_FALSE(b.has_draw_date_cn());  // listed without a date
  EXPECT_EQ(b.no(1), "5");
  EXPECT_EQ(b.no(12), "24");
}

TEST(DecodeDrawList, WrongTypesReadAsAbsent) {
  const auto list = decode_draw_list(
      R"([{"draw_no":null,"draw_date_cn":true,"no1":[5],"no2":{"v":5},"no3":"3"}])");
  ASSERT_TRUE(list);
  const DrawRecord& r = list->at(0);
  EXPECT_FALSE(r.has_draw_no());
  EXPECT_FALSE(r.has_draw_date_cn());
  EXPECT_FALSE(r.has_no(1));
  EXPECT_FALSE(r.has_no(2));
  EXPECT_EQ(r.no(3), "3");
}

TEST(DecodeDrawList, NotAJsonArrayGivesNothing) {
  const std::string good = R"([{"draw_no":"1","no1":"05"},{"draw_no":"2"}])";
  for (const std::string& bad : {
           good.substr(0, good.size() / 2),  // cut short
           good.substr(0, good.size() - 1),
           std::string(),
           std::string("   "),
           std::string("garbage"),
           std::string(R"({"draw_no":"1"})"),  // an object
           std::string("\"[]\""),
           good + " []",  // trailing bytes
           std::string("[\"\xff\xfe\"]"),  // not UTF-8
       }) {
    EXPECT_EQ(decode_draw_list(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(decode_draw_list("[]")->size(), 0u);
}

TEST(DecodeDrawList, SkipsElementsThatAreNotObjects) {
  LogCapture log;
  const auto list = decode_draw_list(R"([{"draw_no":"1"}, 5, "x", null, [], {"draw_no":"2"}])");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1].draw_no(), "2");
  EXPECT_EQ(log.lines().size(), 1u);

  DecodeStats stats;
  EXPECT_TRUE(decode_draw_list("[1, 2, {}]", &stats));
  EXPECT_EQ(stats.skipped, 2u);
  EXPECT_EQ(log.lines().size(), 1u);  // the caller reports it
}

TEST(DecodeDrawList, NamesAndTextsReadAsTheirUnescapedText) {
  // Spaces between the tokens and inside texts, escapes in names and texts.
  const auto list = decode_draw_list(
      "[ {\n \"dr\\u0061w_no\" : \"1\" ,\t\"no1\":\"0\\u0035\"  ,\"draw_type\": \"\\\"7\\\"\" ,"
      " \"draw_date_cn\" :\" 115/02/26 \"\r\n} ]");
  ASSERT_TRUE(list);
  const DrawRecord& r = list->at(0);
  EXPECT_EQ(r.draw_no(), "1");
  EXPECT_EQ(r.no(1), "05");
  EXPECT_EQ(r.draw_type(), "\"7\"");
  EXPECT_EQ(r.draw_date_cn(), " 115/02/26 ");

  const auto favs = decode_favourites(R"([{"c\u0064ate":"x","us\u0065d":true,"no\u0031":5}])");
  ASSERT_TRUE(favs);
  EXPECT_EQ(favs->at(0).cdate, "x");
  EXPECT_TRUE(favs->at(0).used);
  EXPECT_EQ(favs->at(0).no(1), 5);
}

TEST(DecodeLists, ARepeatedFieldCountsAsItsLastValue) {
  const auto draws = decode_draw_list(
      R"([{"no1":"05","no1":null,"no2":[1],"no2":"07","draw_no":1,"draw_no":"2"}])");
  ASSERT_TRUE(draws);
  EXPECT_FALSE(draws->at(0).has_no(1));
  EXPECT_EQ(draws->at(0).no(2), "07");
  EXPECT_EQ(draws->at(0).kind(DrawField::draw_no), FieldKind::text);

  const auto favs =
      decode_favourites(R"([{"used":true,"used":1,"cdate":"a","cdate":[],"no1":5,"no1":"6"}])");
  ASSERT_TRUE(favs);
  EXPECT_FALSE(favs->at(0).used);
  EXPECT_FALSE(favs->at(0).cdate.has_value());
  EXPECT_EQ(favs->at(0).no_field(1), FavValue::string("6"));
}

// A fault anywhere refuses the whole document, also in what no decoder reads (fields it does
// not know, values of a type it drops, elements that are not objects), as it did when every
// document was parsed whole before it was read.
TEST(DecodeLists, AFaultInWhatIsNotReadStillRefusesTheDocument) {
  struct Case {
    const char* bad;
    const char* good;  // the same with the fault mended
  };
  const Case cases[] = {
      {R"([{"draw_no":"1","x":tru}])", R"([{"draw_no":"1","x":true}])"},
      {R"([{"x":[1,{"a":nul}]}])", R"([{"x":[1,{"a":null}]}])"},
      {R"([{"x":falsey}])", R"([{"x":false}])"},
      {R"([{"x":01}])", R"([{"x":1}])"},
      {R"([{"x":1.}])", R"([{"x":1.5}])"},
      {R"([{"x":-}])", R"([{"x":-1}])"},
      {R"([{"x":18446744073709551616}])", R"([{"x":18446744073709551615}])"},
      {R"([{"x":"a\qb"}])", R"([{"x":"a\nb"}])"},
      {R"([{"\q":1}])", R"([{"\n":1}])"},
      {R"([{"x":[1}]}])", R"([{"x":[1]}])"},
      {R"([{"x":[1 2]}])", R"([{"x":[1,2]}])"},
      {R"([{"x":[1,]}])", R"([{"x":[1]}])"},
      {R"([{"x":{"a":1,}}])", R"([{"x":{"a":1}}])"},
      {R"([{"x":{"a" 1}}])", R"([{"x":{"a":1}}])"},
      {R"([{"x":{1:1}}])", R"([{"x":{"1":1}}])"},
      {R"([{"no1":[tru],"prize":{"a":01},"numbers":[-],"used":[nul]}])",
       R"([{"no1":[true],"prize":{"a":1},"numbers":[-1],"used":[null]}])"},
      {R"([tru,{}])", R"([true,{}])"},
      {R"([[1,],{}])", R"([[1],{}])"},
      {R"([{"a":"\x"},{}])", R"([{"a":"\/"},{}])"},
      {R"([{},])", R"([{}])"},
      {R"([{} {}])", R"([{},{}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    EXPECT_EQ(decode_draw_list(c.bad), std::nullopt);
    EXPECT_EQ(decode_prize_list(c.bad), std::nullopt);
    EXPECT_EQ(decode_hotcold_list(c.bad), std::nullopt);
    EXPECT_EQ(decode_favourites(c.bad), std::nullopt);
    EXPECT_TRUE(decode_draw_list(c.good));
    EXPECT_TRUE(decode_prize_list(c.good));
    EXPECT_TRUE(decode_hotcold_list(c.good));
    EXPECT_TRUE(decode_favourites(c.good));
  }
}

// Arrays and objects nest as deep as the parser always took them, and no deeper: 1023 that
// are not empty, the list and its record included; an empty one inside does not count.
TEST(DecodeLists, NestingAsDeepAsItWasEverTaken) {
  const auto nested = [](int arrays, const char* innermost) {
    std::string doc = R"([{"x":)";
    for (int i = 0; i < arrays; ++i) doc += "[";
    doc += innermost;
    for (int i = 0; i < arrays; ++i) doc += "]";
    return doc + "}]";
  };
  EXPECT_TRUE(decode_draw_list(nested(1021, "1")));
  EXPECT_TRUE(decode_draw_list(nested(1021, "[]")));
  EXPECT_TRUE(decode_favourites(nested(1020, "{\"a\":{}}")));
  EXPECT_EQ(decode_draw_list(nested(1022, "1")), std::nullopt);
  EXPECT_EQ(decode_favourites(nested(1021, "{\"a\":1}")), std::nullopt);
  EXPECT_EQ(decode_draw_list(nested(20000, "1")), std::nullopt);  // nor a stack overflow
  // The same for an element that is not an object.
  EXPECT_TRUE(decode_draw_list("[" + std::string(1022, '[') + std::string(1022, ']') + "]"));
  EXPECT_EQ(decode_draw_list("[" + std::string(1023, '[') + "1" + std::string(1023, ']') + "]"),
            std::nullopt);
}

TEST(DrawListCodec, ReEncodingKeepsTextsAndKinds) {
  const std::string json =
      R"([{"draw_no":"115000017","draw_type":7,"draw_date_en":"2026-02-26","no1":"05",)"
      R"("no2":12,"no12":"a\"b\\c\u0001"}])";
  const auto list = decode_draw_list(json);
  ASSERT_TRUE(list);
  EXPECT_EQ(encode_draw_list(*list), json);
  EXPECT_EQ(decode_draw_list(encode_draw_list(*list)), list);
}

// Found by fuzzing: a large non-integer number was written back as bare digits too large for
// the parser, so the file written from it (favourites too) did not load again; -0.0 came back
// as another text.
TEST(DrawListCodec, LargeNumbersSurviveEncodeAndDecode) {
  for (const char* number : {"155555555555555555552.2", "3244444444444444444443.0", "-1e300",
                             "1.5e18", "5.0", "-0.5", "-0.0", "-0"}) {
    SCOPED_TRACE(number);
    const auto draws = decode_draw_list(std::string(R"([{"no12":)") + number + "}]");
    ASSERT_TRUE(draws);
    const auto again = decode_draw_list(encode_draw_list(*draws));
    ASSERT_TRUE(again) << encode_draw_list(*draws);
    EXPECT_EQ(*again, *draws);
    const auto favs = decode_favourites(std::string(R"([{"no1":)") + number + "}]");
    ASSERT_TRUE(favs);
    const auto favs_again = decode_favourites(encode_favourites(*favs));
    ASSERT_TRUE(favs_again) << encode_favourites(*favs);
    EXPECT_EQ(*favs_again, *favs);
  }
}

TEST(PrizeAndHotCold, DecodeAndEncode) {
  const std::string prize =
      R"([{"prize":"頭獎","prize_amount":"100,000,000","prize_unit":0},{"prize":"貳獎"}])";
  const auto prizes = decode_prize_list(prize);
  ASSERT_TRUE(prizes);
  ASSERT_EQ(prizes->size(), 2u);
  EXPECT_EQ((*prizes)[0].prize_unit, "0");
  EXPECT_EQ((*prizes)[1].prize_amount, "");
  EXPECT_EQ(encode_prize_list(*prizes), prize);

  const std::string hot =
      R"([{"draw_type":"1","numbers":"7","total":"301"},{"draw_type":2,"numbers":"0","total":5}])";
  const auto records = decode_hotcold_list(hot);
  ASSERT_TRUE(records);
  EXPECT_EQ((*records)[0].game_code(), 1);
  EXPECT_TRUE((*records)[0].draw_type_is_text);
  EXPECT_FALSE((*records)[1].draw_type_is_text);
  EXPECT_EQ((*records)[1].game_code(), std::nullopt);  // a JSON number never matches
  EXPECT_EQ((*records)[1].total, "5");
  EXPECT_EQ(encode_hotcold_list(*records), hot);
}

TEST(Favourites, RoundTripKeepsRecordsOrderKindsAndCdate) {
  const std::string file =
      R"([{"draw_no":"","drawtype":1,"no1":3,"no2":8,"no3":11,"no4":20,"no5":30,"no6":38,)"
      R"("no7":2,"no8":"","cdate":"2019-05-01","used":true},)"
      R"({"draw_no":2,"drawtype":2,"no1":1,"no2":2,"no3":3,"no4":4,"no5":5,"no6":6,"no7":"",)"
      R"("no8":"","used":true},)"
      R"({"draw_no":"","drawtype":"","no1":"","no2":"","no3":"","no4":"","no5":"","no6":"",)"
      R"("no7":"","no8":"","cdate":"","used":false}])";
  const auto favs = decode_favourites(file);
  ASSERT_TRUE(favs);
  ASSERT_EQ(favs->size(), 3u);
  EXPECT_EQ((*favs)[0].cdate, "2019-05-01");
  EXPECT_EQ((*favs)[0].no(7), 2);
  EXPECT_EQ((*favs)[0].drawtype_code(), 1);
  EXPECT_TRUE((*favs)[1].draw_no.is_number());
  EXPECT_FALSE((*favs)[1].cdate.has_value());
  EXPECT_EQ((*favs)[2], FavouriteRecord::template_record());
  EXPECT_EQ(encode_favourites(*favs), file);
}

TEST(Favourites, FieldsOfWrongTypeReadAsAbsent) {
  const auto favs =
      decode_favourites(R"([{"drawtype":[1],"no1":true,"no2":null,"cdate":5,"used":"true"}])");
  ASSERT_TRUE(favs);
  const FavouriteRecord& f = favs->at(0);
  EXPECT_FALSE(f.drawtype.present());
  EXPECT_FALSE(f.no_field(1).present());
  EXPECT_FALSE(f.no_field(2).present());
  EXPECT_FALSE(f.cdate.has_value());
  EXPECT_FALSE(f.used);
  // Absent fields are left out when written; used is always written.
  EXPECT_EQ(encode_favourites(*favs), R"([{"used":false}])");
}

TEST(Favourites, EncodeWritesFixedFieldOrder) {
  FavouriteRecord f = FavouriteRecord::template_record();
  f.no_field(1) = FavValue::number(5);
  f.no_field(7) = FavValue::number(8);
  f.drawtype = FavValue::number(1);
  f.used = true;
  f.cdate.reset();
  EXPECT_EQ(encode_favourites({f}),
            R"([{"draw_no":"","drawtype":1,"no1":5,"no2":"","no3":"","no4":"","no5":"",)"
            R"("no6":"","no7":8,"no8":"","used":true}])");
  // A "number" whose text is no JSON number is written as a string: the file stays valid.
  f.no_field(2) = FavValue{FieldKind::number, "oops"};
  EXPECT_TRUE(decode_favourites(encode_favourites({f})));
  EXPECT_EQ(encode_favourites({}), "[]");
}

// Whatever the writer writes, the reader takes back as the same records: every number the
// reader can produce (integers up to 64 bits either side, doubles of every size, -0) and
// every text. An integral double beyond 64 bits used to be written as an integer literal the
// reader refuses, so one rewrite made the whole favourites file unreadable.
TEST(Favourites, WhatIsWrittenReadsBackAsTheSameRecords) {
  const char* const numbers[] = {"0",
                                 "7",
                                 "-3",
                                 "9223372036854775807",
                                 "-9223372036854775808",
                                 "9223372036854775808",
                                 "18446744073709551615",
                                 "18446744073709551616.0",
                                 "-9223372036854777856.0",
                                 "123456789012345678901.5",
                                 "1e19",
                                 "1.5e300",
                                 "1.7976931348623157e308",
                                 "5e-324",
                                 "1e-400",
                                 "0.1",
                                 "5.0",
                                 "1E5",
                                 "-0",
                                 "-0.0",
                                 "2.50"};
  for (const char* n : numbers) {
    SCOPED_TRACE(n);
    const std::string file = std::string(R"([{"draw_no":)") + n + R"(,"drawtype":)" + n +
                             R"(,"no1":)" + n + R"(,"cdate":"c","used":true}])";
    const auto read = decode_favourites(file);
    ASSERT_TRUE(read);
    const std::string written = encode_favourites(*read);
    const auto again = decode_favourites(written);
    ASSERT_TRUE(again) << written;
    EXPECT_EQ(*again, *read);
    EXPECT_TRUE(again->at(0).no_field(1).is_number());
    EXPECT_EQ(encode_favourites(*again), written);
    // The same writer serves the draw lists.
    const auto draws = decode_draw_list(std::string("[{\"no1\":") + n + "}]");
    ASSERT_TRUE(draws);
    EXPECT_EQ(decode_draw_list(encode_draw_list(*draws)), draws);
  }
  // The shown text of an integral double keeps its digits: only the literal gains ".0".
  const auto big = decode_favourites(R"([{"no1":18446744073709551616.0}])");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->at(0).no_field(1).text, "18446744073709551616");
  EXPECT_EQ(encode_favourites(*big), R"([{"no1":18446744073709551616.0,"used":false}])");
}

// Records built in code may hold what no reader gives: the file still decodes, numbers that
// no literal reads back as stay texts, and bytes that are not UTF-8 become U+FFFD.
TEST(Favourites, RecordsBuiltInCodeStillGiveAFileTheReaderTakes) {
  FavouriteRecord f;
  f.no_field(1) = FavValue{FieldKind::number, "2.50"};
  f.no_field(2) = FavValue{FieldKind::number, "05"};
  f.no_field(3) = FavValue{FieldKind::number, "1e400"};
  f.cdate = std::string("ok \xff\xc0\x80 \xe2\x82\xac \xed\xa0\x80");
  const auto back = decode_favourites(encode_favourites({f}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at(0).no_field(1), FavValue::string("2.50"));
  EXPECT_EQ(back->at(0).no_field(2), FavValue::string("05"));
  EXPECT_EQ(back->at(0).no_field(3), FavValue::string("1e400"));
  EXPECT_EQ(back->at(0).cdate,
            "ok \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xe2\x82\xac "
            "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(JsonDecoder, ReusesItsParserAcrossDocuments) {
  JsonDecoder decoder;
  std::string big = "[";
  for (int i = 0; i < 500; ++i) big += R"({"draw_no":")" + std::to_string(i) + R"("},)";
  big += "{}]";
  EXPECT_EQ(decoder.draw_list(big)->size(), 501u);
  EXPECT_EQ(decoder.draw_list(std::string(R"([{"draw_no":"x"}])"))->at(0).draw_no(), "x");
  EXPECT_EQ(decoder.favourites(std::string("[")), std::nullopt);
  EXPECT_EQ(decoder.prize_list(std::string("[{}]"))->size(), 1u);
}

TEST(JsonDecoder, ReadsFilesIntoOneBufferInTurn) {
  test::TempDir dir;
  std::string big = "[";
  for (int i = 0; i < 2000; ++i) {
    big += R"({"draw_no":")" + std::to_string(i) + R"(","draw_type":"1","no1":"05","no2":"12"},)";
  }
  big += "{}]";
  test::write_text(dir / "big.json", big);
  test::write_text(dir / "small.json", R"([{"draw_no":"x"}])");
  test::write_text(dir / "cut.json", R"([{"draw_no":"x"})");
  test::write_text(dir / "empty.json", "");

  JsonDecoder decoder;
  decoder.reserve(100);  // smaller than the first file: the buffer grows
  ASSERT_TRUE(decoder.read_file(dir / "big.json"));
  EXPECT_EQ(decoder.file_text(), big);
  EXPECT_EQ(decoder.file_draw_list()->size(), 2001u);
  // A shorter file after a longer one: nothing of the longer one is left over.
  ASSERT_TRUE(decoder.read_file(dir / "small.json"));
  EXPECT_EQ(decoder.file_draw_list()->at(0).draw_no(), "x");
  ASSERT_TRUE(decoder.read_file(dir / "cut.json"));
  EXPECT_EQ(decoder.file_draw_list(), std::nullopt);
  ASSERT_TRUE(decoder.read_file(dir / "empty.json"));
  EXPECT_EQ(decoder.file_text(), "");
  EXPECT_EQ(decoder.file_favourites(), std::nullopt);
  // What cannot be read gives false and no text, not the last file's.
  ASSERT_TRUE(decoder.read_file(dir / "small.json"));
  EXPECT_FALSE(decoder.read_file(dir / "missing.json"));
  EXPECT_EQ(decoder.file_text(), "");
  EXPECT_FALSE(decoder.read_file(dir.path()));
  EXPECT_EQ(decoder.file_prize_list(), std::nullopt);

  // Buffers given back (after a file and with none) are made again for the next document.
  ASSERT_TRUE(decoder.read_file(dir / "big.json"));
  decoder.release_buffers();
  EXPECT_EQ(decoder.file_text(), "");
  EXPECT_EQ(decoder.file_draw_list(), std::nullopt);
  decoder.release_buffers();
  ASSERT_TRUE(decoder.read_file(dir / "big.json"));
  EXPECT_EQ(decoder.file_draw_list()->size(), 2001u);
  decoder.release_buffers();
  EXPECT_EQ(decoder.draw_list(big)->size(), 2001u);
}

}  // namespace
}  // namespace lumora
