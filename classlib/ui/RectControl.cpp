#include "classlib/ui/RectControl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include "classlib/core/EventLoop.h"
#include "classlib/ui/Window.h"

namespace classlib {

// Turns a widget's mouse events into the control's MouseDown, MouseUp, MouseEnter and MouseExit.
// A press that MouseDown accepts (True) sends the release to the same control, in its own
// coordinates, wherever it happens. Every press counts: Qt reports the second of two quick presses
// as a double-click, which is a press like any other here.
class MouseRouter : public QObject {
public:
    MouseRouter(RectControl* control, QObject* parent) : QObject(parent), control_(control) {}
    // The control has gone; its widget may still receive events until it is deleted.
    void Detach() { control_ = nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        RectControl* c = control_;
        if (!c)
            return false;
        auto keep = c->weak_from_this().lock(); // a handler that closes the window ends first
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::LeftButton || !c->HasHandler("MouseDown"))
                return false;
            const QPoint p = me->position().toPoint();
            bool accepted = false;
            RunGuarded([&] { accepted = c->RaiseMouseDown(p.x(), p.y()); });
            c->tracking_ = accepted;
            if (accepted)
                me->accept();
            else
                me->ignore();
            return accepted;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::LeftButton || !c->tracking_)
                return false;
            c->tracking_ = false;
            const QPoint p = me->position().toPoint();
            RunGuarded([&] { c->RaiseMouseUp(p.x(), p.y()); });
            return true;
        }
        case QEvent::Enter:
            RunGuarded([&] { c->RaiseMouseEnter(); });
            return false;
        case QEvent::Leave:
            RunGuarded([&] { c->RaiseMouseExit(); });
            return false;
        default:
            return false;
        }
    }

private:
    RectControl* control_;
};

RectControl::RectControl(QWidget* widget) : widget_(widget), router_(new MouseRouter(this, widget))
{
    widget_->installEventFilter(router_);
    UpdateMouseTransparency();
}

RectControl::~RectControl()
{
    if (router_)
        router_->Detach();
    if (widget_ && QCoreApplication::instance())
        widget_->deleteLater();
}

bool RectControl::RaisesEvent(std::string_view event) const
{
    return event == "MouseDown" || event == "MouseUp" || event == "MouseEnter" || event == "MouseExit";
}

void RectControl::AttachTo(QWidget* content)
{
    content_ = content;
    widget_->setParent(content);
    Place();
}

void RectControl::ApplyProperty(const DesignerProperty& p)
{
    const std::string& n = p.name;
    if (n == "Left") left_ = p.AsInt();
    else if (n == "Top") top_ = p.AsInt();
    else if (n == "Width") width_ = p.AsInt();
    else if (n == "Height") height_ = p.AsInt();
    else if (n == "Visible") SetVisible(p.AsBool());
    else if (n == "Enabled") SetEnabled(p.AsBool());
    else if (n == "InitialParent") initialParent_ = p.AsString();
    else if (n == "TabStop" || n == "TabIndex" || n == "AutoDeactivate" || n == "LockLeft" || n == "LockTop" ||
        n == "LockRight" || n == "LockBottom" || n == "UseFocusRing" || n == "DataSource" || n == "DataField")
        ; // layout and data-binding hints without effect here
    else if (n == "AcceptFocus") widget_->setFocusPolicy(p.AsBool() ? Qt::StrongFocus : Qt::NoFocus);
    else Control::ApplyProperty(p);
}

void RectControl::PropertiesApplied() { Place(); }

void RectControl::Place()
{
    if (!content_)
        return;
    QWidget* parent = content_;
    QPoint origin(0, 0);
    if (!initialParent_.empty() && OwnerWindow()) {
        // A control cannot lie inside itself, nor inside one that lies inside it: such a parent is
        // left out, as one that does not exist is.
        auto host = OwnerWindow()->ControlNamed(initialParent_).As<RectControl>();
        if (host && host.get() != this && !widget_->isAncestorOf(host->Widget())) {
            parent = host->Widget();
            origin = QPoint(host->Left(), host->Top());
        }
    }
    if (widget_->parentWidget() != parent)
        widget_->setParent(parent);
    widget_->setGeometry(left_ - origin.x(), top_ - origin.y(), width_, height_);
    widget_->setVisible(visible_);
    widget_->raise();
}

void RectControl::SetVisible(bool v)
{
    visible_ = v;
    if (content_)
        widget_->setVisible(v);
}

void RectControl::SetEnabled(bool e)
{
    enabled_ = e;
    widget_->setEnabled(e);
}

void RectControl::SetMouseCursor(MouseCursor c)
{
    cursor_ = c;
    widget_->setCursor(c == MouseCursor::FingerPointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RectControl::Refresh(bool) { widget_->repaint(); }

void RectControl::UpdateMouseTransparency()
{
    const bool bound = HasHandler("MouseDown") || HasHandler("MouseUp") || HasHandler("MouseEnter") ||
        HasHandler("MouseExit");
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents, PassesMouseThrough() && !bound);
}

} // namespace classlib
