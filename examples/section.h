// section.h - the banner printer shared by the example programs.
#ifndef QX_EXAMPLES_SECTION_H
#define QX_EXAMPLES_SECTION_H

// Prints an empty line, a rule of 40 '=', two spaces and the title, the rule again and an
// empty line.
void section(const char* title);

#endif
