#pragma once
// A text area: single or multiline, optionally read-only, with a vertical scroll bar.

#include <QTextEdit>

#include "classlib/ui/RectControl.h"
#include "classlib/ui/TextStyle.h"

namespace classlib {

class EditField : public RectControl {
public:
    EditField();
    const char* ClassName() const override { return "EditField"; }

    std::string Text() const;
    void SetText(const std::string& t);
    const std::string& TextFont() const { return style_.TextFont(); }
    void SetTextFont(const std::string& f);
    int TextSize() const { return style_.TextSize(); }
    void SetTextSize(int s);
    bool ReadOnly() const { return edit_->isReadOnly(); }

protected:
    void ApplyProperty(const DesignerProperty& p) override;

private:
    QTextEdit* edit_;
    TextStyle style_;
};

} // namespace classlib
