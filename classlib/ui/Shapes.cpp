/*
 * Draws the Rectangle and Oval controls. Each ShapeControl owns a ShapeWidget whose paintEvent
 * reads the control's colours and border width directly, and the control's setters change those
 * fields and ask the widget to repaint. The widget can outlive the control, so the destructor
 * detaches it, and painting after that does nothing.
 */
#include "classlib/ui/Shapes.h"

#include <QPainter>

namespace classlib {

namespace {

QColor Q(Color c) { return QColor(c.Red, c.Green, c.Blue); }

} // namespace

class ShapeWidget : public QWidget {
public:
    ShapeWidget(const ShapeControl* owner, bool oval) : owner_(owner), oval_(oval) {}
    // The shape has gone; the widget may still be asked to paint until it is deleted.
    void Detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        QPainter p(this);
        const ShapeControl& s = *owner_;
        const int w = s.borderWidth_;
        if (oval_) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(Q(s.fill_));
            if (w > 0)
                p.setPen(QPen(Q(s.borderColor_), w));
            else
                p.setPen(Qt::NoPen);
            // The pen is centred on the outline, so insetting by half its width keeps the stroke
            // inside the widget: a width of 4 on a 100-wide widget draws a 96-wide ellipse
            // starting at x 2.
            const double inset = w / 2.0;
            p.drawEllipse(QRectF(inset, inset, width() - w, height() - w));
            return;
        }
        p.fillRect(rect(), Q(s.fill_));
        if (w <= 0)
            return;
        // Top and left edges in one colour, bottom and right in the other.
        p.fillRect(0, 0, width(), w, Q(s.topLeft_));
        p.fillRect(0, 0, w, height(), Q(s.topLeft_));
        // The bands overlap at the corners; bottom and right are painted last, so their colour
        // wins at the top-right and bottom-left corners.
        p.fillRect(0, height() - w, width(), w, Q(s.bottomRight_));
        p.fillRect(width() - w, 0, w, height(), Q(s.bottomRight_));
    }

private:
    const ShapeControl* owner_;
    bool oval_;
};


ShapeControl::ShapeControl(bool oval) : RectControl(new ShapeWidget(this, oval)) { UpdateMouseTransparency(); }

ShapeControl::~ShapeControl()
{
    if (auto* widget = static_cast<ShapeWidget*>(Widget()))
        widget->Detach();
}

void ShapeControl::SetFillColor(Color c)
{
    fill_ = c;
    Widget()->update();
}

void ShapeControl::ApplyProperty(const DesignerProperty& p)
{
    const std::string& n = p.name;
    if (n == "FillColor") fill_ = p.AsColor();
    else if (n == "BorderColor") borderColor_ = p.AsColor();
    else if (n == "TopLeftColor") topLeft_ = p.AsColor();
    else if (n == "BottomRightColor") bottomRight_ = p.AsColor();
    else if (n == "BorderWidth") borderWidth_ = p.AsInt();
    else { RectControl::ApplyProperty(p); return; }
    Widget()->update();
}

Rectangle::Rectangle() : ShapeControl(false) {}
Oval::Oval() : ShapeControl(true) {}

} // namespace classlib
