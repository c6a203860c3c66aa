// section.cpp - the banner printer shared by the example programs.
#include "section.h"

#include <cstdio>

void section(const char* title) {
    std::puts("\n========================================");
    std::printf("  %s\n", title);
    std::puts("========================================\n");
}
