// pagegen: builds resources/hbyResources (the colour-by-number pages), the bundle pictures and
// the contact sheet in docs/ from the OpenMoji package. See README.md.
#include "ImageIo.h"
#include "OpenMojiPackage.h"
#include "PageBuilder.h"
#include "PageList.h"
#include "Pictures.h"
#include "GreyBmp.h"
#include "PageVolume.h"
#include "ContactSheet.h"

#include <QGuiApplication>

#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace pagegen;

namespace {

// Passed both to OpenMojiPackage and as the work folder of WritePictures.
const std::string kCache = PAGEGEN_CACHE_DIR;
const std::string kSourceDir = HUEBERRY_SOURCE_DIR;

cv::Mat WithNumbers(const Page& page)
{
    cv::Mat combined;
    // The per-pixel minimum keeps the darker of the two pictures, so the outline and numbers show
    // together; both must have the same size and type.
    cv::min(page.outline, page.numbers, combined);
    return combined;
}

// Writes each named emoji's page side by side with its coloured version, for choosing pages.
int Preview(const OpenMojiPackage& package, const DigitRenderer& digits, int argc, char** argv)
{
    // argv[2] is the output folder, and every argument from argv[3] on names an emoji.
    const std::string folder = argv[2];
    fs::create_directories(folder);
    for (int i = 3; i < argc; ++i) {
        // HEXCODE or HEXCODE:GROUNDSWATCH
        std::string hexcode = argv[i];
        PageOptions options;
        if (const auto colon = hexcode.find(':'); colon != std::string::npos) {
            // Parsed outside the try below: a non-numeric swatch throws out of Preview and ends
            // the run with status 1.
            options.groundSwatch = std::stoi(hexcode.substr(colon + 1));
            hexcode.erase(colon);
        }
        try {
            const Page page = BuildPage(package.ColourSvg(hexcode), digits, options);
            cv::Mat left, both;
            // Converted to three channels so hconcat gets two halves of the same type.
            cv::cvtColor(WithNumbers(page), left, cv::COLOR_GRAY2BGR);
            cv::hconcat(left, page.Coloured(false), both);
            SavePng(both, folder + "/" + hexcode + ".png");
            std::cout << hexcode << " regions " << page.regions.size() << "\n";
        } catch (const std::exception& error) {
            std::cout << hexcode << " failed: " << error.what() << "\n";
        }
    }
    return 0;
}

int Generate(const OpenMojiPackage& package, const DigitRenderer& digits)
{
    const auto list = ReadPageList(std::string(PAGEGEN_SOURCE_DIR) + "/pages.txt");
    // Exactly 100 pages are required; any other count stops the run before anything is written.
    if (list.size() != 100)
        throw std::runtime_error("the page list names " + std::to_string(list.size()) + " pages, not 100");
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<Page> pages;
    for (size_t i = 0; i < list.size(); ++i) {
        // Pages are numbered from 1, and each adds its outline entry then its numbers entry
        // (p1.bmp, p1n.bmp, p2.bmp, ...).
        const std::string n = std::to_string(i + 1);
        PageOptions options;
        options.groundSwatch = list[i].groundSwatch;
        Page page = BuildPage(package.ColourSvg(list[i].hexcode), digits, options);
        std::cout << "p" << n << " " << list[i].name << ": " << page.regions.size() << " regions\n";
        entries.emplace_back("p" + n + ".bmp", EncodeGreyBmp(page.outline));
        entries.emplace_back("p" + n + "n.bmp", EncodeGreyBmp(page.numbers));
        // Kept for the contact sheet and the sample written after the volume.
        pages.push_back(std::move(page));
    }
    const std::string resources = kSourceDir + "/resources";
    fs::create_directories(resources);
    // Reached only after every page has built, since a failing BuildPage throws out of the loop
    // first.
    WriteVolume(resources + "/hbyResources", entries);
    fs::create_directories(kSourceDir + "/docs");
    SaveContactSheet(pages, list, kSourceDir + "/docs/pages-contact-sheet.png");
    SaveSample(pages, {1, 3, 24, 28}, kSourceDir + "/docs/pages-sample.png");
    WritePictures(package, resources, kCache);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // ZIP entry times are stored as local time: fix the zone so the volume's bytes never vary.
    setenv("TZ", "UTC", 1);
    // Makes the TZ change take effect for this process.
    tzset();
    // Runs Qt without a display unless the caller chose a platform. The application object exists
    // before the package and the digit renderer are built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const OpenMojiPackage package(kCache);
        const DigitRenderer digits;
        // preview needs a folder; with no emoji after it, it only creates the folder.
        if (argc >= 3 && std::string(argv[1]) == "preview")
            return Preview(package, digits, argc, argv);
        if (argc == 2 && std::string(argv[1]) == "pictures") {
            WritePictures(package, kSourceDir + "/resources", kCache);
            return 0;
        }
        // Any other arguments print the usage and exit with status 2.
        if (argc != 1) {
            std::cerr << "usage: pagegen            build the page volume, pictures and contact sheet\n"
                         "       pagegen pictures   build only Logo.bmp, bear.pict and Dozed.bmp\n"
                         "       pagegen preview FOLDER HEXCODE...   try emoji as pages\n";
            return 2;
        }
        return Generate(package, digits);
    } catch (const std::exception& error) {
        std::cerr << "pagegen: " << error.what() << "\n";
        return 1;
    }
}
