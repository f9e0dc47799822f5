/*
 * Implements the button controls over Qt buttons. ButtonBase connects the widget's clicked signal
 * to RaiseAction. It routes each designer property to the text style first, then to Caption, then
 * to RectControl. PushButton, BevelButton and CheckBox each create their own Qt widget and drop
 * the properties they do not show before passing the rest down.
 */
#include "classlib/ui/Buttons.h"

#include "classlib/core/EventLoop.h"

namespace classlib {

ButtonBase::ButtonBase(QAbstractButton* button) : RectControl(button), button_(button), style_(button)
{
    style_.SetTextSize(12);
    // The connection uses button_ as its context, so Qt also drops it when the widget itself is
    // destroyed.
    clicked_ = QObject::connect(button_, &QAbstractButton::clicked, button_, [this] {
        auto keep = weak_from_this().lock(); // an Action that closes the window ends first
        RunGuarded([this] { RaiseAction(); });
    });
}

// The button widget may outlive the control for a moment (RectControl); it no longer reaches it.
ButtonBase::~ButtonBase() { QObject::disconnect(clicked_); }

// Adds Action to the events RectControl accepts, so an Action handler can be bound to any button.
bool ButtonBase::RaisesEvent(std::string_view event) const
{
    return event == "Action" || RectControl::RaisesEvent(event);
}

// Caption() returns this stored copy, not text read back from the widget.
void ButtonBase::SetCaption(const std::string& c)
{
    caption_ = c;
    button_->setText(QString::fromStdString(c));
}

// Goes through QAbstractButton::click, so clicked fires and the connection raises Action; a check
// box also toggles.
void ButtonBase::Push() { button_->click(); }

// A property the text style accepts never reaches Caption or RectControl.
void ButtonBase::ApplyProperty(const DesignerProperty& p)
{
    if (style_.Apply(p))
        return;
    if (p.name == "Caption") SetCaption(p.AsString());
    else RectControl::ApplyProperty(p);
}

// NoFocus keeps the bevel button from taking keyboard focus when clicked.
BevelButton::BevelButton() : ButtonBase(new QPushButton) { Button()->setFocusPolicy(Qt::NoFocus); }

// These properties are accepted and ignored, so a record that carries them is not refused.
void BevelButton::ApplyProperty(const DesignerProperty& p)
{
    const std::string& n = p.name;
    if (n == "CaptionAlign" || n == "CaptionPlacement" || n == "CaptionDelta" || n == "IconAlign" || n == "IconDX" ||
        n == "IconDY" || n == "Bevel" || n == "HasMenu" || n == "MenuValue" || n == "ButtonType" || n == "Value")
        return; // the platform's push button shows the caption centred
    ButtonBase::ApplyProperty(p);
}

PushButton::PushButton() : ButtonBase(new QPushButton) {}

void PushButton::SetDefault(bool d)
{
    default_ = d;
    // The cast holds because the constructor made a QPushButton.
    static_cast<QPushButton*>(Button())->setDefault(d);
}

void PushButton::ApplyProperty(const DesignerProperty& p)
{
    // Cancel is accepted and ignored.
    if (p.name == "Default") SetDefault(p.AsBool());
    else if (p.name == "Cancel") ;
    else ButtonBase::ApplyProperty(p);
}

CheckBox::CheckBox() : ButtonBase(new QCheckBox) {}

bool CheckBox::Value() const { return Button()->isChecked(); }

// Setting the current value returns early and raises nothing. On an unchecked box, SetValue(true)
// checks it and raises Action once; setChecked emits no clicked, so Action is raised here.
void CheckBox::SetValue(bool v)
{
    if (Value() == v)
        return;
    Button()->setChecked(v);
    RaiseAction();
}

void CheckBox::ApplyProperty(const DesignerProperty& p)
{
    // Value alone sets the check.
    if (p.name == "Value") SetValue(p.AsBool());
    else if (p.name == "State") ; // 1 is checked, as Value says
    else ButtonBase::ApplyProperty(p);
}

} // namespace classlib
