/*
 * Reads JSON values into typed fields, writes them back and compares the result with the expected
 * JSON. One table holds both values that are accepted and values that are refused, because the
 * helper turns a failed read into a string starting with "error: ". A second test checks how JSON
 * pointers are joined and escaped.
 */
#include "platform/data/field_json.h"

#include <gtest/gtest.h>

#include "platform/data/data_test_kinds.h"

namespace tf::datatest {
namespace {

using nlohmann::json;

// Reads `in` into a fresh T and writes it back.
template <class T>
json roundTrip(const json& in) {
    T value{};
    std::string error;
    if (!readField(fieldTypeOf<T>(), &value, in, "/f", {}, error)) return "error: " + error;
    return writeField(fieldTypeOf<T>(), &value);
}

TEST(FieldJson, AcceptsEveryDocumentedSpelling) {
    registerKinds();
    struct Case {
        json in, out;
        json (*read)(const json&);
    };
    // Numbers compare by value, so 3 and 3.0 are equal here. 256 is bit 8, the layer named Player.
    // The two refused masks would pass if cut to 32 bits: -4294967296 would become 0, no layer,
    // and 18446744073709551615 would become every layer.
    const Case cases[] = {
        {3.0, 3, roundTrip<int32_t>},  // whole, though written as a float
        {-2147483648, -2147483648, roundTrip<int32_t>},
        {2147483647, 2147483647, roundTrip<int32_t>},
        {2, 2, roundTrip<float>},
        {0.1, 0.1, roundTrip<float>},                               // written by its shortest form
        {"#ff8000", json({1, 0.5019608, 0, 1}), roundTrip<Color>},  // 128 / 255
        {json({0.5, 0, 1}), json({0.5, 0, 1, 1}), roundTrip<Color>},  // alpha defaults to 1
        {json({0.5, 0, 1, 0.25}), json({0.5, 0, 1, 0.25}), roundTrip<Color>},
        {-1, 0xffffffffu, roundTrip<LayerMask>},  // every layer; not all of them have names
        {256, json({"Player"}), roundTrip<LayerMask>},
        {json::array(), json::array(), roundTrip<LayerMask>},
        {"Done", "Done", roundTrip<ProbeMode>},
        {nullptr, "", roundTrip<PictureRef>},
        {nullptr, nullptr, roundTrip<Ref<Object>>},
        {nullptr, nullptr, roundTrip<TemplateRef>},
        {nullptr, nullptr, roundTrip<HandlerBinding>},
        {-4294967296LL, "error: /f: a layer mask number must be a whole 32-bit value",
         roundTrip<LayerMask>},
        {18446744073709551615ULL, "error: /f: a layer mask number must be a whole 32-bit value",
         roundTrip<LayerMask>},
        {1e39, "error: /f: number out of range for a float", roundTrip<float>},
        {"#fff",
         "error: /f: must be a colour [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\", not \"#fff\"",
         roundTrip<Color>},
        {json({1, 2, 3, 4, 5}), "error: /f: must be a vector [x, y, z], not 5 numbers",
         roundTrip<vec3>},
        {"", "error: /f: empty reference (write null for none)", roundTrip<Ref<Object>>},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.in), c.out) << c.in;
}

TEST(FieldJson, PointersEscapeTheirTokens) {
    // The ~ must be escaped before the /: the other way round, the ~ of a fresh ~1 would be
    // escaped again and a/b would come out as a~01b.
    EXPECT_EQ(pointerJoin("/objects/0", "a/b~c"), "/objects/0/a~1b~0c");
    EXPECT_EQ(pointerJoin("", size_t{3}), "/3");
}

}  // namespace
}  // namespace tf::datatest
