// Reading a binary stream: whole or in parts, the length and position stay true.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/files/Streams.h"

using classlib::BinaryStream;

// The count 7 keeps the embedded NUL, which a string built from the bare literal would stop at
// after three bytes; a read of Length() bytes leaves Position at the end, and any read after that
// returns "".
TEST(BinaryStream, WholeReadThenNothingMore)
{
    BinaryStream s(std::string("abc\0def", 7));
    EXPECT_EQ(s.Read(s.Length()), std::string("abc\0def", 7));
    EXPECT_EQ(s.Length(), 7);
    EXPECT_EQ(s.Position(), 7);
    EXPECT_TRUE(s.EOF_());
    EXPECT_EQ(s.Read(1), "");
}

TEST(BinaryStream, PartsAndCountsBeyondTheEnd)
{
    struct Case {
        std::vector<std::int64_t> counts;
        std::vector<std::string> reads;
    };
    // Each case reads "abcdef" in steps, and Length stays 6 throughout. A count past the end
    // returns what is left, so 10 after four bytes gives "ef". Zero and -1 return "" and leave the
    // position alone.
    const Case cases[] = {
        {{2, 2, 10}, {"ab", "cd", "ef"}},
        {{0, -1, 6}, {"", "", "abcdef"}},
        {{100, 1}, {"abcdef", ""}},
        {{5, 1, 1}, {"abcde", "f", ""}},
    };
    for (const Case& c : cases) {
        BinaryStream s("abcdef");
        std::string trace;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            trace += std::to_string(c.counts[i]) + " ";
            EXPECT_EQ(s.Read(c.counts[i]), c.reads[i]) << trace;
            EXPECT_EQ(s.Length(), 6) << trace;
        }
    }
    // Once closed, the stream returns "" even though none of its three bytes were read.
    BinaryStream closed("abc");
    closed.Close();
    EXPECT_EQ(closed.Read(3), "");
}
