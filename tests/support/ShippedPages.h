#pragma once
// The pages the program ships with (resources/hbyResources), and one region of a page as a person
// sees it: the pixels a click fills, with how far each lies inside the anti-aliased outline.

#include <QImage>
#include <QPoint>

#include <string>
#include <vector>

class TestBundle;

namespace shipped {

std::string VolumePath();
// The outline picture of page n and its numbers picture, read and decoded as the program reads
// them (RGB32); null when they cannot be read.
QImage Page(int n);
QImage Numbers(int n);
// Puts the shipped volume into a copy of a bundle, in place of the one it holds.
void UseIn(TestBundle& bundle);

class Region {
public:
    // The 4-connected pixels around `inside` that are not pure black.
    Region(const QImage& page, QPoint inside);

    bool Contains(QPoint p) const { return Steps(p) >= 0; }
    // Steps (4-connected, within the region) from p to the nearest pixel of the region that is not
    // white: 0 on the anti-aliased edge, 1 on the white pixels beside it, and so on; -1 outside.
    int Steps(QPoint p) const;
    // Whether the page shows p white: the region's own colour rather than its edge.
    bool Inside(QPoint p) const { return Steps(p) > 0; }
    std::vector<QPoint> Pixels() const;
    // `count` points at exactly `steps` from the edge, spread evenly over the region in reading order.
    std::vector<QPoint> Spread(int steps, int count) const;
    // A point as far from the edge as any.
    QPoint Deepest() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<int> steps_;
};

} // namespace shipped
