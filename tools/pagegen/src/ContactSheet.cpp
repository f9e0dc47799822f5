/*
 * Lays out pages as tiles on one Qt image and saves it as a palette PNG. For each page, the
 * outline is darkened by its numbers with a per-pixel minimum, and both that and the coloured page
 * are shrunk by area averaging, turned into QImages through ToQImage and painted. SaveContactSheet
 * puts every page in five columns with a caption above each pair of tiles. SaveSample shows only
 * the chosen pages, one per column, in two rows. Both throw std::runtime_error when the PNG cannot
 * be written.
 */
#include "ContactSheet.h"

#include "ImageIo.h"

#include <opencv2/imgproc.hpp>

#include <QPainter>

#include <stdexcept>

namespace pagegen {

void SaveContactSheet(const std::vector<Page>& pages, const std::vector<PageEntry>& names, const std::string& path)
{
    constexpr int kColumns = 5, kTileWidth = 300, kTileHeight = 225, kGap = 12, kCaption = 22;
    // Rounds up: 11 pages in 5 columns give (11 + 4) / 5 = 3 rows, the last holding one page.
    const int rows = static_cast<int>((pages.size() + kColumns - 1) / kColumns);
    // A cell is two tiles side by side plus a gap, and is as tall as the caption strip and a tile
    // plus a gap: 612 x 259, so the sheet is 5 * 612 + 12 = 3072 pixels wide.
    const int cellWidth = 2 * kTileWidth + kGap, cellHeight = kTileHeight + kCaption + kGap;
    QImage sheet(kColumns * cellWidth + kGap, rows * cellHeight + kGap, QImage::Format_RGB888);
    sheet.fill(QColor(230, 230, 230));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    painter.setFont(font);
    for (size_t i = 0; i < pages.size(); ++i) {
        // Page index 7 lands in column 2, row 1: x = 12 + 2 * 612 = 1236, y = 12 + 259 = 271.
        const int x = kGap + static_cast<int>(i % kColumns) * cellWidth;
        const int y = kGap + static_cast<int>(i / kColumns) * cellHeight;
        cv::Mat numbered, colour;
        // Both images are white where empty and dark where inked, so the minimum keeps the darker
        // of line and digit at each pixel.
        cv::min(pages[i].outline, pages[i].numbers, numbered);
        cv::resize(numbered, numbered, cv::Size(kTileWidth, kTileHeight), 0, 0, cv::INTER_AREA);
        cv::resize(pages[i].Coloured(true), colour, cv::Size(kTileWidth, kTileHeight), 0, 0, cv::INTER_AREA);
        painter.setPen(Qt::black);
        // The caption counts pages from 1; names is indexed without a check, so it needs at least
        // as many entries as pages.
        painter.drawText(QRect(x, y, 2 * kTileWidth, kCaption), Qt::AlignLeft | Qt::AlignVCenter,
                         QString("p%1  %2  (%3 regions)")
                             .arg(i + 1)
                             .arg(QString::fromStdString(names[i].name))
                             .arg(pages[i].regions.size()));
        painter.drawImage(x, y + kCaption, ToQImage(numbered));
        painter.drawImage(x + kTileWidth, y + kCaption, ToQImage(colour));
    }
    // Painting is finished before the image is converted and saved.
    painter.end();
    // A reduced palette keeps the sheet small.
    const QImage indexed = sheet.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    // 9 is the strongest PNG compression.
    if (!indexed.save(QString::fromStdString(path), "PNG", 9))
        throw std::runtime_error("cannot write " + path);
}

// pageNumbers count from 1; pages.at throws std::out_of_range for any number outside
// 1..pages.size().
void SaveSample(const std::vector<Page>& pages, const std::vector<int>& pageNumbers, const std::string& path)
{
    constexpr int kTileWidth = 400, kTileHeight = 300, kGap = 8;
    const int columns = static_cast<int>(pageNumbers.size());
    // Three pages give 3 * 408 + 8 = 1232 by 2 * 308 + 8 = 624 pixels; no page numbers give a
    // strip 8 pixels wide.
    QImage sheet(columns * (kTileWidth + kGap) + kGap, 2 * (kTileHeight + kGap) + kGap, QImage::Format_RGB888);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < columns; ++i) {
        const Page& page = pages.at(pageNumbers[i] - 1);
        cv::Mat numbered, colour;
        cv::min(page.outline, page.numbers, numbered);
        cv::resize(numbered, numbered, cv::Size(kTileWidth, kTileHeight), 0, 0, cv::INTER_AREA);
        // Unlike the contact sheet, the coloured tile leaves the numbers out.
        cv::resize(page.Coloured(false), colour, cv::Size(kTileWidth, kTileHeight), 0, 0, cv::INTER_AREA);
        const int x = kGap + i * (kTileWidth + kGap);
        painter.drawImage(x, kGap, ToQImage(numbered));
        // The second row starts at 2 * 8 + 300 = 316.
        painter.drawImage(x, 2 * kGap + kTileHeight, ToQImage(colour));
    }
    painter.end();
    const QImage indexed = sheet.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!indexed.save(QString::fromStdString(path), "PNG", 9))
        throw std::runtime_error("cannot write " + path);
}

} // namespace pagegen
