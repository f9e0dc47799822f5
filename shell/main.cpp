/*
 * Entry point: runtime set-up, Main's run, Finalize, then exit with Main's code.
 */
#include "classlib/runtime/Runtime.h"
#include "shell/App.h"

int main(int argc, char** argv)
{
    classlib::RuntimeInit(argc, argv);
    const int code = Main();
    Finalize();
    return classlib::RuntimeExit(code);
}
