// The help texts the bundle carries, as a parent reads them in the help window.

#include <fstream>
#include <sstream>

#include <QStringDecoder>

#include "HelpWindowsFixture.h"
#include "infowindows/wHelp.h"

namespace {

std::string ReadBuilt(int n)
{
    std::ifstream in(BuiltBundlePath() + "/Contents/Resources/ReadMeFirstMac" + std::to_string(n) + ".txt",
        std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST(HelpTexts, EachIsPlainUtf8ForThisPlatform)
{
    for (int n : kHelpTextNumbers) {
        SCOPED_TRACE(n);
        const std::string text = ReadBuilt(n);
        ASSERT_FALSE(text.empty());
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(QByteArray::fromStdString(text)));
        EXPECT_FALSE(utf8.hasError());
        // The shortcuts are typed with Ctrl here.
        EXPECT_EQ(text.find("Cmd"), std::string::npos);
        EXPECT_EQ(text.find("Command"), std::string::npos);
        EXPECT_EQ(text.find("Mac OS"), std::string::npos);
    }
}

TEST(HelpTexts, TheLicenceTextNamesThePicturesSourceAndLicence)
{
    const std::string text = ReadBuilt(7);
    EXPECT_NE(text.find("OpenMoji"), std::string::npos);
    EXPECT_NE(text.find("CC BY-SA 4.0"), std::string::npos);
    EXPECT_NE(text.find("free to use"), std::string::npos);
}

TEST(HelpTexts, TheQuestionsSayWhereSoundAndPrintingAreSwitched)
{
    const std::string text = ReadBuilt(4);
    EXPECT_NE(text.find("Help > Preferences..."), std::string::npos);
    EXPECT_NE(text.find("\"Sound\""), std::string::npos);
    EXPECT_NE(text.find("\"Enable Printing\""), std::string::npos);
}

TEST(HelpTexts, TheRequirementsSayHowTheProgramIsReallyBuiltAndStarted)
{
    const std::string text = ReadBuilt(2);
    // There is no installer to point to.
    EXPECT_EQ(text.find("set-up"), std::string::npos);
    // The command it names is the project's own, and the program is where it says.
    EXPECT_NE(text.find("\"./dev.sh run\""), std::string::npos);
    std::ifstream devScript(std::string(HUEBERRY_TEST_SOURCE_DIR) + "/dev.sh");
    std::ostringstream script;
    script << devScript.rdbuf();
    const std::string executable = "Hueberry.app/Contents/Linux/hueberry";
    EXPECT_NE(script.str().find("\n  run)\n"), std::string::npos);
    EXPECT_NE(script.str().find("exec build/" + executable + "\n"), std::string::npos);
    EXPECT_NE(text.find("\"build/" + executable + "\""), std::string::npos);
    EXPECT_EQ(std::string(HUEBERRY_TEST_EXECUTABLE), std::string(HUEBERRY_TEST_BUILD_DIR) + "/" + executable);
}

using HelpTextsShown = HelpWindowsFixture;

TEST_F(HelpTextsShown, TheWindowShowsTheBundledTextsWordForWord)
{
    auto help = ::wHelp();
    auto plain = [](std::string s) { // the text area shows the text without a final line break
        while (!s.empty() && s.back() == '\n')
            s.pop_back();
        return s;
    };
    EXPECT_EQ(plain(help->EditField1()->Text()), plain(ReadBuilt(0)));
    Click(help->StaticText5(), 5, 5);
    EXPECT_EQ(plain(help->EditField1()->Text()), plain(ReadBuilt(4)));
}
