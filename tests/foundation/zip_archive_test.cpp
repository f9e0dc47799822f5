// Reading a volume's entries: only the bytes that are there, as many as stated and no more, never
// more than the caller allows; memory follows the bytes read, not the size an entry states.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/files/ZipArchive.h"
#include "support/DamagedVolumes.h"
#include "support/FixturePages.h"
#include "support/MemoryProbe.h"
#include "support/TempFolders.h"

using classlib::ZipArchive;

namespace {

constexpr std::uint64_t kGenerous = std::uint64_t(1) << 30; // allows any size a case states

// largest is the limit passed to ReadFile, and read says whether the entry's bytes must come back.
struct EntryCase {
    const char* what;
    std::function<void(const std::string& volume)> make; // writes the volume with its entry "e"
    std::uint64_t largest;
    bool read;
};

// gtest prints the parameter by its what text on failure instead of dumping its bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.what; }

const std::string kBytes = "the entry's own bytes, stated truly";

// The limit is inclusive: a size equal to largest is read, and one byte more is refused. Stating a
// size larger or smaller than the bytes actually held is refused too, whether the entry is stored
// or inflates to more than it states.
const EntryCase kEntries[] = {
    {"whole", [](const std::string& v) { fixture::WriteVolume(v, {{"e", kBytes}}); }, kGenerous, true},
    {"exactly as large as allowed", [](const std::string& v) { fixture::WriteVolume(v, {{"e", kBytes}}); },
        kBytes.size(), true},
    {"a byte larger than allowed", [](const std::string& v) { fixture::WriteVolume(v, {{"e", kBytes}}); },
        kBytes.size() - 1, false},
    {"stating 256 MiB it does not hold",
        [](const std::string& v) {
            fixture::WriteVolume(v, {{"e", kBytes}});
            fixture::StateEntrySize(v, "e", 256u << 20);
        },
        kGenerous, false},
    {"stating fewer bytes than it holds",
        [](const std::string& v) {
            fixture::WriteVolume(v, {{"e", kBytes}});
            fixture::StateEntrySize(v, "e", std::uint32_t(kBytes.size() - 1));
        },
        kGenerous, false},
    {"inflating to 8 MiB of zeros while stating 1000 bytes",
        [](const std::string& v) {
            fixture::AddZeros(v, "e", 8u << 20);
            fixture::StateEntrySize(v, "e", 1000);
        },
        kGenerous, false},
};

class VolumeEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(VolumeEntry, IsReadOnlyWhenItsBytesAreAllThereAndAllowed)
{
    TempFolder folder("volume");
    const std::string volume = folder.File("volume.zip");
    GetParam().make(volume);
    auto archive = ZipArchive::Open(volume);
    ASSERT_TRUE(archive);
    std::optional<std::string> bytes;
    // Growth must stay under 20 MB, far below the 256 MiB one case states, so the read must not
    // size its buffer from the stated size.
    EXPECT_LT(PeakGrowthMB([&] { bytes = archive->ReadFile("e", GetParam().largest); }), 20);
    EXPECT_EQ(bytes.has_value(), GetParam().read);
    if (GetParam().read) {
        EXPECT_EQ(*bytes, kBytes);
    }
}

// Cases are named by index because the what strings hold spaces, which gtest names do not allow.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeEntry, ::testing::ValuesIn(kEntries),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
