#pragma once
// Push buttons (PushButton, BevelButton) and the check box. Each raises Action.

#include <QCheckBox>
#include <QPushButton>

#include "classlib/ui/RectControl.h"
#include "classlib/ui/TextStyle.h"

namespace classlib {

class ButtonBase : public RectControl {
public:
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    TextStyle& Style() { return style_; }
    const std::string& TextFont() const { return style_.TextFont(); }
    void SetTextFont(const std::string& f) { style_.SetTextFont(f); }
    bool RaisesEvent(std::string_view event) const override;
    // Presses the button as a click does.
    void Push();

protected:
    explicit ButtonBase(QAbstractButton* button);
    ~ButtonBase() override;
    void ApplyProperty(const DesignerProperty& p) override;
    QAbstractButton* Button() const { return button_; }

private:
    QAbstractButton* button_;
    QMetaObject::Connection clicked_;
    TextStyle style_;
    std::string caption_;
};

class BevelButton : public ButtonBase {
public:
    BevelButton();
    const char* ClassName() const override { return "BevelButton"; }

protected:
    void ApplyProperty(const DesignerProperty& p) override;
};

class PushButton : public ButtonBase {
public:
    PushButton();
    const char* ClassName() const override { return "PushButton"; }
    // The default button: Return presses it.
    bool Default() const { return default_; }
    void SetDefault(bool d);

protected:
    void ApplyProperty(const DesignerProperty& p) override;

private:
    bool default_ = false;
};

class CheckBox : public ButtonBase {
public:
    CheckBox();
    const char* ClassName() const override { return "CheckBox"; }
    bool Value() const;
    // Raises Action when the value changes, as a click does.
    void SetValue(bool v);

protected:
    void ApplyProperty(const DesignerProperty& p) override;
};

} // namespace classlib
