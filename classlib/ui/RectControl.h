#pragma once
// A control drawn in its window: a Qt widget placed at window coordinates, optionally inside
// another control (InitialParent), receiving the mouse events bound to it.

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "classlib/ui/Control.h"

namespace classlib {

// The pointer shapes (System.Cursors).
enum class MouseCursor { StandardPointer, FingerPointer };

class MouseRouter;

class RectControl : public Control {
public:
    ~RectControl() override;

    QWidget* Widget() const { return widget_; }
    // Window coordinates.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);

    MouseCursor CurrentMouseCursor() const { return cursor_; }
    void SetMouseCursor(MouseCursor c);

    // Redraws the control at once.
    virtual void Refresh(bool eraseBackground = true);

    bool RaisesEvent(std::string_view event) const override;

    // Places the widget in the window's content area (Window.AddControl).
    void AttachTo(QWidget* content);

protected:
    explicit RectControl(QWidget* widget);
    void ApplyProperty(const DesignerProperty& p) override;
    void PropertiesApplied() override;
    // Controls that only show something let the mouse through to what lies below them unless
    // a mouse event is bound to them.
    virtual bool PassesMouseThrough() const { return false; }
    void HandlersChanged() override { UpdateMouseTransparency(); }
    // Derived classes call it once constructed (PassesMouseThrough is theirs).
    void UpdateMouseTransparency();

private:
    friend class MouseRouter;
    void Place();

    QPointer<QWidget> widget_;
    QPointer<MouseRouter> router_;
    QPointer<QWidget> content_;
    std::string initialParent_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    MouseCursor cursor_ = MouseCursor::StandardPointer;
    bool tracking_ = false;
};

} // namespace classlib
