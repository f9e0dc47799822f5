// Writes the tests' page volume (see FixturePages.h) once, when the tests are built: making its 200
// pictures takes far more memory than any test case may, so no test makes it.
//   make_fixture_volume <volume file>

#include <cstdio>
#include <string>

#include "FixturePages.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fixture_volume <volume file>\n");
        return 2;
    }
    try {
        fixture::WriteFixtureVolume(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fixture_volume: %s\n", e.what());
        return 1;
    }
    return 0;
}
