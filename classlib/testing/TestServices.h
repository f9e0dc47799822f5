#pragma once
// Services a test sets in-process, and the scope that puts the program's own back afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/core/Services.h"

namespace classlib {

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

// Every service a test sets in its life, it sets here; they all go back when it ends.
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
