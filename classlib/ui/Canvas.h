#pragma once
// A drawing surface. It keeps what it shows in a backing image: drawing through Graphics()
// lands there at once and the screen follows; Paint is raised when the whole canvas must be
// drawn afresh (first showing, Refresh), after the backdrop has been laid.

#include <memory>

#include <QImage>

#include "classlib/core/Ref.h"
#include "classlib/picture/Graphics.h"
#include "classlib/picture/Picture.h"
#include "classlib/ui/RectControl.h"

namespace classlib {

class Canvas : public RectControl {
public:
    Canvas();
    ~Canvas() override;
    const char* ClassName() const override { return "Canvas"; }

    Ref<Picture> Backdrop() const { return backdrop_; }
    void SetBackdrop(Ref<Picture> p);

    // Draws straight onto the canvas.
    classlib::Graphics& Graphics();
    // What the canvas shows.
    const QImage& Shown();
    void Refresh(bool eraseBackground = true) override;

    bool RaisesEvent(std::string_view event) const override;

protected:
    void ApplyProperty(const DesignerProperty& p) override;
    void PropertiesApplied() override;
    bool PassesMouseThrough() const override { return true; }

private:
    friend class CanvasWidget;
    void EnsureBacking();
    void PaintAfresh();

    Ref<Picture> backdrop_;
    QImage backing_;
    std::unique_ptr<classlib::Graphics> graphics_;
    bool needsPaint_ = true;
    bool paintingAfresh_ = false;
    bool eraseBackground_ = true;
};

} // namespace classlib
