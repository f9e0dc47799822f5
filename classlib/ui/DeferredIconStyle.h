#pragma once
// The application's style: the platform's own, except that its standard icons are read from their
// image files only when one is first drawn. Qt reads such a file through its image reader, which
// loads every image-format plug-in installed (some twenty libraries); a menu bar asks for one, the
// arrow of its overflow button, when it is made, and that button almost never shows.

#include <QProxyStyle>

namespace classlib {

class DeferredIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};

} // namespace classlib
