/*
 * Implements the canvas. A private CanvasWidget copies the backing image to the screen, calling
 * PaintAfresh first when needsPaint_ is set. PaintAfresh optionally fills the background, lays the
 * backdrop and raises Paint with the canvas's Graphics, which draws into that same image. Drawing
 * outside PaintAfresh schedules a widget update through the Graphics callback. Shown hands out the
 * image, painting it first if it is stale.
 */
#include "classlib/ui/Canvas.h"

#include <QPainter>
#include <QWidget>

#include "classlib/core/EventLoop.h"

namespace classlib {

class CanvasWidget : public QWidget {
public:
    // Opaque paint: the image covers the whole widget, so Qt need not erase behind it.
    explicit CanvasWidget(Canvas* owner) : owner_(owner) { setAttribute(Qt::WA_OpaquePaintEvent, true); }
    // The canvas has gone; the widget may still be asked to paint until it is deleted.
    void Detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        auto keep = owner_->weak_from_this().lock(); // a Paint handler that closes the window ends first
        if (owner_->needsPaint_)
            RunGuarded([this] { owner_->PaintAfresh(); });
        // Checked again after the handler, in case the canvas was destroyed meanwhile and detached
        // this widget.
        if (!owner_)
            return;
        QPainter p(this);
        p.drawImage(0, 0, owner_->backing_);
    }

private:
    Canvas* owner_;
};

// The widget keeps a raw back-pointer to this canvas; the destructor clears it.
Canvas::Canvas() : RectControl(new CanvasWidget(this)) { UpdateMouseTransparency(); }

Canvas::~Canvas()
{
    if (auto* widget = static_cast<CanvasWidget*>(Widget()))
        widget->Detach();
}

bool Canvas::RaisesEvent(std::string_view event) const { return event == "Paint" || RectControl::RaisesEvent(event); }

void Canvas::SetBackdrop(Ref<Picture> p)
{
    backdrop_ = std::move(p);
    Refresh();
}

void Canvas::ApplyProperty(const DesignerProperty& p)
{
    if (p.name == "EraseBackground") eraseBackground_ = p.AsBool();
    else if (p.name == "DoubleBuffer" || p.name == "AcceptTabs") ;
    else RectControl::ApplyProperty(p);
}

void Canvas::PropertiesApplied()
{
    RectControl::PropertiesApplied();
    EnsureBacking();
}

void Canvas::EnsureBacking()
{
    // Never smaller than 1x1, so a zero-sized control still has a valid image: a 0x40 canvas gets
    // a 1x40 backing.
    const QSize size(std::max(1, Width()), std::max(1, Height()));
    if (backing_.size() == size)
        return;
    // The old Graphics points at the replaced image, so it is dropped here and rebuilt by
    // Graphics() when next needed. A new image is cleared to the window colour and marked for a
    // full repaint.
    graphics_.reset();
    backing_ = QImage(size, QImage::Format_RGB32);
    backing_.fill(Widget()->palette().color(QPalette::Window));
    needsPaint_ = true;
}

classlib::Graphics& Canvas::Graphics()
{
    EnsureBacking();
    if (!graphics_)
        graphics_ = std::make_unique<classlib::Graphics>(&backing_, [this] {
            // Drawing during PaintAfresh needs no update of its own, since a paint event or Shown
            // already reads the image.
            if (!paintingAfresh_)
                Widget()->update();
        });
    return *graphics_;
}

const QImage& Canvas::Shown()
{
    EnsureBacking();
    if (needsPaint_)
        PaintAfresh();
    return backing_;
}

// Only marks the image stale and schedules a repaint; Paint runs on the next paint event or Shown
// call.
void Canvas::Refresh(bool)
{
    needsPaint_ = true;
    Widget()->update();
}

void Canvas::PaintAfresh()
{
    EnsureBacking();
    // Cleared before the handler runs, so a Refresh from inside Paint marks the image stale again
    // rather than being lost.
    needsPaint_ = false;
    if (eraseBackground_) {
        QColor back = Qt::white;
        // Uses the parent's window colour, or white when the widget has no parent.
        if (QWidget* parent = Widget()->parentWidget())
            back = parent->palette().color(QPalette::Window);
        backing_.fill(back);
    }
    // Whatever asked for this painting shows it: drawing meanwhile asks for no painting of its own
    // (which would draw everything once more).
    paintingAfresh_ = true;
    // The guard clears paintingAfresh_ even if drawing the backdrop or the Paint handler throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{paintingAfresh_};
    if (backdrop_)
        Graphics().DrawPicture(backdrop_, 0, 0);
    RaisePaint(Graphics());
}

} // namespace classlib
