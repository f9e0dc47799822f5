/*
 * Checks the designer property record in both directions: the builder writes each name, one blank
 * and a big-endian value, and ParseDesignerRecord reads them back as named, typed entries with
 * their offsets. Malformed records must fail with a DesignerRecordError whose message gives the
 * offset and the property. Out-of-range places and sizes are refused by both the builder and the
 * parser.
 */
#include <gtest/gtest.h>

#include "classlib/designer/DesignerRecord.h"

using namespace classlib;

TEST(DesignerRecord, EveryFormRoundTrips)
{
    DesignerRecord r;
    // kNoIndex goes in as an ordinary Int32 and comes back as INT32_MIN. The empty Text and the
    // non-ASCII caption check that length-prefixed strings carry zero bytes and multi-byte UTF-8
    // unchanged.
    r.Int("Left", 822).Int("Index", kNoIndex).Int("Top", -2).Bool("Visible", true).Bool("Bold", false)
        .Colour("FillColor", RGB(255, 102, 153)).Text("Name", "Rectangle1").Text("Text", "").Text("Caption", "Größe");
    const auto props = ParseDesignerRecord(r);
    ASSERT_EQ(props.size(), 9u);
    EXPECT_EQ(props[0].name, "Left");
    EXPECT_EQ(props[0].AsInt(), 822);
    EXPECT_EQ(props[1].AsInt(), INT32_MIN);
    EXPECT_EQ(props[2].AsInt(), -2);
    EXPECT_TRUE(props[3].AsBool());
    EXPECT_FALSE(props[4].AsBool());
    EXPECT_EQ(props[5].AsColor(), RGB(255, 102, 153));
    EXPECT_EQ(props[6].AsString(), "Rectangle1");
    EXPECT_EQ(props[7].AsString(), "");
    EXPECT_EQ(props[8].AsString(), "Größe");
    EXPECT_EQ(props[1].offset, 9u); // "Left " + 4 bytes
}

TEST(DesignerRecord, WireFormatIsBigEndianWithOneBlank)
{
    const std::string bytes = DesignerRecord().Int("Index", 0x01020304).Text("Name", "ab").Bytes();
    // The explicit length 21 is needed because the expected bytes hold zero bytes, where the plain
    // char-pointer constructor would stop. Counted: 'Index ' is 6 bytes and the value 4, then
    // 'Name ' 5, a 4-byte length of 2, and 'ab' 2, so 6+4+5+4+2 = 21. The string length is written
    // high byte first, like the Int32.
    EXPECT_EQ(bytes, std::string("Index \x01\x02\x03\x04Name \x00\x00\x00\x02" "ab", 21));
}

// One rejected record. what labels the case in a failure, record is the raw bytes, and messagePart
// must occur somewhere in the error text, so each case pins only the part that matters to it.
struct Malformed {
    const char* what;
    std::string record;
    const char* messagePart;
};

class DesignerRecordRejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(DesignerRecordRejects, WithNameAndOffset)
{
    const auto& c = GetParam();
    // Any return from the parser fails the case. Only a DesignerRecordError passes; an exception
    // of any other type escapes the catch and fails the test as well.
    try {
        ParseDesignerRecord(c.record);
        FAIL() << c.what << " was accepted";
    } catch (const DesignerRecordError& e) {
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
}

// Offsets count from the record's first byte. For example, Visible, its blank and one byte make 9
// bytes and 'Width ' 6 more, so Width's value starts at 15. Read big-endian, 00 00 80 00 is 32768,
// one past the Left limit, and FF FF 7F FF is -32769, one below the Top limit. Cases are named by
// index because the descriptions hold blanks, which gtest does not allow in parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, DesignerRecordRejects,
    ::testing::Values(
        Malformed{"truncated Int32", std::string("Left \x00\x00", 7), "offset 5: value of 'Left' (Int32) is truncated"},
        Malformed{"truncated Color", std::string("Visible \x01" "FillColor \xFF", 20), "offset 19: value of 'FillColor'"},
        Malformed{"string longer than the record", std::string("Name \x00\x00\x00\x09" "abc", 12),
            "value of 'Name' (String) is truncated: needs 9 bytes, 3 left"},
        Malformed{"negative string length", std::string("Text \xFF\xFF\xFF\xFF", 9), "negative length"},
        Malformed{"unknown name", std::string("Colour \x01\x02\x03", 10), "offset 0: unknown property 'Colour'"},
        Malformed{"Boolean out of range", std::string("Enabled \x02", 9), "must be 0 or 1, found 2"},
        Malformed{"name without blank", std::string("Visible", 7), "offset 7: property 'Visible' is not followed"},
        Malformed{"garbage where a name belongs", std::string("\x01" "Left", 5), "offset 0: expected a property name"},
        Malformed{"width of the Int32 minimum", std::string("Visible \x01Width \x80\x00\x00\x00", 19),
            "offset 15: value of 'Width' (Int32) must lie from 0 to 32767, found -2147483648"},
        Malformed{"negative height", std::string("Height \xFF\xFF\xFF\xFF", 11), "'Height' (Int32) must lie from 0"},
        Malformed{"left beyond any screen", std::string("Left \x00\x00\x80\x00", 9),
            "'Left' (Int32) must lie from -32768 to 32767, found 32768"},
        Malformed{"top beyond any screen", std::string("Top \xFF\xFF\x7F\xFF", 8), "found -32769"},
        Malformed{"huge border", std::string("BorderWidth \x7F\xFF\xFF\xFF", 16), "'BorderWidth' (Int32) must lie"},
        Malformed{"huge maximum width", std::string("MaxWidth \x00\x01\x00\x00", 13), "'MaxWidth' (Int32) must lie"}),
    [](const auto& info) { return std::to_string(info.index); });

// The builder checks form and range as it writes. Visible is a Boolean, so Int is refused, and an
// unknown name is refused. Width and Left are held to the same ranges the parser enforces: 40000
// is past 32767.
TEST(DesignerRecord, EncoderRefusesWrongFormsAndOutOfRangeValues)
{
    EXPECT_THROW(DesignerRecord().Int("Visible", 1), DesignerRecordError);
    EXPECT_THROW(DesignerRecord().Text("Nonsense", "x"), DesignerRecordError);
    EXPECT_THROW(DesignerRecord().Int("Width", INT32_MIN), DesignerRecordError);
    EXPECT_THROW(DesignerRecord().Int("Left", 40000), DesignerRecordError);
}

TEST(DesignerRecord, PlacesAndSizesAtTheirLimitsParse)
{
    // The limits themselves, and the values outside any range: codes, indexes, periods.
    DesignerRecord r;
    // Each limit is inclusive: -32768 and 32767 for places, and 0 for Width and TextSize. Index,
    // Period and Frame have no range, so INT32_MIN, INT32_MAX and -7 all pass.
    r.Int("Left", -32768).Int("Top", 32767).Int("Width", 0).Int("Height", 32767).Int("TextSize", 0)
        .Int("Index", kNoIndex).Int("Period", INT32_MAX).Int("Frame", -7);
    const auto props = ParseDesignerRecord(r);
    ASSERT_EQ(props.size(), 8u);
    EXPECT_EQ(props[0].AsInt(), -32768);
    EXPECT_EQ(props[3].AsInt(), 32767);
    EXPECT_EQ(props[5].AsInt(), INT32_MIN);
    EXPECT_EQ(props[6].AsInt(), INT32_MAX);
}
