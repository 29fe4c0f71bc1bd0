/*
 * Checks the helpers that read JSON and report errors by place. A JsonElement pairs a value with a
 * text saying where it is; Child and Each extend that text, and the checks put it in front of
 * their message when they throw. Refusal turns the throw into a string, so a test can compare the
 * full wording. The free functions for numbers and pairs throw nothing for bad values and return
 * an empty optional, leaving the message to the caller.
 */
#include "engine/json/json_element.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// The message of the JsonError that reading throws, or "" when it throws none.
template <typename Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const JsonError& e) {
    return e.what();
  }
  // Also serves as the expected value for reads that must succeed.
  return "";
}

TEST(JsonElementTest, RefusalsNameTheFileTheElementAndTheField) {
  Json document = Json::parse(R"({"levels": [{"name": "a"}, {"size": 2}], "count": "three"})");
  JsonElement root(document, "levels.json");
  // The caller chooses the label, and it is added to the parent's place as it stands. That is why
  // "level 1" has no quotes in the message while field names do.
  JsonElement second = root.Child(document["levels"][1], "level 1");
  EXPECT_EQ(Refusal([&] { second.Require("name"); }), "levels.json: level 1: \"name\" is missing");
  EXPECT_EQ(Refusal([&] { root.Number(document["count"], "count"); }), "levels.json: \"count\" must be a number");
  EXPECT_EQ(Refusal([&] { root.Bool(document["count"], "count"); }), "levels.json: \"count\" must be true or false");
  // Making a child of a string is allowed; its type is checked only when RequireObject is called.
  EXPECT_EQ(Refusal([&] { root.Child(document["count"], "count").RequireObject(); }),
            "levels.json: count: must be an object");
  EXPECT_EQ(Refusal([&] { JsonFail("map.json", "not valid JSON"); }), "map.json: not valid JSON");
}

TEST(JsonElementTest, FindAndRequireAnswerOnlyForFieldsOfAnObject) {
  Json document = Json::parse(R"({"a": null, "list": [1, 2]})");
  JsonElement root(document, "f.json");
  // Find gives null only when the field is absent. A field holding a JSON null gives a valid
  // pointer to that null, so callers must tell the two apart.
  ASSERT_NE(root.Find("a"), nullptr) << "a null field is there";
  EXPECT_TRUE(root.Find("a")->is_null());
  EXPECT_EQ(root.Find("b"), nullptr);
  JsonElement list = root.Child(document["list"], "list");
  EXPECT_EQ(list.Find("0"), nullptr) << "a list has no fields";
  EXPECT_EQ(Refusal([&] { list.Require("x"); }), "f.json: list: \"x\" is missing");
}

TEST(JsonElementTest, OnlyFieldsRefusesTheFirstUnknownFieldInTheLoadersWords) {
  Json document = Json::parse(R"({"name": "a", "nmae": "b"})");
  JsonElement root(document, "level.json");
  EXPECT_EQ(Refusal([&] { root.OnlyFields({"name", "nmae"}); }), "");
  EXPECT_EQ(Refusal([&] { root.OnlyFields({"name"}); }), "level.json: unknown field \"nmae\"");
  // The callback gets the bare field name and supplies only the wording; the place is still put in
  // front of it.
  EXPECT_EQ(Refusal([&] { root.OnlyFields({"name"}, [](const std::string& key) { return JsonQuoted(key) + " is not a field"; }); }),
            "level.json: \"nmae\" is not a field");
}

TEST(JsonElementTest, EachPlacesEveryElementByItsLabelAndIndex) {
  Json document = Json::parse(R"({"cats": [{}, {}, 3], "star": {}})");
  JsonElement root(document, "level.json");
  std::vector<std::string> places;
  EXPECT_EQ(Refusal([&] {
              // "cats" names the list in errors about the list itself, while "cat" with an index
              // names its elements.
              root.Each(document["cats"], "cats", "cat", [&](const JsonElement& cat) {
                // The place is noted before the check, so the refused element 2 is in the list as
                // well. An exception from the callback ends the walk.
                places.push_back(cat.Where());
                cat.RequireObject();
              });
            }),
            "level.json: cat 2: must be an object");
  EXPECT_EQ(places, (std::vector<std::string>{"level.json: cat 0", "level.json: cat 1", "level.json: cat 2"}));
  EXPECT_EQ(Refusal([&] { root.Each(document["star"], "star", "star", [](const JsonElement&) {}); }),
            "level.json: \"star\" must be a list");
}

// Both limits are inclusive, and a value outside them gives nullopt instead of being clamped.
TEST(JsonElementTest, WholeNumbersAreCheckedBeforeTheyCanWrap) {
  struct Case {
    const char* text;
    int64_t min;
    int64_t max;
    std::optional<int64_t> expected;
  };
  // Numbers are judged by how they are written, so 2.0 is refused although it is whole. The large
  // values are picked for what a careless cast would make of them: 18446744073709551615 would turn
  // into -1, which lies inside -1 to 10, and 4294967296 would turn into 0 in 32 bits. The last
  // case shows that the largest signed value itself is accepted.
  const Case cases[] = {
      {"0", 0, 10, 0},
      {"10", 0, 10, 10},
      {"11", 0, 10, std::nullopt},
      {"-1", 0, 10, std::nullopt},
      {"-5", -5, 5, -5},
      {"2.0", 0, 10, std::nullopt},
      {"\"3\"", 0, 10, std::nullopt},
      {"true", 0, 10, std::nullopt},
      // One past every signed 64-bit integer: as a signed number it would read as a negative one.
      {"9223372036854775808", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), std::nullopt},
      {"18446744073709551615", -1, 10, std::nullopt},
      {"4294967296", 0, std::numeric_limits<int32_t>::max(), std::nullopt},
      {"9223372036854775807", 0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonWholeNumber(Json::parse(c.text), c.min, c.max), c.expected);
  }
}

TEST(JsonElementTest, NumbersAndPairsRefuseWhatIsNotOne) {
  EXPECT_EQ(JsonFiniteNumber(Json::parse("1e308")), 1e308);
  EXPECT_EQ(JsonFiniteNumber(Json::parse("-3")), -3.0);
  EXPECT_FALSE(JsonFiniteNumber(Json::parse("\"1\"")));
  // JSON text has no way to write infinity, so the value is built directly.
  EXPECT_FALSE(JsonFiniteNumber(Json(std::numeric_limits<double>::infinity())));
  std::optional<Vector2> pair = JsonNumberPair(Json::parse("[1.5, -2]"));
  // The pair is dereferenced below, so the test must stop here if it is empty.
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->x, 1.5F);
  EXPECT_EQ(pair->y, -2.0F);
  // A pair is an array of exactly two numbers; an object with x and y does not count as one.
  for (const char* text : {"[1]", "[1, 2, 3]", "[1, \"2\"]", "{\"x\": 1, \"y\": 2}", "null"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonNumberPair(Json::parse(text)));
  }
}

}  // namespace
}  // namespace engine
