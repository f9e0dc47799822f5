/*
 * Keeps a widget's text attributes and pushes them onto the widget. Each font setter rebuilds the
 * whole QFont, while the colour goes into the palette. Apply lets a control offer every designer
 * property here first, so that it handles only the properties that are not about text.
 */
#include "classlib/ui/TextStyle.h"

#include <QPalette>

namespace classlib {

QString FontFamilyFor(const std::string& name)
{
    // An empty name and each of these names map to DejaVu Sans; any other name is passed to Qt
    // unchanged as the family.
    if (name.empty() || name == "System" || name == "Geneva" || name == "Lucida Grande" || name == "Helvetica")
        return QStringLiteral("DejaVu Sans");
    return QString::fromStdString(name);
}

bool TextStyle::Apply(const DesignerProperty& p)
{
    const std::string& n = p.name;
    if (n == "TextFont") SetTextFont(p.AsString());
    else if (n == "TextSize") SetTextSize(p.AsInt());
    else if (n == "Bold") SetBold(p.AsBool());
    else if (n == "Italic") SetItalic(p.AsBool());
    else if (n == "Underline") SetUnderline(p.AsBool());
    else if (n == "TextColor") SetTextColor(p.AsColor());
    else return false;
    return true;
}

void TextStyle::SetTextFont(const std::string& f) { font_ = f; Update(); }
void TextStyle::SetTextSize(int s) { size_ = s; Update(); }
void TextStyle::SetBold(bool b) { bold_ = b; Update(); }
void TextStyle::SetItalic(bool b) { italic_ = b; Update(); }
void TextStyle::SetUnderline(bool b) { underline_ = b; Update(); }

void TextStyle::SetTextColor(Color c)
{
    color_ = c;
    QPalette pal = widget_->palette();
    const QColor qc(c.Red, c.Green, c.Blue);
    // The same colour goes to three palette roles, so that labels, text fields and buttons each
    // pick it up.
    pal.setColor(QPalette::WindowText, qc);
    pal.setColor(QPalette::Text, qc);
    pal.setColor(QPalette::ButtonText, qc);
    widget_->setPalette(pal);
}

QFont TextStyle::Font() const
{
    QFont f(FontFamilyFor(font_));
    // Designer sizes are in pixels (points at 72 per inch); 0 means the system size.
    f.setPixelSize(size_ > 0 ? size_ : 12);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    return f;
}

void TextStyle::Update() { widget_->setFont(Font()); }

} // namespace classlib
