/*
 * Reads the shipped outline and numbers pictures from the resource volume with the program's own
 * classlib calls, and measures one region of a page. Region floods the 4-connected non-black
 * pixels from a start point, then runs a breadth-first search outward from the region's non-white
 * pixels. Each white pixel thus learns its step count to the edge. Steps, Pixels, Spread and
 * Deepest only read that table.
 */
#include "ShippedPages.h"

#include <deque>
#include <filesystem>

#include "TestBundle.h"
#include "classlib/classlib.h"

namespace shipped {

std::string VolumePath() { return std::string(HUEBERRY_TEST_SOURCE_DIR) + "/resources/hbyResources"; }

namespace {

QImage ReadPicture(const std::string& name)
{
    using namespace classlib;
    // Each link that cannot be opened (volume, entry, stream) yields a null Ref, so the chain ends
    // in an empty QImage instead of failing.
    Ref<VirtualVolume> volume = New<FolderItem>(VolumePath())->OpenAsVirtualVolume();
    Ref<FolderItem> entry = volume ? volume->Root()->Child(name) : Ref<FolderItem>();
    Ref<BinaryStream> stream = entry ? entry->OpenAsBinaryFile(false) : Ref<BinaryStream>();
    if (!stream)
        return {};
    Ref<Picture> picture = StringtoPictureMBS(stream->Read(stream->Length()), "temp", "Image/bmp");
    return picture ? picture->Image().convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace

QImage Page(int n) { return ReadPicture("p" + std::to_string(n) + ".bmp"); }

QImage Numbers(int n) { return ReadPicture("p" + std::to_string(n) + "n.bmp"); }

void UseIn(TestBundle& bundle)
{
    // overwrite_existing replaces the volume the copied bundle already holds.
    std::filesystem::copy_file(VolumePath(), bundle.Path("Contents/Resources/hbyResources"),
        std::filesystem::copy_options::overwrite_existing);
}

// steps_ starts at -1 everywhere, meaning outside the region; pixel (x, y) sits at index y * width
// + x.
Region::Region(const QImage& page, QPoint inside)
    : width_(page.width()), height_(page.height()), steps_(std::size_t(width_) * std::size_t(height_), -1)
{
    auto rgb = [&](int i) { return page.pixel(i % width_, i / width_) & 0xFFFFFF; };
    auto neighbours = [&](int i, auto visit) {
        const int x = i % width_, y = i / width_;
        if (x > 0) visit(i - 1);
        if (x + 1 < width_) visit(i + 1);
        if (y > 0) visit(i - width_);
        if (y + 1 < height_) visit(i + width_);
    };
    // The region first (marked 0), then the steps outwards from its edge.
    const int start = inside.y() * width_ + inside.x();
    // A start off the page or on pure black leaves every pixel at -1, so the region is empty.
    if (!page.valid(inside) || rgb(start) == 0)
        return;
    std::vector<int> region{start};
    steps_[std::size_t(start)] = 0;
    // The loop goes by index because `region` grows while it is walked; reaching its end means the
    // flood is complete.
    for (std::size_t next = 0; next < region.size(); ++next)
        neighbours(region[next], [&](int n) {
            if (steps_[std::size_t(n)] < 0 && rgb(n) != 0) {
                steps_[std::size_t(n)] = 0;
                region.push_back(n);
            }
        });
    std::deque<int> queue;
    // Non-white pixels of the region keep 0 and seed the search; white ones wait at -2.
    for (int i : region) {
        if (rgb(i) == 0xFFFFFF)
            steps_[std::size_t(i)] = -2; // not reached yet
        else
            queue.push_back(i);
    }
    // Breadth-first order gives each white pixel its fewest steps: one beside an edge pixel gets
    // 1, the next one in gets 2. Only -2 pixels are entered, so the search stays inside the
    // region.
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        neighbours(i, [&](int n) {
            if (steps_[std::size_t(n)] == -2) {
                steps_[std::size_t(n)] = steps_[std::size_t(i)] + 1;
                queue.push_back(n);
            }
        });
    }
    // A white region with no edge at all: every pixel counts as far inside.
    for (int& s : steps_)
        if (s == -2)
            s = width_ + height_;
}

int Region::Steps(QPoint p) const
{
    // Out-of-page points answer -1 before the index is formed, so it stays in range.
    if (p.x() < 0 || p.y() < 0 || p.x() >= width_ || p.y() >= height_)
        return -1;
    return steps_[std::size_t(p.y() * width_ + p.x())];
}

std::vector<QPoint> Region::Pixels() const
{
    std::vector<QPoint> out;
    for (int i = 0; i < int(steps_.size()); ++i)
        if (steps_[std::size_t(i)] >= 0)
            out.emplace_back(i % width_, i / width_);
    return out;
}

std::vector<QPoint> Region::Spread(int steps, int count) const
{
    std::vector<QPoint> all;
    for (int i = 0; i < int(steps_.size()); ++i)
        if (steps_[std::size_t(i)] == steps)
            all.emplace_back(i % width_, i / width_);
    // With no more than `count` candidates all are returned, so fewer than `count` can come back.
    if (all.size() <= std::size_t(count))
        return all;
    std::vector<QPoint> out;
    for (int k = 0; k < count; ++k)
        out.push_back(all[all.size() * std::size_t(k) / std::size_t(count)]);
    return out;
}

QPoint Region::Deepest() const
{
    int best = 0;
    // Only a strictly larger count replaces the best, so ties go to the first pixel in reading
    // order.
    for (int i = 1; i < int(steps_.size()); ++i)
        if (steps_[std::size_t(i)] > steps_[std::size_t(best)])
            best = i;
    return {best % width_, best / width_};
}

} // namespace shipped
