/*
 * Declares the label control. It keeps its text and alignment itself and forwards font, size,
 * weight and colour to a TextStyle bound to its QLabel.
 */
#pragma once

#include <QLabel>

#include "classlib/ui/RectControl.h"
#include "classlib/ui/TextStyle.h"

namespace classlib {

// A label. TextAlign 0 left, 1 centred, 2 right.
class StaticText : public RectControl {
public:
    StaticText();
    const char* ClassName() const override { return "StaticText"; }

    std::string Text() const { return text_; }
    void SetText(const std::string& t);
    int TextAlign() const { return align_; }
    void SetTextAlign(int a);
    TextStyle& Style() { return style_; }
    const std::string& TextFont() const { return style_.TextFont(); }
    void SetTextFont(const std::string& f) { style_.SetTextFont(f); }
    int TextSize() const { return style_.TextSize(); }
    void SetTextSize(int s) { style_.SetTextSize(s); }
    bool Bold() const { return style_.Bold(); }
    void SetBold(bool b) { style_.SetBold(b); }
    bool Underline() const { return style_.Underline(); }
    Color TextColor() const { return style_.TextColor(); }

protected:
    void ApplyProperty(const DesignerProperty& p) override;
    bool PassesMouseThrough() const override { return true; }

private:
    // This is the same QLabel that RectControl holds as its widget. It is declared before style_,
    // so it is set before style_ is built from it in the constructor.
    QLabel* label_;
    TextStyle style_;
    std::string text_;
    int align_ = 0;
};

} // namespace classlib
