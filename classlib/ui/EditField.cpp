/*
 * Implements the edit field on a plain-text QTextEdit. Font changes, from the designer record or
 * from the setters, go through TextStyle and are then pushed to the document as its default font.
 * Other designer properties map to read-only, wrapping, scroll bar, frame and background colour
 * settings, and a few names are accepted without effect.
 */
#include "classlib/ui/EditField.h"

namespace classlib {

// edit_ is read from Widget() after RectControl has stored the new QTextEdit. It is declared
// before style_, which is built from it, so it is set in time.
EditField::EditField() : RectControl(new QTextEdit), edit_(static_cast<QTextEdit*>(Widget())), style_(edit_)
{
    edit_->setAcceptRichText(false);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    style_.SetTextSize(12);
}

std::string EditField::Text() const { return edit_->toPlainText().toStdString(); }

void EditField::SetText(const std::string& t)
{
    edit_->setPlainText(QString::fromStdString(t));
    // Moving the cursor to the start makes a long text show from its first line.
    edit_->moveCursor(QTextCursor::Start);
}

void EditField::SetTextFont(const std::string& f)
{
    style_.SetTextFont(f);
    edit_->document()->setDefaultFont(style_.Font());
}

void EditField::SetTextSize(int s)
{
    style_.SetTextSize(s);
    edit_->document()->setDefaultFont(style_.Font());
}

void EditField::ApplyProperty(const DesignerProperty& p)
{
    const std::string& n = p.name;
    // A style property, once accepted, takes effect only when the font is pushed to the document.
    if (style_.Apply(p)) {
        edit_->document()->setDefaultFont(style_.Font());
        return;
    }
    if (n == "Text") SetText(p.AsString());
    else if (n == "ReadOnly") edit_->setReadOnly(p.AsBool());
    else if (n == "Multiline") edit_->setLineWrapMode(p.AsBool() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    else if (n == "ScrollbarVertical")
        edit_->setVerticalScrollBarPolicy(p.AsBool() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (n == "ScrollbarHorizontal")
        edit_->setHorizontalScrollBarPolicy(p.AsBool() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (n == "Border") edit_->setFrameShape(p.AsBool() ? QFrame::StyledPanel : QFrame::NoFrame);
    else if (n == "BackColor") {
        QPalette pal = edit_->palette();
        const Color c = p.AsColor();
        pal.setColor(QPalette::Base, QColor(c.Red, c.Green, c.Blue));
        edit_->setPalette(pal);
    } else if (n == "Styled" || n == "Password" || n == "LimitText" || n == "Alignment" || n == "AcceptTabs")
        ;
    else RectControl::ApplyProperty(p);
}

} // namespace classlib
