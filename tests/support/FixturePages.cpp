/*
 * Draws the fixture pages with QPainter, encodes them as BMP through an in-memory QBuffer, and
 * packs them into ZIP volumes with libzip. WriteFixtureVolume builds the 200-entry volume in
 * batches under a ".part" name, appending each batch through AddToVolume, and moves the file to
 * its real name only once every batch is in. PageVolume only returns the path fixed when the tests
 * are built.
 */
#include "FixturePages.h"

#include <QBuffer>
#include <QPainter>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace fixture {

QImage OutlinePage(int n)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // QRect(QPoint, QPoint) includes both corners, so each bar is ten pixels thick (395..404
    // across, 295..304 down) and runs to the last row 599 or column 799.
    p.fillRect(QRect(QPoint(kCrossLeft, 0), QPoint(kCrossRight, 599)), Qt::black);
    p.fillRect(QRect(QPoint(0, kCrossTop), QPoint(799, kCrossBottom)), Qt::black);
    p.end();
    // Pixel (1, 1) lies in the top-left region, clear of the cross, so the page's grey survives
    // the painting.
    img.setPixel(1, 1, qRgb(n, n, n));
    return img;
}

// Every n gives the same picture: one black mark, inclusive corners, 20 x 30 pixels.
QImage NumbersPage(int)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(QPoint(kMarkLeft, kMarkTop), QPoint(kMarkRight, kMarkBottom)), Qt::black);
    return img;
}

namespace {

// Adds the entries to the ZIP volume at path, made anew when `fresh`.
void AddToVolume(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries, bool fresh,
    bool stored)
{
    int error = 0;
    // ZIP_CREATE alone opens an existing archive and appends to it; ZIP_TRUNCATE empties an
    // existing file first.
    zip_t* z = zip_open(path.c_str(), fresh ? ZIP_CREATE | ZIP_TRUNCATE : ZIP_CREATE, &error);
    if (!z)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : entries) {
        void* copy = std::malloc(bytes.size()); // libzip owns and frees it
        std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        // Stored entries use level 0; deflated ones use level 1, the fastest.
        zip_set_file_compression(z, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 1);
    }
    if (zip_close(z) != 0)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

std::string Bmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

void WriteVolume(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries, bool stored)
{
    AddToVolume(path, entries, true, stored);
}

std::string PageVolume() { return HUEBERRY_TEST_FIXTURE_VOLUME; }

void WriteFixtureVolume(const std::string& path)
{
    // Ten pages at a time, so that no more than twenty pictures are held at once.
    const std::string numbers = Bmp(NumbersPage(0));
    const std::string part = path + ".part";
    // first takes 1, 11, ..., 91: ten batches of ten pages, two entries per page, give p1 to p100
    // and 200 entries. Only the batch with first == 1 truncates a leftover .part file.
    for (int first = 1; first <= 100; first += 10) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (int n = first; n < first + 10; ++n) {
            entries.emplace_back("p" + std::to_string(n) + ".bmp", Bmp(OutlinePage(n)));
            entries.emplace_back("p" + std::to_string(n) + "n.bmp", numbers);
        }
        AddToVolume(part, entries, first == 1, false);
    }
    // Until the rename nothing appears at `path`, so a build stopped halfway leaves only the .part
    // file behind.
    if (std::rename(part.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path);
}

} // namespace fixture
