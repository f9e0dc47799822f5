#pragma once
// The platform services the class library reaches through one small interface each, with a real
// implementation and one a test sets in-process. Services() holds the ones in force.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace classlib {

// Modal messages. The real one shows a Qt message box; where nobody can see it (no screen), and
// while none is set, the text goes to stderr and the message returns as if dismissed.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void Show(const std::string& text) = 0;
};

// What the operating system reports (System.Gestalt).
class SystemInfoService {
public:
    virtual ~SystemInfoService() = default;
    // True and the value when the selector is obtained.
    virtual bool Gestalt(const std::string& selector, std::int32_t& value) = 0;
};

// Opens web addresses in the user's browser (ShowURL); while none is set, nothing opens.
class BrowserService {
public:
    virtual ~BrowserService() = default;
    virtual void Open(const std::string& url) = 0;
};

class PrintDialogService; // print/Printing.h
class TimerClock;         // ui/TimerClock.h

// Every platform service in force. A test swaps any of them for its own and puts the set back
// afterwards (ScopedServices, classlib/testing/TestServices.h).
struct ServiceSet {
    std::shared_ptr<MessageBoxService> messageBox;
    std::shared_ptr<SystemInfoService> systemInfo;
    std::shared_ptr<BrowserService> browser;
    // The running program's file. The default folder for bare names is the folder that holds
    // the bundle around it (Hueberry.app/Contents/<bin>/program).
    std::string executablePath;
    // The page-setup and print dialogs; while none is set, Qt's.
    std::shared_ptr<PrintDialogService> printDialogs;
    // Where timers take their time from; while none is set, the event loop.
    std::shared_ptr<TimerClock> timerClock;
    // Work that a waiting loop's turn (DoEvents) also gives: a test advances an offline clock with it.
    std::function<void()> yieldHook;
};

ServiceSet& Services();

} // namespace classlib
