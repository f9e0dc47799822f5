/*
 * Builds a label control on a QLabel. Text properties go first to its TextStyle, and the rest are
 * handled here or passed on to RectControl.
 */
#include "classlib/ui/StaticText.h"

namespace classlib {

StaticText::StaticText() : RectControl(new QLabel), label_(static_cast<QLabel*>(Widget())), style_(label_)
{
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    style_.SetTextSize(12);
    UpdateMouseTransparency();
}

void StaticText::SetText(const std::string& t)
{
    text_ = t;
    label_->setText(QString::fromStdString(t));
}

void StaticText::SetTextAlign(int a)
{
    align_ = a;
    // Any value other than 1 or 2, including a negative one, aligns left; the vertical alignment
    // is always top.
    const Qt::Alignment h = a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
}

void StaticText::ApplyProperty(const DesignerProperty& p)
{
    if (style_.Apply(p))
        return;
    if (p.name == "Text") SetText(p.AsString());
    else if (p.name == "TextAlign") SetTextAlign(p.AsInt());
    else if (p.name == "Multiline") label_->setWordWrap(p.AsBool());
    else RectControl::ApplyProperty(p);
}

} // namespace classlib
