#include "FixturePages.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>

namespace fixture {

QImage OutlinePage(int n)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(QPoint(kCrossLeft, 0), QPoint(kCrossRight, 599)), Qt::black);
    p.fillRect(QRect(QPoint(0, kCrossTop), QPoint(799, kCrossBottom)), Qt::black);
    p.end();
    img.setPixel(1, 1, qRgb(n, n, n));
    return img;
}

QImage NumbersPage(int)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(QPoint(kMarkLeft, kMarkTop), QPoint(kMarkRight, kMarkBottom)), Qt::black);
    return img;
}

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
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : entries) {
        void* copy = malloc(bytes.size());
        memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 1);
    }
    if (zip_close(z) != 0)
        throw std::runtime_error("cannot write " + path);
}

const std::string& PageVolume()
{
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::string p = dir.path().toStdString() + "/hbyResources";
        std::vector<std::pair<std::string, std::string>> entries;
        const std::string numbers = Bmp(NumbersPage(0));
        for (int n = 1; n <= 100; ++n) {
            entries.emplace_back("p" + std::to_string(n) + ".bmp", Bmp(OutlinePage(n)));
            entries.emplace_back("p" + std::to_string(n) + "n.bmp", numbers);
        }
        WriteVolume(p, entries);
        return p;
    }();
    return path;
}

} // namespace fixture
