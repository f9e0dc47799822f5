/*
 * Implements the style's lazy standard icons. standardIcon returns a QIcon wrapping
 * DeferredIconEngine, which holds the base style and the icon id. The engine asks the style for
 * the real icon the first time any call needs its pixels, sizes or nullness, then forwards every
 * call to that resolved icon.
 */
#include "classlib/ui/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>

namespace classlib {

namespace {

// An icon that asks the style for the real one when it is first needed.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawn centred in rect.
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // scale goes to QIcon::pixmap as the device pixel ratio.
        return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Real().availableSizes(mode, state);
    }
    // Even asking whether the icon is null resolves it.
    bool isNull() override { return Real().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // The copy carries the resolved flag and icon, so a clone made after first use does not ask
    // the style again.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // Resolves only once. style_ is a raw pointer, so the style must still exist at first use.
    const QIcon& Real()
    {
        if (!resolved_) {
            real_ = style_->standardIcon(which_);
            resolved_ = true;
        }
        return real_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    bool resolved_ = false;
    QIcon real_;
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // What an option or a widget would change cannot be kept for later: asked for at once.
    if (option || !baseStyle())
        return QProxyStyle::standardIcon(icon, option, widget);
    // QIcon takes ownership of the engine.
    return QIcon(new DeferredIconEngine(baseStyle(), icon));
}

} // namespace classlib
