#pragma once
// Records, in order, which of the watched widgets received events of one type (shown, hidden,
// painted...).

#include <map>
#include <string>
#include <vector>

#include <QEvent>
#include <QObject>

class EventOrder : public QObject {
public:
    explicit EventOrder(QEvent::Type type) : type_(type) {}
    std::vector<std::string> received;

    void Watch(QObject* watched, std::string name)
    {
        names_[watched] = std::move(name);
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == type_)
            received.push_back(names_[watched]);
        return false;
    }

private:
    QEvent::Type type_;
    std::map<QObject*, std::string> names_;
};
