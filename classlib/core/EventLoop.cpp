/*
 * Keeps the process-wide loop state behind State(): the quit request and its code, the nesting
 * depth of guarded handlers, and the Opens and shows held during start-up. Quit throws
 * QuitRequest. RunGuarded handles that or any other exception only at the outermost guard, turning
 * it into a Qt exit, with a message first when it is not a quit. Nested guards rethrow to that
 * guard. NestedEventLoopScope sets the depth to zero, so a modal loop's handlers get an outermost
 * guard of their own. RunDeferredOpens runs the waiting Opens with shows held, then runs the held
 * shows, and stops once a quit is requested.
 */
#include "classlib/core/EventLoop.h"

#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include <QCoreApplication>

#include "classlib/core/Exceptions.h"
#include "classlib/core/Services.h"

namespace classlib {

namespace {

struct LoopState {
    bool deferring = false;
    bool holdingShows = false;
    std::vector<std::function<void()>> heldShows;
    std::vector<std::function<void()>> deferredOpens;
    bool quitRequested = false;
    int exitCode = 0;
    int guardDepth = 0;
};

LoopState& State()
{
    // Never destroyed: a held Open may hold a window, which must not go among the exit handlers.
    static LoopState& s = *new LoopState;
    return s;
}

void RequestQuit(int code)
{
    auto& s = State();
    // The first code wins. A later quit still exits the loop, but with the code already recorded.
    if (!s.quitRequested) {
        s.quitRequested = true;
        s.exitCode = code;
    }
    QCoreApplication::exit(s.exitCode);
}

std::string Demangle(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && d ? d.get() : name;
    // Keeps only the last part of a qualified name, so "std::out_of_range" becomes "out_of_range".
    if (auto pos = s.rfind("::"); pos != std::string::npos)
        s = s.substr(pos + 2);
    return s;
}

} // namespace

void Quit(int code) { throw QuitRequest{code}; }

bool QuitRequested() { return State().quitRequested; }

int ExitCode() { return State().exitCode; }

void ResetQuitForTesting()
{
    State().quitRequested = false;
    State().exitCode = 0;
}

void MsgBox(const std::string& text)
{
    NestedEventLoopScope nested;
    if (const auto box = Services().messageBox)
        box->Show(text);
    else
        std::cerr << text << std::endl;
}

void DoEvents()
{
    {
        NestedEventLoopScope nested;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (const auto hook = Services().yieldHook)
            hook();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This is checked after the scope has restored the guard depth, so the QuitRequest unwinds to
    // the caller's own guard.
    if (State().quitRequested)
        throw QuitRequest{State().exitCode};
}

std::string UnhandledExceptionMessage(std::exception_ptr e)
{
    std::string name = "unknown";
    std::string detail;
    try {
        std::rethrow_exception(e);
    } catch (const RuntimeException& ex) {
        name = ex.ClassName();
        detail = ex.what();
    } catch (const std::exception& ex) {
        name = Demangle(typeid(ex).name());
        detail = ex.what();
    } catch (...) {
    }
    std::string text = "An exception of class " + name + " was not handled.  The application must shut down.";
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

bool RunGuarded(const std::function<void()>& handler)
{
    auto& s = State();
    const bool outermost = s.guardDepth == 0;
    ++s.guardDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{s.guardDepth};
    try {
        handler();
        return true;
    } catch (const QuitRequest& q) {
        // Inner guards rethrow, so only the outermost one decides what happens. Leave lowers the
        // depth on every path out.
        if (!outermost)
            throw;
        RequestQuit(q.code);
    } catch (...) {
        if (!outermost)
            throw;
        const auto message = UnhandledExceptionMessage(std::current_exception());
        // Any exception from showing the message is swallowed, so the quit with code 1 still
        // happens.
        try {
            MsgBox(message);
        } catch (...) {
        }
        RequestQuit(1);
    }
    return false;
}

NestedEventLoopScope::NestedEventLoopScope() : savedDepth_(State().guardDepth) { State().guardDepth = 0; }

NestedEventLoopScope::~NestedEventLoopScope() { State().guardDepth = savedDepth_; }

void DeferOpens() { State().deferring = true; }

bool OpensAreDeferred() { return State().deferring; }

void DeferOpen(std::function<void()> open) { State().deferredOpens.push_back(std::move(open)); }

void RunDeferredOpens()
{
    auto& s = State();
    s.deferring = false;
    // The list is moved out before it runs, so the loop never walks a vector that a call from an
    // Open could grow. clear() leaves the moved-from member certainly empty.
    auto opens = std::move(s.deferredOpens);
    s.deferredOpens.clear();
    // While this flag is set, shows requested by the Opens go to heldShows through HoldShow
    // instead of onto the screen.
    s.holdingShows = true;
    for (auto& open : opens) {
        if (s.quitRequested)
            break;
        RunGuarded(open);
    }
    s.holdingShows = false;
    auto shows = std::move(s.heldShows);
    s.heldShows.clear();
    for (auto& show : shows) {
        if (s.quitRequested)
            break;
        RunGuarded(show);
    }
}

bool ShowsAreHeld() { return State().holdingShows; }

void HoldShow(std::function<void()> show) { State().heldShows.push_back(std::move(show)); }

} // namespace classlib
