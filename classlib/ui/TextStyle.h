#pragma once
// The text properties shared by labels, buttons, check boxes and text areas.

#include <string>

#include <QFont>
#include <QWidget>

#include "classlib/core/Color.h"
#include "classlib/designer/DesignerRecord.h"

namespace classlib {

class TextStyle {
public:
    explicit TextStyle(QWidget* widget) : widget_(widget) {}

    // True when p is a text property (and applies it).
    bool Apply(const DesignerProperty& p);

    const std::string& TextFont() const { return font_; }
    void SetTextFont(const std::string& f);
    int TextSize() const { return size_; }
    void SetTextSize(int s);
    bool Bold() const { return bold_; }
    void SetBold(bool b);
    bool Italic() const { return italic_; }
    void SetItalic(bool b);
    bool Underline() const { return underline_; }
    void SetUnderline(bool b);
    Color TextColor() const { return color_; }
    void SetTextColor(Color c);

    QFont Font() const;

private:
    void Update();
    QWidget* widget_;
    std::string font_ = "System";
    int size_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    Color color_{0, 0, 0};
};

// The platform's family for a designer font name ("Geneva", "System": the desktop's sans serif).
QString FontFamilyFor(const std::string& name);

} // namespace classlib
