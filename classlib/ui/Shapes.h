/*
 * Declares the shared base of the two filled shapes. The subclasses only choose oval or
 * rectangular painting and give their class name, and ShapeWidget reads the protected fields as a
 * friend.
 */
#pragma once
// Filled shapes: Rectangle (fill, top-left and bottom-right border colours) and Oval.

#include "classlib/core/Color.h"
#include "classlib/ui/RectControl.h"

namespace classlib {

class ShapeControl : public RectControl {
public:
    ~ShapeControl() override;
    Color FillColor() const { return fill_; }
    void SetFillColor(Color c);
    int BorderWidth() const { return borderWidth_; }

protected:
    explicit ShapeControl(bool oval);
    friend class ShapeWidget;
    void ApplyProperty(const DesignerProperty& p) override;
    // Shapes only display something, so clicks pass through to what lies beneath unless a mouse
    // handler is bound.
    bool PassesMouseThrough() const override { return true; }

    Color fill_{255, 255, 255};
    Color borderColor_{0, 0, 0};
    Color topLeft_{0, 0, 0};
    Color bottomRight_{0, 0, 0};
    // New shapes start with a white fill and a black border one pixel wide.
    int borderWidth_ = 1;
};

class Rectangle : public ShapeControl {
public:
    Rectangle();
    const char* ClassName() const override { return "Rectangle"; }
};

class Oval : public ShapeControl {
public:
    Oval();
    const char* ClassName() const override { return "Oval"; }
};

} // namespace classlib
