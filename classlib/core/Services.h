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

struct ServiceSet {
    std::shared_ptr<MessageBoxService> messageBox;
    std::shared_ptr<SystemInfoService> systemInfo;
    std::shared_ptr<BrowserService> browser;
    // The running program's file. The default folder for bare names is the folder that holds
    // the bundle around it (Hueberry.app/Contents/<bin>/program).
    std::string executablePath;
};

ServiceSet& Services();

// Test doubles.
class RecordingMessageBox : public MessageBoxService {
public:
    void Show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class FixedSystemInfo : public SystemInfoService {
public:
    explicit FixedSystemInfo(bool obtained, std::int32_t version = 0) : obtained_(obtained), version_(version) {}
    bool Gestalt(const std::string& selector, std::int32_t& value) override
    {
        if (!obtained_ || selector != "sysv")
            return false;
        value = version_;
        return true;
    }

private:
    bool obtained_;
    std::int32_t version_;
};

class RecordingBrowser : public BrowserService {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Sets services for the life of a test and puts the previous ones back afterwards.
class ScopedServices {
public:
    ScopedServices() : saved_(Services()) {}
    ~ScopedServices() { Services() = saved_; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    ServiceSet saved_;
};

} // namespace classlib
