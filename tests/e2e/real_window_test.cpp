// The real program in a real X server (Xvfb): clicked with xdotool, photographed with
// ImageMagick's import, quit with Ctrl+Q.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include "support/FixturePages.h"
#include "support/TestBundle.h"

namespace {

// A private X server on a free display number, for the life of the object.
class XServer {
public:
    XServer()
    {
        for (int n = 90; n < 130 && display_.isEmpty(); ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            server_.start("Xvfb", {QString(":%1").arg(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!server_.waitForStarted(5000))
                return;
            for (int i = 0; i < 50; ++i) {
                if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    display_ = QString(":%1").arg(n);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    }
    ~XServer()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    const QString& Display() const { return display_; }

    QString Run(const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        p.setProcessEnvironment(env);
        p.start(args[0], args.mid(1));
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QImage Screenshot() const
    {
        const QString file = QDir::temp().filePath("hueberry-e2e-" + display_.mid(1) + ".png");
        Run({"import", "-window", "root", file});
        QImage img(file);
        QFile::remove(file);
        return img;
    }

private:
    QProcess server_;
    QString display_;
};

bool IsBlack(QRgb p) { return qRed(p) < 30 && qGreen(p) < 30 && qBlue(p) < 30; }

TEST(RealWindow, ColoursAPageAndQuitsWithCtrlQ)
{
    XServer x;
    if (x.Display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    TestBundle bundle;
    std::filesystem::copy_file(fixture::PageVolume(), bundle.Path("Contents/Resources/hbyResources"),
        std::filesystem::copy_options::overwrite_existing);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", x.Display());
    env.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString(bundle.ExecutablePath()), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString window = x.Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Hueberry$"});
    ASSERT_FALSE(window.isEmpty()) << "no window titled Hueberry";
    const QString id = window.split('\n').first();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Find the window's top-left corner and its canvas frame on the screen.
    QImage shot = x.Screenshot();
    ASSERT_FALSE(shot.isNull());
    const QStringList geometry = x.Run({"xdotool", "getwindowgeometry", "--shell", id}).split('\n');
    int wx = 0, wy = 0;
    for (const QString& line : geometry) {
        if (line.startsWith("X=")) wx = line.mid(2).toInt();
        if (line.startsWith("Y=")) wy = line.mid(2).toInt();
    }
    int frameTop = -1; // the top bar of the black frame lies 5 px below the designed area's top
    for (int y = wy; y < wy + 80 && frameTop < 0; ++y)
        if (IsBlack(shot.pixel(wx + 300, y)))
            frameTop = y;
    ASSERT_GE(frameTop, 0) << "no canvas frame";
    const int contentTop = frameTop - 5;
    auto click = [&](int cx, int cy) {
        x.Run({"xdotool", "mousemove", QString::number(wx + cx), QString::number(contentTop + cy), "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };

    click(822 + 20, 7 + 20);          // swatch 1, red
    click(12 + 600, 10 + 450);        // the bottom-right region of the page
    shot = x.Screenshot();
    const QRgb filled = shot.pixel(wx + 12 + 600, contentTop + 10 + 450);
    EXPECT_EQ(filled & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(wx + 12 + 200, contentTop + 10 + 450) & 0xFFFFFF, 0xFFFFFFu); // another region
    const QRgb circle = shot.pixel(wx + 854, contentTop + 656);
    EXPECT_EQ(circle & 0xFFFFFF, 0xFF0000u) << "the circle shows the selected colour";

    x.Run({"xdotool", "key", "--window", id, "ctrl+q"});
    ASSERT_TRUE(program.waitForFinished(10000)) << "Ctrl+Q did not quit";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    if (program.state() != QProcess::NotRunning)
        program.kill();
}

} // namespace
