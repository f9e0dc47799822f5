/*
 * Backs each designed window with a WindowWidget frame that holds an optional Qt menu bar above a
 * content area for controls. Constructor registers the window as its class's single instance and
 * in the open-window order, builds the controls and menu handlers, then runs Open, possibly
 * deferred, which shows the window when it is Visible. Frame events become Activate, KeyDown, menu
 * choices and Close, each run through RunGuarded.
 */
#include "classlib/ui/Window.h"

#include <typeindex>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include "classlib/app/Application.h"
#include "classlib/core/EventLoop.h"
#include "classlib/menu/MenuHandlers.h"
#include "classlib/ui/Buttons.h"
#include "classlib/ui/FramePlacement.h"
#include "classlib/ui/KioskDesktop.h"
#include "classlib/ui/NativeTitle.h"
#include "classlib/ui/PressActivation.h"
#include "classlib/ui/RectControl.h"

namespace classlib {

namespace {

// The single instance of each window class, by the class.
std::map<std::type_index, Ref<Window>>& Registry()
{
    // There is one entry per concrete class; a later Constructor of the same class replaces the
    // earlier entry, and the entry keeps its window alive until Close.
    static std::map<std::type_index, Ref<Window>> windows;
    return windows;
}

std::vector<Window*>& Order()
{
    // Windows in the order their Constructor ran, held without ownership; Close removes each
    // entry.
    static std::vector<Window*> order;
    return order;
}

} // namespace

// The top-level Qt window: menu bar at the top, the designed content area below it.
class WindowWidget : public QWidget {
public:
    // WA_DeleteOnClose is off: the frame is deleted only by the Window's destructor, never by Qt
    // on close.
    explicit WindowWidget(Window* owner) : owner_(owner) { setAttribute(Qt::WA_DeleteOnClose, false); }
    void Detach() { owner_ = nullptr; }
    Window* Owner() const { return owner_; }
    // Watches the presses on the native window, before they reach the controls.
    void WatchPresses()
    {
        PressActivation::FollowTheServer();
        // windowHandle() is null until the native window exists, so Show calls this only after
        // frame_->show().
        if (QWindow* native = windowHandle())
            native->installEventFilter(this);
    }

protected:
    bool event(QEvent* e) override
    {
        // An activation announced by a press was already raised in eventFilter, so it raises
        // nothing now; Announced also clears the announcement on any activation.
        if (e->type() == QEvent::WindowActivate && !PressActivation::Announced(windowHandle()) && owner_) {
            Window* w = owner_;
            RunGuarded([w] { w->RaiseActivate(); });
        }
        return QWidget::event(e);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (owner_ && watched == windowHandle() &&
            (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
            // The filter sees the press on the native window before any control does, so Activate
            // is raised ahead of whatever the click does; returning false lets the press go on.
            BringInFrontOnPress(this);
            if (PressActivation::Press(windowHandle())) {
                Window* w = owner_;
                RunGuarded([w] { w->RaiseActivate(); });
            }
        }
        return false;
    }

    void hideEvent(QHideEvent* e) override
    {
        QWidget::hideEvent(e);
        // Only hides the program makes itself pass the focus on; spontaneous hides come from the
        // window system.
        if (!e->spontaneous())
            PassFocusOnFrom(this);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys without text, such as arrows or modifiers, go straight to Qt; a key for which
        // KeyDown returns true stops here.
        if (!owner_ || e->text().isEmpty()) {
            QWidget::keyPressEvent(e);
            return;
        }
        Window* w = owner_;
        // toStdString yields UTF-8, so a key outside ASCII reaches KeyDown as several bytes.
        const std::string key = e->text().toStdString();
        bool handled = false;
        RunGuarded([&] { handled = w->RaiseKeyDown(key); });
        if (!handled)
            QWidget::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override
    {
        if (!owner_) {
            e->accept();
            return;
        }
        // A close request from the window system is refused when the designed window has no close
        // button.
        if (!owner_->closeButton_) {
            e->ignore(); // a window without a close button stays
            return;
        }
        e->accept();
        Window* w = owner_;
        // Close only hides the frame; the frame is deleted later, by the Window's destructor.
        RunGuarded([w] { w->Close(); });
    }

private:
    Window* owner_;
};

Window::Window()
{
    frame_ = new WindowWidget(this);
    content_ = new QWidget(frame_);
    content_->setAutoFillBackground(true);
    content_->setFocusPolicy(Qt::ClickFocus);
}

Window::~Window()
{
    if (frame_ && QCoreApplication::instance()) {
        // Detaching first means events still queued for the frame before its deletion reach no
        // owner.
        frame_->Detach();
        frame_->hide();
        frame_->deleteLater();
    }
}

QWidget* Window::TopWidget() const { return frame_; }

void Window::Constructor()
{
    // shared_from_this requires the window to be held by a shared pointer already, so Constructor
    // must not be called from the C++ constructor.
    Registry()[typeid(*this)] = Ref<Window>(shared_from_this());
    Order().push_back(this);
    Layout();
    CreateControls();
    AddMenuHandlers(Ref<Window>(shared_from_this()));
    // A window without its own bar installs the application bar's shortcuts on its frame, so menu
    // keys still reach ChooseMenuItem.
    if (!menuBar_) {
        if (auto bar = MenuBarInForce()) {
            Window* self = this;
            bar->AddShortcuts(frame_, [self](const std::string& name) { RunGuarded([&] { self->ChooseMenuItem(name); }); });
        }
    }
    // The deferred call holds a reference, and a window closed in the meantime never runs Open.
    if (OpensAreDeferred()) {
        Ref<Window> self(shared_from_this());
        DeferOpen([self] {
            if (!self->closed_)
                self->RunOpen();
        });
    } else {
        RunOpen();
    }
}

void Window::RunOpen()
{
    opened_ = true;
    Event_Open();
    // The Open handler may close the window, and a closed window is never shown.
    if (visible_ && !closed_)
        Show();
}

void Window::SetProperties(std::string_view record)
{
    for (const auto& p : ParseDesignerRecord(record))
        ApplyProperty(p);
    // ApplyFrame runs once, after all properties are applied, because the size, buttons and
    // colours it uses come from several of them.
    ApplyFrame();
}

void Window::ApplyProperty(const DesignerProperty& p)
{
    // An unknown property name throws DesignerRecordError with its record offset; a few names from
    // other platforms are ignored.
    const std::string& n = p.name;
    if (n == "Width") width_ = p.AsInt();
    else if (n == "Height") height_ = p.AsInt();
    else if (n == "MinWidth") minWidth_ = p.AsInt();
    else if (n == "MinHeight") minHeight_ = p.AsInt();
    else if (n == "MaxWidth") maxWidth_ = p.AsInt();
    else if (n == "MaxHeight") maxHeight_ = p.AsInt();
    else if (n == "Placement") placement_ = p.AsInt();
    else if (n == "Frame") frameType_ = p.AsInt();
    else if (n == "Resizeable") resizeable_ = p.AsBool();
    else if (n == "CloseButton") closeButton_ = p.AsBool();
    else if (n == "MinimizeButton") minimizeButton_ = p.AsBool();
    else if (n == "MaximizeButton") maximizeButton_ = p.AsBool();
    else if (n == "HasBackColor") hasBackColor_ = p.AsBool();
    else if (n == "BackColor") backColor_ = p.AsColor();
    else if (n == "Visible") visible_ = p.AsBool();
    else if (n == "MenuBarVisible") menuBarVisible_ = p.AsBool();
    else if (n == "Title") SetTitle(p.AsString());
    else if (n == "Composite" || n == "FullScreen" || n == "LiveResize" || n == "MacProcID")
        ; // no meaning on this platform
    else
        throw DesignerRecordError("designer record, offset " + std::to_string(p.offset) + ": property '" + n +
            "' does not apply to a window");
}

void Window::ApplyFrame()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    // Frame type 4 has no title bar and no buttons; every other frame type gets a title bar and
    // the buttons its properties ask for.
    if (frameType_ == 4) {
        flags |= Qt::FramelessWindowHint; // a plain box
    } else {
        flags |= Qt::WindowTitleHint;
        if (closeButton_) flags |= Qt::WindowCloseButtonHint;
        if (minimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
        if (maximizeButton_) flags |= Qt::WindowMaximizeButtonHint;
    }
    frame_->setWindowFlags(flags);

    // Without HasBackColor the content takes the application palette, so an earlier back colour
    // does not linger.
    QPalette pal = content_->palette();
    if (hasBackColor_)
        pal.setColor(QPalette::Window, QColor(backColor_.Red, backColor_.Green, backColor_.Blue));
    else
        pal = QGuiApplication::palette();
    content_->setPalette(pal);

    // Example: a visible bar 24 high and a 300 by 200 design make a 300 by 224 frame, with the
    // content starting at y 24.
    const int barHeight = (qtMenuBar_ && menuBarVisible_) ? qtMenuBar_->sizeHint().height() : 0;
    if (qtMenuBar_) {
        qtMenuBar_->setVisible(menuBarVisible_);
        qtMenuBar_->setGeometry(0, 0, width_, barHeight);
    }
    content_->setGeometry(0, barHeight, width_, height_);
    if (resizeable_) {
        // The height limits apply to the content, so the bar's height is added to them; a maximum
        // of 0 means no limit.
        frame_->setMinimumSize(minWidth_, minHeight_ + barHeight);
        frame_->setMaximumSize(maxWidth_ > 0 ? maxWidth_ : QWIDGETSIZE_MAX,
            maxHeight_ > 0 ? maxHeight_ + barHeight : QWIDGETSIZE_MAX);
        frame_->resize(width_, height_ + barHeight);
    } else {
        // A window that cannot be resized keeps its designed size, even where the stored limits
        // are smaller, so that nothing of it is cut off.
        frame_->setFixedSize(width_, height_ + barHeight);
    }
}

void Window::SetMenuBar(Ref<classlib::MenuBar> bar)
{
    menuBar_ = std::move(bar);
    // The old Qt bar is deleted before the new one is built, so the frame never holds two bars.
    delete qtMenuBar_;
    qtMenuBar_ = nullptr;
    if (menuBar_) {
        // The bar reaches this window through its frame, which forgets it when it goes.
        WindowWidget* frame = frame_;
        qtMenuBar_ = menuBar_->BuildQtMenuBar(
            frame_,
            [frame](const std::string& name) {
                if (Window* w = frame->Owner())
                    RunGuarded([&] { w->ChooseMenuItem(name); });
            },
            [frame] {
                if (Window* w = frame->Owner())
                    RunGuarded([&] { w->UpdateMenus(); });
            });
    }
    ApplyFrame();
}

std::string Window::Title() const { return frame_->windowTitle().toStdString(); }

void Window::SetTitle(const std::string& title)
{
    frame_->setWindowTitle(QString::fromStdString(title));
    // Before the native window exists there is nothing to clear; Show clears the name then.
    if (frame_->testAttribute(Qt::WA_WState_Created))
        KeepEmptyTitleEmpty(frame_);
}

void Window::Show()
{
    if (closed_)
        return;
    // While shows are held, the show is queued with a reference that keeps the window alive, and
    // it runs again from the start later.
    if (ShowsAreHeld()) {
        Ref<Window> self(shared_from_this());
        HoldShow([self] { self->Show(); });
        return;
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        // Only the first show places the frame, telling PlaceOnFirstShow whether Placement is
        // nonzero and whether the frame has a title bar.
        PlaceOnFirstShow(frame_, placement_ != 0, frameType_ != 4);
    }
    KeepEmptyTitleEmpty(frame_);
    if (frame_->windowState() & Qt::WindowMinimized) // choosing it brings it back
        frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
    frame_->show();
    frame_->WatchPresses();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        frame_->raise();
        frame_->activateWindow();
    }
}

void Window::Close()
{
    if (closed_)
        return;
    // Setting closed_ first makes a second Close return at once, and the same goes for
    // RaiseActivate and Show.
    closed_ = true;
    auto keep = shared_from_this(); // live to the end of this call
    auto it = Registry().find(typeid(*this));
    // The registry entry is removed only while it still points to this window and not to a newer
    // instance of the class.
    if (it != Registry().end() && it->second.get() == this)
        Registry().erase(it);
    std::erase(Order(), this);
    // This hide is not spontaneous, so the frame's hideEvent passes the focus on to another
    // window.
    frame_->hide();
}

void Window::AddControl(const Ref<Control>& control, const std::string& name)
{
    control->name_ = name;
    control->window_ = this;
    // Controls keep the order in which they were added; ControlNamed returns the first match, so a
    // duplicate name hides the later control.
    controls_.push_back(control);
    // Only controls drawn in the window get a widget in the content area; Timers and note players
    // are only listed.
    if (auto rect = control.As<RectControl>())
        rect->AttachTo(content_);
}

Ref<Control> Window::ControlNamed(const std::string& name) const
{
    for (const auto& c : controls_)
        if (c->Name() == name)
            return c;
    return nullptr;
}

Ref<Control> Window::ControlNamed(const std::string& name, int index) const
{
    for (const auto& c : controls_)
        if (c->Name() == name && c->Index() == index)
            return c;
    return nullptr;
}

void Window::AddMenuHandler(const std::string& itemName, std::string_view signature, std::function<bool()> handler)
{
    AddMenuHandlerTo(menuHandlers_, itemName, signature, std::move(handler));
}

Ref<classlib::MenuBar> Window::MenuBarInForce() const
{
    if (menuBar_)
        return menuBar_;
    auto app = TheApplication();
    return app ? app->MenuBar() : nullptr;
}

void Window::ChooseMenuItem(const std::string& itemName)
{
    UpdateMenus();
    const auto bar = MenuBarInForce();
    Ref<MenuItem> item = bar ? bar->Lookup(itemName) : Ref<MenuItem>();
    // A disabled item does nothing, while an item missing from the bar still goes to the handlers.
    if (item && !item->Enabled())
        return;
    // Handlers are tried on the window first, then on the application; when neither handles it, a
    // Quit item quits with code 0.
    if (RunMenuHandlerIn(menuHandlers_, itemName))
        return;
    if (auto app = TheApplication(); app && app->RunMenuHandler(itemName))
        return;
    if (item.As<QuitMenuItem>())
        Quit(0);
}

void Window::UpdateMenus()
{
    const auto bar = MenuBarInForce();
    if (!bar)
        return;
    auto app = TheApplication();
    bar->ForEach([&](MenuItem& item) {
        // Items with sub-items are always enabled. A leaf is enabled only when AutoEnable is on
        // and a handler or Quit covers it, and then the EnableMenuItems events may change that,
        // the window's last.
        if (item.Count() > 0) {
            item.SetEnabled(true);
            return;
        }
        const bool handled = HasMenuHandler(item.Name()) || (app && app->HasMenuHandler(item.Name())) ||
            dynamic_cast<QuitMenuItem*>(&item) != nullptr;
        item.SetEnabled(item.AutoEnable() && handled);
    });
    if (app)
        app->Event_EnableMenuItems();
    Event_EnableMenuItems();
}

void Window::RaiseActivate()
{
    if (closed_)
        return;
    UpdateMenus();
    Event_Activate();
}

bool Window::RaiseKeyDown(const std::string& key)
{
    // Return or Enter pushes the first enabled default button in control order, and then KeyDown
    // is not raised.
    if (key == "\r" || key == "\n") {
        for (const auto& c : controls_) {
            if (auto button = c.As<PushButton>(); button && button->Default() && button->Enabled()) {
                button->Push();
                return true;
            }
        }
    }
    return Event_KeyDown(key);
}

Ref<Window> ImplicitInstanceOf(const std::type_info& windowClass)
{
    auto it = Registry().find(windowClass);
    return it == Registry().end() ? Ref<Window>() : it->second;
}

std::vector<Ref<Window>> OpenWindows()
{
    std::vector<Ref<Window>> out;
    for (Window* w : Order())
        out.push_back(Ref<Window>(w->shared_from_this()));
    return out;
}

void CloseAllWindows()
{
    // The loop works on a copy, so each Close removing itself from Order cannot disturb it, and
    // the references keep each window alive through its Close.
    for (auto& w : OpenWindows())
        w->Close();
}

} // namespace classlib
